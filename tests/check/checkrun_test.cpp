// The whole check against the test rule library (TEST_22_2_01 and friends).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <locale>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "fieldpath.h"
#include "handler_harness.h"
#include "child.h"
#include "grouping_locale.h"
#include "kavcheck/kavcheck.h"
#include "lease.h"
#include "open_watch.h"

#include "pl/exception.h"
#include "process.h"
#include "read_file.h"
#include "standard_output.h"
#include "temp_dir.h"

namespace {

using kavtest::readFile;

// The structure description of the test rule library's TEST rule set.
const char kTestStructure[] =
    "<!DOCTYPE test_file [<!ELEMENT test_file (unb, test)><!ELEMENT unb (unb_1,unb_2?)>"
    "<!ELEMENT test (unh, kop, dis*, tab?, pos+, not?, swh?, swi*)><!ELEMENT unh (unh_2,unh_3)>"
    "<!ELEMENT kop (kop_1,kop_2?,kop_3)><!ELEMENT pos (pos_1,pos_2?)>]>";

// Builds the path of a sample file in the folder named by the KAVCHECK_TEST_DATA macro, joined
// with a slash; the file need not exist.
std::string dataPath(const char* name)
{
    return std::string(KAVCHECK_TEST_DATA) + "/" + name;
}

// Replaces every occurrence of from by to, scanning left to right, and returns the edited copy.
// After each replacement the search resumes just past the inserted text, so text inside a
// replacement is never matched again. For example, replacing "a" by "aa" in "aa": a match at 0
// gives "aaa" and the search resumes at 2; a match at 2 gives "aaaa" and the search resumes at 4,
// where it stops.
std::string replaceAll(std::string text, const std::string& from, const std::string& to)
{
    for (size_t pos = 0; (pos = text.find(from, pos)) != std::string::npos; pos += to.size())
        text.replace(pos, from.size(), to);
    return text;
}

// Fixture for the whole-check tests. Each test gets its own scratch folder and the clean sample's
// text. kavrel.client.test is unset at the start and end of each test, so a test that sets it to
// get test keys does not change the keys of the next test.
class CheckRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test that derives a variant from clean needs this text. An empty read means the
        // data folder is wrong, and the fatal assertion stops the test before it writes
        // meaningless variants.
        clean = readFile(dataPath("test_clean.xml"));
        ASSERT_FALSE(clean.empty());
        ::unsetenv("kavrel.client.test");
    }
    void TearDown() override { ::unsetenv("kavrel.client.test"); }

    // Writes content to name inside the scratch folder and returns the full path, ready to pass to
    // check.
    std::string write(const std::string& name, const std::string& content) { return scratch.write(name, content); }

    // The clean file with kop_1 set to the given value.
    std::string withKop1(const std::string& value)
    {
        // Every call reuses kop1.xml and overwrites the previous variant, so a returned path holds
        // only until the next call. The replacement depends on clean containing exactly
        // "<kop_1>OK</kop_1>".
        return write("kop1.xml", replaceAll(clean, "<kop_1>OK</kop_1>", "<kop_1>" + value + "</kop_1>"));
    }

    // Runs one whole check on the file at path with a new report and hands that report to the
    // caller. The log file is set only when one is named, so an empty logFile leaves the report's
    // own default in place. performPlausi fills in the errors, return code, key and message type.
    std::unique_ptr<KavrelReport> check(const std::string& path, int logLevel = 0, const std::string& logFile = "")
    {
        auto report = std::make_unique<KavrelReport>();
        report->setDataSource(path.c_str());
        report->setLogLevel(logLevel);
        if (!logFile.empty())
            report->setLogFile(logFile.c_str());
        performPlausi(report.get());
        return report;
    }

    static std::string errorText(const KavrelReport& report, int index)
    {
        const KavrelError* error = report.getError(index);
        return error != nullptr && error->getTextShort() != nullptr ? error->getTextShort() : "<none>";
    }

    // scratch must be declared before directory: members are initialised in declaration order, and
    // directory reads scratch.path() when it is constructed.
    kavtest::TempDir scratch{"kavcheck-test"};
    const std::string directory = scratch.path();
    // Filled in SetUp from test_clean.xml; tests derive their variants from it with replaceAll.
    std::string clean;
};

// The clean sample passes with no errors, gets message type TEST with version 22_2_01, and gets a
// 30-character key.
TEST_F(CheckRun, CleanFileGetsAKey)
{
    auto report = check(dataPath("test_clean.xml"));
    EXPECT_EQ(report->getNumOfErrors(), 0) << errorText(*report, 0);
    EXPECT_EQ(report->getReturnCode(), 0);
    EXPECT_STREQ(report->getPlausiName(), "TEST");
    EXPECT_STREQ(report->getPlausiVersion(), "22_2_01");
    ASSERT_NE(report->getCheckKey(), nullptr);
    std::string key = report->getCheckKey();
    EXPECT_EQ(key.size(), 30u);

    ::setenv("kavrel.client.test", "true", 1);
    // With kavrel.client.test set to "true", the same file gets a key whose first 12 characters
    // are "TESTPRUEF000" and whose other 18 equal the normal key's. The last expectation shows the
    // normal key does not already start that way.
    auto testReport = check(dataPath("test_clean.xml"));
    std::string testKey = testReport->getCheckKey();
    EXPECT_EQ(testKey.size(), 30u);
    EXPECT_EQ(testKey.substr(0, 12), "TESTPRUEF000");
    EXPECT_EQ(testKey.substr(12), key.substr(12));
    EXPECT_NE(key.substr(0, 12), "TESTPRUEF000");
}

TEST_F(CheckRun, KeyIgnoresLayoutAndTheKeyElement)
{
    // Builds three kinds of variant. compact drops newlines and two-space runs, swaps the XML
    // declaration for one without an encoding, and puts a 30-character value into swh_8. withSwi
    // adds a swi segment. changed alters one letter of kop_3. The key must ignore the first two
    // and follow the third.
    std::string compact = clean;
    for (const char* blank : {"\n", "  "})
        compact = replaceAll(compact, blank, "");
    compact = replaceAll(compact, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", "<?xml version=\"1.0\"?>\n");
    compact = replaceAll(compact, "<swh_8>1</swh_8>", "<swh_8>ABCDEFGHIJKLMNOPQRSTUVWXYZ0123</swh_8>");
    std::string withSwi = replaceAll(clean, "</swh>", "</swh><swi><swi_1>beliebig</swi_1></swi>");
    std::string changed = replaceAll(clean, "<kop_3>drei</kop_3>", "<kop_3>drej</kop_3>");

    // The clean file's key is the reference; each variant is written to a file of its own.
    std::string key = check(dataPath("test_clean.xml"))->getCheckKey();
    EXPECT_EQ(check(write("compact.xml", compact))->getCheckKey(), key);
    EXPECT_EQ(check(write("swi.xml", withSwi))->getCheckKey(), key);
    EXPECT_NE(check(write("changed.xml", changed))->getCheckKey(), key);
}

TEST_F(CheckRun, RuleProblemsBecomeLevelTwoErrors)
{
    // test_rule_error.xml fails one rule. The error id joins the 0-based path of the field, "#",
    // the rule code and the field name. A level-2 error gives return code 2 and the key "1" in
    // place of a real key.
    auto report = check(dataPath("test_rule_error.xml"));
    ASSERT_EQ(report->getNumOfErrors(), 1);
    const KavrelError* error = report->getError(0);
    EXPECT_STREQ(error->getId(), "test[0].kop[0].kop_1#TST10_kop_1");
    EXPECT_STREQ(error->getFieldName(), "kop_1");
    EXPECT_STREQ(error->getFieldDisplayName(), "Kopfangabe eins");
    EXPECT_STREQ(error->getReferenceStructure(), "Kopfdaten");
    EXPECT_STREQ(error->getCode(), "TST10");
    EXPECT_STREQ(error->getTextShort(), "Die Kopfangabe ist fehlerhaft.");
    EXPECT_EQ(error->getLevel(), 2);
    EXPECT_EQ(error->getWeight(), 1);
    EXPECT_FALSE(error->isCritical());
    EXPECT_EQ(report->getReturnCode(), 2);
    EXPECT_STREQ(report->getCheckKey(), "1");

    // kop_1 = KRITISCH gives an error marked critical, with the code KOP_1 instead of a TST code.
    auto critical = check(withKop1("KRITISCH"));
    ASSERT_EQ(critical->getNumOfErrors(), 1);
    EXPECT_TRUE(critical->getError(0)->isCritical());
    EXPECT_STREQ(critical->getError(0)->getCode(), "KOP_1");

    // Three more pos segments make four, one more than the rule allows. This count error belongs
    // to no single field, so its id has no path part and its field name is null.
    std::string fourPos = replaceAll(clean, "</pos>", "</pos><pos><pos_1>2</pos_1></pos><pos><pos_1>3</pos_1></pos>"
                                                      "<pos><pos_1>4</pos_1></pos>");
    auto counted = check(write("pos.xml", fourPos));
    ASSERT_EQ(counted->getNumOfErrors(), 1);
    EXPECT_STREQ(counted->getError(0)->getId(), "#TST50_pos");
    EXPECT_EQ(counted->getError(0)->getFieldName(), nullptr);
    EXPECT_STREQ(counted->getError(0)->getTextShort(), "Das Segment pos darf höchstens 3 Mal vorkommen.");
}

TEST_F(CheckRun, FailuresOfTheRuleRun)
{
    // Each value makes the rule run fail in another way: a rule error without short text, and two
    // runs that end as "Ausnahmefehler", one with the text the rules give and one with the general
    // text. All three end with return code -1 and the key "1".
    struct Case {
        const char* value;
        const char* id;
        const char* text;
    } cases[] = {
        {"OHNETEXT", "test[0].kop[0].kop_1#TST20_kop_1", "<none>"},
        {"AUSNAHME", "Ausnahmefehler", "Testausnahme im Regelwerk."},
        {"SONST", "Ausnahmefehler", "Plausi konnte nicht ausgeführt werden."},
    };
    for (const Case& c : cases) {
        auto report = check(withKop1(c.value));
        ASSERT_EQ(report->getNumOfErrors(), 1) << c.value;
        EXPECT_STREQ(report->getError(0)->getId(), c.id) << c.value;
        EXPECT_EQ(errorText(*report, 0), c.text) << c.value;
        EXPECT_EQ(report->getReturnCode(), -1) << c.value;
        // No key after an internal failure, even without level-1/2 errors.
        EXPECT_STREQ(report->getCheckKey(), "1") << c.value;
    }
}

TEST_F(CheckRun, StructureErrorsStopTheRules)
{
    // A structure error against the DTD is reported as a single "XML-Fehler" with return code 1
    // and no key.
    auto report = check(dataPath("test_structure_error.xml"));
    ASSERT_EQ(report->getNumOfErrors(), 1);
    EXPECT_STREQ(report->getError(0)->getId(), "XML-Fehler");
    EXPECT_EQ(errorText(*report, 0),
              "kop muss kop_3 als letztes Element haben. kop_1 ist nicht als letztes Element für kop erlaubt.");
    EXPECT_EQ(report->getReturnCode(), 1);
    EXPECT_STREQ(report->getCheckKey(), "1");

    // kop_1 = FEHLER would be a rule problem, but the structure error comes first.
    std::string both = replaceAll(readFile(dataPath("test_structure_error.xml")), "<kop_1>OK", "<kop_1>FEHLER");
    // kop_1 = FEHLER would fail a rule on its own, yet with the structure error still in the file
    // there is one error and return code 1, so no rule ran.
    auto bothReport = check(write("both.xml", both));
    EXPECT_EQ(bothReport->getNumOfErrors(), 1);
    EXPECT_EQ(bothReport->getReturnCode(), 1);

    ::setenv("kavrel.client.test", "true", 1);
    // The last error's text must start with the position of the syntax fault. rfind with position
    // 0 is a starts-with test, because it looks for the prefix only at the start.
    auto syntax = check(dataPath("test_syntax_error.xml"));
    ASSERT_GE(syntax->getNumOfErrors(), 1);
    EXPECT_EQ(errorText(*syntax, syntax->getNumOfErrors() - 1).rfind("(Zeile: 5, Spalte: ", 0), 0u);
    EXPECT_EQ(syntax->getReturnCode(), 1);
    EXPECT_STREQ(syntax->getCheckKey(), "1");
}

TEST_F(CheckRun, ParameterAndLoadErrors)
{
    // Never opened: opening a device can do something of its own (a terminal
    // becomes the controlling one), and a FIFO waits for a writer.
    const std::string fifo = directory + "/fifo.xml";
    const std::string device = directory + "/device.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // Making a character device needs privileges. Where mknod fails, the device path stays absent,
    // that row meets a missing file instead, and the message says so.
    const bool madeDevice = ::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
    if (!madeDevice)
        std::cout << "[ row not run ] a character device: this process may not make one\n";
    // The watch records opens of the FIFO and the device. After all rows it must still count 0, so
    // each was refused without being opened. The device is watched only when it was made.
    kavtest::OpenWatch watch;
    ASSERT_TRUE(watch.watch(fifo));
    ASSERT_TRUE(!madeDevice || watch.watch(device));
    struct Case {
        const char* name;
        std::string path;
        const char* id;
        const char* text;
    } cases[] = {
        {"missing file", directory + "/fehlt.xml", "Parameterfehler", "Die XML-Datei konnte nicht geöffnet werden."},
        {"directory", directory, "Parameterfehler", "Die XML-Datei konnte nicht geöffnet werden."},
        {"FIFO", fifo, "Parameterfehler", "Die XML-Datei konnte nicht geöffnet werden."},
        {"character device", device, "Parameterfehler", "Die XML-Datei konnte nicht geöffnet werden."},
        {"no unh_2", write("notype.xml", replaceAll(clean, "unh_2", "unh_9")), "Parameterfehler",
         "Es konnte kein Nachrichtentyp ermittelt werden! Bitte überprüfen Sie, ob das Element unh_2 angegeben ist."},
        {"unknown type", write("abrz.xml", replaceAll(clean, "TEST:22", "ABRZ:22")), "Plausi-Ermittlungsfehler",
         "Es konnte keine Plausi-Klasse ermittelt werden! Bitte überprüfen Sie, ob das Element unh_2 den korrekten "
         "Nachrichtennamen und die korrekte Version aufweist!"},
        {"type cut after 31", write("long.xml", replaceAll(clean, "TEST:22", std::string(40, 'T') + ":22")),
         "Plausi-Ermittlungsfehler", nullptr},
        {"no structure function", write("nofn.xml", replaceAll(clean, "TEST:22", "NOFN:22")), "Ausnahmefehler",
         "Die Funktion strukturbeschreibung ist in der Plausi nicht definiert."},
        {"wrong version in unh_2", write("version.xml", replaceAll(clean, "TEST:22:2:01", "TEST:22:1:01")),
         "Parameterfehler", "Das Element unh_2 enthält nicht die gültige Version."},
    };
    // Every row must give exactly one error, return code -1 and the key "1". On a wrong count the
    // message shows the second error, if there is one.
    for (const Case& c : cases) {
        auto report = check(c.path);
        ASSERT_EQ(report->getNumOfErrors(), 1) << c.name << ": " << errorText(*report, 1);
        EXPECT_STREQ(report->getError(0)->getId(), c.id) << c.name;
        // A null text skips the text check; the over-long type row uses this, since its message is
        // not fixed here.
        if (c.text != nullptr) {
            EXPECT_EQ(errorText(*report, 0), c.text) << c.name;
        }
        EXPECT_EQ(report->getReturnCode(), -1) << c.name;
        EXPECT_STREQ(report->getCheckKey(), "1") << c.name;
    }
    EXPECT_EQ(watch.opens(), 0);
    // long.xml still exists from the table. Its 40-character type is cut to 31 characters, as the
    // reported plausi name shows.
    auto longType = check(directory + "/long.xml");
    EXPECT_EQ(std::string(longType->getPlausiName()), std::string(31, 'T'));

    // The type NODT leads to the message that no DTD, or a faulty one, was given, with return code
    // 1 instead of the -1 of the parameter errors.
    auto noDoctype = check(write("nodt.xml", replaceAll(clean, "TEST:22", "NODT:22")));
    ASSERT_EQ(noDoctype->getNumOfErrors(), 1);
    EXPECT_EQ(errorText(*noDoctype, 0),
              "Das Dokument konnte nicht geprüft werden, da keine oder eine fehlerhafte DTD angegeben wurde.");
    EXPECT_EQ(noDoctype->getReturnCode(), 1);
}

TEST_F(CheckRun, NoDataSourceWritesNoSummary)
{
    // Without a data source the check fails at once. At log level 6 the log gets the FATAL line
    // but no INFO summary.
    std::string logFile = directory + "/log.txt";
    KavrelReport report;
    report.setLogLevel(6);
    report.setLogFile(logFile.c_str());
    performPlausi(&report);
    ASSERT_EQ(report.getNumOfErrors(), 1);
    EXPECT_STREQ(report.getError(0)->getId(), "Parameterfehler");
    EXPECT_EQ(errorText(report, 0), "XML-Datei wurde nicht angegeben.");
    EXPECT_EQ(report.getReturnCode(), -1);
    EXPECT_STREQ(report.getCheckKey(), "1");
    std::string log = readFile(logFile);
    EXPECT_NE(log.find("FATAL: XML-Datei wurde nicht angegeben."), std::string::npos) << log;
    EXPECT_EQ(log.find("INFO : "), std::string::npos) << log;

    // Both entry points must accept a null report: the test passes only if these calls return.
    performPlausi(nullptr);
    performFieldCheck(nullptr);
}

TEST_F(CheckRun, LogHoldsSummary)
{
    // At level 4 the log starts with START and holds the summary and STOP. At level 9 it also
    // holds DEBUG lines. Each check writes the file anew, as LogLevelChoosesTheLogger shows, so
    // each read sees its own run.
    std::string logFile = directory + "/log.txt";
    check(dataPath("test_clean.xml"), 4, logFile);
    std::string log = readFile(logFile);
    EXPECT_EQ(log.rfind("START: ", 0), 0u) << log;
    EXPECT_NE(log.find("INFO : Keine Fehler gefunden."), std::string::npos) << log;
    EXPECT_NE(log.find("STOP : "), std::string::npos) << log;

    check(dataPath("test_rule_error.xml"), 9, logFile);
    log = readFile(logFile);
    EXPECT_NE(log.find("INFO : 1 Fehler der Stufe 2 gefunden."), std::string::npos) << log;
    EXPECT_NE(log.find("DEBUG: test_file"), std::string::npos) << log;

    check(dataPath("test_structure_error.xml"), 4, logFile);
    EXPECT_NE(readFile(logFile).find("INFO : 1 Fehler der Stufe 1 gefunden."), std::string::npos);
}

// Locales made while LOCPATH is set leak the C library's copy of its folder
// list (newlocale never frees it); the leak checker leaves what is allocated
// in this scope alone.
struct LocalePathLeakIgnored {
#if defined(__SANITIZE_ADDRESS__)
    // Leak checking is off from this object's construction to its destruction, in AddressSanitizer
    // builds only. Elsewhere the struct is empty and does nothing.
    LocalePathLeakIgnored() { __lsan_disable(); }
    ~LocalePathLeakIgnored() { __lsan_enable(); }
#endif
};

// The German locale, made from the system's locale sources into `folder`
// (named by LOCPATH from then on) where the system has not installed it.
// Null, with the reason in `whyNot`, where it cannot be had.
std::unique_ptr<std::locale> germanLocale(const std::string& folder, std::string& whyNot)
{
    const char name[] = "de_DE.UTF-8";
    // An installed locale is used when there is one. Constructing std::locale from an unknown name
    // throws std::runtime_error.
    try {
        return std::make_unique<std::locale>(name);
    } catch (const std::runtime_error&) {
    }
    // Without the locale sources localedef has nothing to build from, so the function gives up
    // with a reason.
    if (::access("/usr/share/i18n/locales/de_DE", R_OK) != 0) {
        whyNot = "no de_DE.UTF-8 locale and no locale sources to make it from (Debian package locales)";
        return nullptr;
    }
    // -c writes the locale despite the warnings localedef gives for the sources.
    kavtest::runProgram("localedef", {"-c", "-i", "de_DE", "-f", "UTF-8", folder + "/" + name}, "", {},
                        kavtest::StandardError::Discarded);
    ::setenv("LOCPATH", folder.c_str(), 1);
    // LOCPATH is set even when localedef failed; its exit status is not looked at, so this second
    // try decides. LOCPATH stays set after return, and the caller unsets it.
    try {
        // The guard lives only inside the try block and covers only the locale's construction.
        [[maybe_unused]] const LocalePathLeakIgnored ignored;
        return std::make_unique<std::locale>(name);
    } catch (const std::runtime_error&) {
        whyNot = "localedef made no de_DE.UTF-8 locale";
        return nullptr;
    }
}

// A log, each time stamp replaced by "<T>".
std::string withoutTimes(const std::string& log)
{
    // A time stamp is two digits, a dot, two digits, a dot, four digits, a space, then hours,
    // minutes and seconds with one to three fraction digits. Each becomes "<T>", so logs of
    // separate runs compare equal. Being static, the regex is built once.
    static const std::regex stamp(R"(\d{2}\.\d{2}\.\d{4} \d{2}:\d{2}:\d{2}\.\d{1,3})");
    return std::regex_replace(log, stamp, "<T>");
}

std::string logWithoutTimes(const std::string& logFile)
{
    // Reads a log file and strips its time stamps.
    return withoutTimes(readFile(logFile));
}

// A caller's global C++ locale (as a German program sets it) reaches neither
// the log, whose dates and counts keep the classic form, nor the report.
TEST_F(CheckRun, CallersLocaleReachesNeitherLogNorReport)
{
    // whyNot is filled only on failure, and then printed.
    std::string whyNot;
    // The locale folder lies inside scratch, so a locale built here goes away with the test's
    // folder.
    const std::unique_ptr<std::locale> german = germanLocale(scratch.make("locales"), whyNot);
    if (!german) {
        std::cout << "[ row not run ] a caller's German locale: " << whyNot << "\n";
        return;
    }
    const std::string classicLog = directory + "/classic.log";
    const std::string germanLog = directory + "/german.log";
    // The classic run comes first, under the classic global locale, as the reference.
    const auto classic = check(dataPath("test_rule_error.xml"), 6, classicLog);
    // The global locale is changed only for the second run and put back straight after it,
    // together with LOCPATH, before any comparison runs.
    std::locale::global(*german);
    const auto localised = check(dataPath("test_rule_error.xml"), 6, germanLog);
    std::locale::global(std::locale::classic());
    ::unsetenv("LOCPATH");

    // With stamps replaced, the two logs must match exactly. The START line must also name level 6
    // as DEBUG in both.
    EXPECT_EQ(logWithoutTimes(germanLog), logWithoutTimes(classicLog));
    EXPECT_NE(logWithoutTimes(classicLog).find("START: <T> (Log-Level: DEBUG)"), std::string::npos)
        << readFile(classicLog);
    EXPECT_EQ(localised->getReturnCode(), classic->getReturnCode());
    ASSERT_EQ(localised->getNumOfErrors(), classic->getNumOfErrors());
    // The short texts of both reports are compared index by index.
    for (int i = 0; i < classic->getNumOfErrors(); ++i)
        EXPECT_EQ(errorText(*localised, i), errorText(*classic, i));
}

// Without a log file the log goes to standard output, and reads there as the
// log file does whatever the caller set on std::cout (hex numbers, a locale
// that groups thousands, a width), which stays as the caller set it.
TEST_F(CheckRun, LogOnStandardOutputReadsAsTheLogFile)
{
    const std::string logFile = directory + "/datei.log";
    // The same faulty file is first checked with a log file, whose text is the reference.
    check(dataPath("test_rule_error.xml"), 6, logFile);
    std::string logged;
    bool kept = false;
    {
        // callers puts the ostringstream's buffer and a thousands-grouping locale under std::cout
        // for this block, so the check's output lands in captured.
        std::ostringstream captured;
        const std::locale grouping = kavtest::groupingThousands();
        kavtest::CallersStandardOutput callers(captured.rdbuf(), grouping);
        // These are settings a caller might leave on std::cout: hex with a base prefix, fill '*',
        // precision 3 and width 12.
        std::cout << std::hex << std::showbase << std::setfill('*') << std::setprecision(3) << std::setw(12);
        check(dataPath("test_rule_error.xml"), 6);
        // kept is true only if the locale and all five settings still read as they were set before
        // the check. Width is included because formatted output normally resets it to 0.
        kept = std::cout.getloc() == grouping && (std::cout.flags() & std::ios::basefield) == std::ios::hex &&
               (std::cout.flags() & std::ios::showbase) && std::cout.fill() == '*' && std::cout.precision() == 3 &&
               std::cout.width() == 12;
        // captured is read inside the block, while callers is still in scope.
        logged = captured.str();
    }
    EXPECT_TRUE(kept);
    // With stamps replaced, the standard output text must equal the file log. The INFO line is
    // also looked for in the raw text, where hex or grouping would change the count.
    EXPECT_EQ(withoutTimes(logged), logWithoutTimes(logFile));
    EXPECT_NE(withoutTimes(logged).find("START: <T> (Log-Level: DEBUG)"), std::string::npos) << logged;
    EXPECT_NE(logged.find("INFO : 1 Fehler der Stufe 2 gefunden."), std::string::npos) << logged;
}

// Opening the log empties it: a log file that is the data source, by its own
// path or another way to the same file, is refused before anything is opened,
// by either entry point and at every log level, and the data stays.
TEST_F(CheckRun, LogFileThatIsTheDataSourceIsRefused)
{
    const std::string data = write("daten.xml", clean);
    // hart.xml is a hard link and verweis.log a symbolic link to daten.xml. ins-leere.log is a
    // symbolic link to fehlt.xml, which is never made. Symlink targets are relative and resolve
    // inside the scratch folder.
    const std::string hardLink = directory + "/hart.xml";
    const std::string link = directory + "/verweis.log";
    const std::string missing = directory + "/fehlt.xml";
    const std::string dangling = directory + "/ins-leere.log";
    ASSERT_EQ(::link(data.c_str(), hardLink.c_str()), 0);
    ASSERT_EQ(::symlink("daten.xml", link.c_str()), 0);
    ASSERT_EQ(::symlink("fehlt.xml", dangling.c_str()), 0);
    struct Case {
        const char* name;
        std::string dataSource;
        std::string logFile;
        int logLevel;
        bool fieldCheck;
    } cases[] = {
        {"the same path", data, data, 6, false},
        {"a link to the data", data, link, 6, false},
        {"the data through a link", link, data, 6, false},
        {"a hard link", data, hardLink, 6, false},
        {"log level 0", data, data, 0, false},
        {"a field check", data, link, 6, true},
        // Neither exists: the log would make the file the check then reads.
        {"a dangling link to the missing data", missing, dangling, 6, false},
    };
    // Each row uses a fresh report with everything set that either entry point reads, so both can
    // fail only on the log file.
    for (const Case& c : cases) {
        KavrelReport report;
        report.setDataSource(c.dataSource.c_str());
        report.setLogFile(c.logFile.c_str());
        report.setLogLevel(c.logLevel);
        report.setPlausiName("TEST");
        report.setField("/test_file/test/kop/kop_1");
        report.setValue("OK");
        if (c.fieldCheck)
            performFieldCheck(&report);
        else
            performPlausi(&report);
        EXPECT_EQ(report.getReturnCode(), -1) << c.name;
        ASSERT_EQ(report.getNumOfErrors(), 1) << c.name << ": " << errorText(report, 0);
        EXPECT_STREQ(report.getError(0)->getId(), "Parameterfehler") << c.name;
        EXPECT_EQ(errorText(report, 0), "Log-Datei <" + c.logFile + "> ist dieselbe Datei wie die Datendatei.")
            << c.name;
        // The field check gives no key at all; the whole check gives the key "1".
        if (c.fieldCheck) {
            EXPECT_EQ(report.getCheckKey(), nullptr) << c.name;
        } else {
            EXPECT_STREQ(report.getCheckKey(), "1") << c.name;
        }
        // After each row the data keeps its bytes and the missing file is still missing, so the
        // refusal came before the log was opened or created.
        EXPECT_EQ(readFile(data), clean) << c.name;
        EXPECT_NE(::access(missing.c_str(), F_OK), 0) << c.name;
    }
}

// A FIFO as the log never holds the check: one that no one reads is a log
// that does not open, and the check runs as it runs without a log.
TEST_F(CheckRun, LogFileThatIsAFifo)
{
    const std::string fifo = directory + "/log.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    // The row without a reader runs first; the FIFO stays in place for the second row.
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "with a reader" : "without a reader");
        // O_NONBLOCK lets the read end open although no writer is there yet, and O_CLOEXEC keeps
        // it out of child processes. The assertion makes the open succeed exactly when a reader is
        // wanted.
        const int reader = read ? ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        ASSERT_EQ(reader >= 0, read);
        // The outcome must equal a run without a log: return code 2, one error, key "1".
        auto report = check(dataPath("test_rule_error.xml"), 4, fifo);
        EXPECT_EQ(report->getReturnCode(), 2);
        EXPECT_EQ(report->getNumOfErrors(), 1);
        EXPECT_STREQ(report->getCheckKey(), "1");
        // The check has closed its end: what it wrote is there to read.
        std::string log;
        char buffer[4096];
        ssize_t n;
        // Reads until read returns 0, which is end of data once the check has closed the write
        // end, or until read fails.
        while (reader >= 0 && (n = ::read(reader, buffer, sizeof buffer)) > 0)
            log.append(buffer, static_cast<size_t>(n));
        if (reader >= 0)
            ::close(reader);
        // A log that starts with START and holds the INFO summary and STOP must be there with a
        // reader, and absent (empty) without one.
        EXPECT_EQ(log.rfind("START: ", 0) == 0 && log.find("INFO : 1 Fehler der Stufe 2 gefunden.") != std::string::npos &&
                      log.find("STOP : ") != std::string::npos,
                  read)
            << log;
    }
}

// Only a FIFO or device is opened without waiting: a lease on a regular log
// file (a file server's delegation) is broken and waited for.
TEST_F(CheckRun, LeasedLogFileIsWaitedFor)
{
    // The log file exists with old content, so a lease can be taken on it.
    const std::string logFile = write("leased.log", "alter Inhalt");
    // holder takes a read lease. Opening the file for writing breaks such a lease, and the check
    // must get through, not fail: the lease ends broken, the check returns 0 and the log holds the
    // summary.
    kavtest::LeaseHolder holder(logFile, F_RDLCK);
    if (!holder.held())
        GTEST_SKIP() << "no lease can be taken here (fs.leases-enable)";
    auto report = check(dataPath("test_clean.xml"), 4, logFile);
    EXPECT_TRUE(holder.broken());
    EXPECT_EQ(report->getReturnCode(), 0);
    EXPECT_NE(readFile(logFile).find("INFO : Keine Fehler gefunden."), std::string::npos) << readFile(logFile);
}

// The check opens its data and log files as it does anywhere where /proc is
// not mounted (a chroot or jail), and on a thread of a process whose main
// thread has ended (whose /proc/self/fd is empty). Each check runs in a child
// of its own, which ends with 0 for the outcome it has here.
TEST_F(CheckRun, OpensItsFilesWithoutProcAndAfterTheMainThreadHasEnded)
{
    const std::string data = dataPath("test_rule_error.xml");
    const std::string logFile = directory + "/check.log";
    // Runs the check and gives 0 when the report and log show the known outcome of the rule-error
    // file, or 1 after printing what differed. The value serves as the children's exit status.
    const auto checkedAsHere = [&] {
        auto report = check(data, 4, logFile);
        const bool asHere = report->getReturnCode() == 2 && report->getNumOfErrors() == 1 &&
                            errorText(*report, 0) == "Die Kopfangabe ist fehlerhaft." &&
                            readFile(logFile).find("INFO : 1 Fehler der Stufe 2 gefunden.") != std::string::npos;
        if (!asHere)
            std::cerr << report->getReturnCode() << ": " << errorText(*report, 0) << "\n" << readFile(logFile);
        return asHere ? 0 : 1;
    };
    // First runs in this process, as proof that the outcome holds at all.
    ASSERT_EQ(checkedAsHere(), 0);

    struct Case {
        const char* what;
        kavtest::ProcView proc;
        bool mainThreadEnds;
    };
    for (const Case& c : {Case{"/proc not mounted", kavtest::ProcView::Unmounted, false},
                          Case{"on a thread after the main thread has ended", kavtest::ProcView::Shown, true}}) {
        SCOPED_TRACE(c.what);
        // The previous run's log is removed so a leftover log cannot pass the log check; a log
        // that is already missing is fine.
        ASSERT_TRUE(::unlink(logFile.c_str()) == 0 || errno == ENOENT);
        kavtest::ChildSetup setup;
        setup.proc = c.proc;
        // inChild runs the lambda in a child process and returns its result; setup.proc chooses
        // how /proc looks there.
        const int result = kavtest::inChild(setup, [&] {
            if (!c.mainThreadEnds)
                return checkedAsHere();
            pthread_t thread;
            // The lambda captures nothing, so it converts to the function pointer pthread_create
            // wants. body is the address of checkedAsHere, cast back to its type, and the thread
            // ends the whole process through _exit with the check's result.
            const auto onThread = [](void* body) -> void* {
                ::_exit((*static_cast<decltype(checkedAsHere)*>(body))());
            };
            // pthread_create takes a void*, so the const is cast away; the lambda is only called,
            // never changed. A failed create ends the child with 2.
            if (::pthread_create(&thread, nullptr, onThread, const_cast<void*>(static_cast<const void*>(&checkedAsHere))) != 0)
                return 2;
            // Ends the main thread alone, as pthread_exit does, without
            // unwinding through the test framework.
            ::syscall(SYS_exit, 0);
            // Reached only if the exit call returns; 3 makes the row fail.
            return 3;
        });
        // Where the child cannot get a mount namespace of its own, the row is reported as not run
        // instead of failing.
        if (result == kavtest::kNoMountNamespace) {
            std::cout << "[ row not run ] " << c.what << ": no mount namespace of its own can be made here\n";
            continue;
        }
        EXPECT_EQ(result, 0);
    }
}

TEST_F(CheckRun, LogLevelChoosesTheLogger)
{
    // Levels of 0 and below write nothing, not even into a named log file;
    // above that the file is written anew with the entries up to the level.
    struct Case {
        int level;
        bool untouched;
        bool hasInfo;
        bool hasDebug;
    } cases[] = {
        {-2, true, false, false}, {0, true, false, false},  {1, false, false, false},
        {4, false, true, false},  {6, false, true, true},   {7, false, true, true},
    };
    std::string logFile = directory + "/level.txt";
    for (const Case& c : cases) {
        // The temporary ofstream writes the old content and is closed at the end of the statement,
        // before the check runs.
        std::ofstream(logFile, std::ios::binary) << "alter Inhalt";
        check(dataPath("test_clean.xml"), c.level, logFile);
        std::string log = readFile(logFile);
        EXPECT_EQ(log == "alter Inhalt", c.untouched) << c.level << ": " << log;
        EXPECT_EQ(log.find("START: ") == 0, !c.untouched) << c.level << ": " << log;
        EXPECT_EQ(log.find("INFO : Keine Fehler gefunden.") != std::string::npos, c.hasInfo) << c.level << ": " << log;
        EXPECT_EQ(log.find("DEBUG: ") != std::string::npos, c.hasDebug) << c.level << ": " << log;
    }
}

TEST_F(CheckRun, DoctypeReadsNoOtherFile)
{
    // secret.dtd and secret.txt lie next to the data file; the test rules
    // report any "GEHEIM" they find in the record.
    auto report = check(dataPath("test_doctype_local_file.xml"));
    // No error text may carry "GEHEIM", which the rules would report had the neighbouring files
    // been read.
    for (int i = 0; i < report->getNumOfErrors(); ++i)
        EXPECT_EQ(errorText(*report, i).find("GEHEIM"), std::string::npos) << errorText(*report, i);
    // The external entity expands to nothing; the file stays checkable.
    EXPECT_EQ(report->getNumOfErrors(), 0) << errorText(*report, 0);
    EXPECT_EQ(report->getReturnCode(), 0);

    kavtest::HandlerRun run;
    run.parseFile(kTestStructure, dataPath("test_doctype_local_file.xml"));
    EXPECT_EQ(run.value("test[0].kop[0].kop_1"), "OK");
    EXPECT_EQ(run.value("unb[0].unb_1"), "<none>");
}

TEST_F(CheckRun, EntityExpansionIsBounded)
{
    // The entity expansion in this file ends the check as a document error, with return code 1 and
    // no key.
    auto report = check(dataPath("test_entity_expansion.xml"));
    EXPECT_EQ(report->getReturnCode(), 1);
    EXPECT_STREQ(report->getCheckKey(), "1");
}

TEST_F(CheckRun, FieldCheck)
{
    struct Case {
        const char* name;
        const char* plausiName;
        const char* field;
        const char* value;
        const char* id;   // nullptr: no error
        const char* text;
        int returnCode;
    } cases[] = {
        {"clean value", "TEST", "/test_file/test/kop/kop_1", "OK", nullptr, nullptr, 0},
        {"1-based indices", "TEST", "/test_file/test[1]/kop[1]/kop_1", "OK", nullptr, nullptr, 0},
        {"wrong value", "TEST", "/test_file/test/kop/kop_1", "FEHLER", "test[0].kop[0].kop_1#kop_1",
         "Der Wert FEHLER ist nicht erlaubt.", 2},
        {"second element", "TEST", "/test_file/test/kop[2]/kop_1", "FEHLER", "test[0].kop[1].kop_1#kop_1",
         "Der Wert FEHLER ist nicht erlaubt.", 2},
        {"no value", "TEST", "/test_file/test/kop/kop_1", nullptr, "test[0].kop[0].kop_1#kop_1",
         "Das Datenfeld muss gefüllt sein.", 2},
        {"decimal value space", "TEST", "/test_file/test/pos/pos_2", "9", "test[0].pos[0].pos_2#pos_2",
         "Der Wert liegt nicht im Wertebereich 0,5;1,5.", 2},
        {"index no number", "TEST", "/test_file/test/kop[x]/kop_1", "OK", "Parameterfehler",
         "Das angegebene Feld ist in der Plausi nicht definiert!", -1},
        {"unknown field", "TEST", "/test_file/test/kop/kop_9", "OK", "Parameterfehler",
         "Das angegebene Feld ist in der Plausi nicht definiert!", -1},
        {"no check procedure", "TEST", "/test_file/test/kop/kop_2", "OK", "Ausnahmefehler", "test.kop.kop_2", -1},
        {"no message type", nullptr, "/test_file/test/kop/kop_1", "OK", "Parameterfehler",
         "Nachrichtentyp wurde nicht angegeben.", -1},
        {"no field", "TEST", nullptr, "OK", "Parameterfehler", "Feld wurde nicht angegeben.", -1},
        {"unknown rule set", "ABRZ", "/abrz_file/abrz/kto/kto_1", "OK", "Plausi-Ermittlungsfehler",
         "Es konnte keine Plausi-Klasse für ABRZ_22_2_01 ermittelt werden!", -1},
        // A negative index of any size is the first element; the largest
        // element index is 2^31 - 1, and an index past it names no element
        // (however many digits it has), never one it would wrap to.
        {"smallest index", "TEST", "/test_file/test/kop[-9223372036854775808]/kop_1", "FEHLER",
         "test[0].kop[0].kop_1#kop_1", "Der Wert FEHLER ist nicht erlaubt.", 2},
        {"negative beyond 64 bits", "TEST", "/test_file/test/kop[-18446744073709551614]/kop_1", "FEHLER",
         "test[0].kop[0].kop_1#kop_1", "Der Wert FEHLER ist nicht erlaubt.", 2},
        {"negative of 25 digits", "TEST", "/test_file/test/kop[-9999999999999999999999999]/kop_1", "FEHLER",
         "test[0].kop[0].kop_1#kop_1", "Der Wert FEHLER ist nicht erlaubt.", 2},
        {"largest element", "TEST", "/test_file/test/kop[2147483648]/kop_1", "FEHLER",
         "test[0].kop[2147483647].kop_1#kop_1", "Der Wert FEHLER ist nicht erlaubt.", 2},
        {"past the largest element", "TEST", "/test_file/test/kop[2147483649]/kop_1", "FEHLER", "Parameterfehler",
         "Das angegebene Feld ist in der Plausi nicht definiert!", -1},
        {"2^32 + 2", "TEST", "/test_file/test/kop[4294967298]/kop_1", "FEHLER", "Parameterfehler",
         "Das angegebene Feld ist in der Plausi nicht definiert!", -1},
        {"largest 64-bit index", "TEST", "/test_file/test/kop[9223372036854775807]/kop_1", "FEHLER",
         "Parameterfehler", "Das angegebene Feld ist in der Plausi nicht definiert!", -1},
        {"2^64 + 2", "TEST", "/test_file/test/kop[18446744073709551618]/kop_1", "FEHLER", "Parameterfehler",
         "Das angegebene Feld ist in der Plausi nicht definiert!", -1},
        {"25 digits", "TEST", "/test_file/test/kop[9999999999999999999999999]/kop_1", "FEHLER", "Parameterfehler",
         "Das angegebene Feld ist in der Plausi nicht definiert!", -1},
    };
    // Each row starts from a new report; a null plausi name, field or value goes to the setter as
    // it is. Field paths use 1-based indices and error ids 0-based ones, so kop[2] reports as
    // kop[1].
    for (const Case& c : cases) {
        KavrelReport report;
        report.setPlausiName(c.plausiName);
        report.setField(c.field);
        report.setValue(c.value);
        performFieldCheck(&report);
        EXPECT_EQ(report.getReturnCode(), c.returnCode) << c.name;
        // The field check never makes a key, so the key is null in every row, with or without
        // errors.
        EXPECT_EQ(report.getCheckKey(), nullptr) << c.name;
        if (c.id == nullptr) {
            EXPECT_EQ(report.getNumOfErrors(), 0) << c.name << ": " << errorText(report, 0);
            continue;
        }
        ASSERT_EQ(report.getNumOfErrors(), 1) << c.name;
        EXPECT_STREQ(report.getError(0)->getId(), c.id) << c.name;
        EXPECT_EQ(errorText(report, 0), c.text) << c.name;
    }
}

// One report, checked again and again: each check starts from empty results
// and keeps what the caller set for it.
TEST_F(CheckRun, OneReportForManyChecks)
{
    const std::string logFile = directory + "/reused.log";
    const std::string faulty = dataPath("test_rule_error.xml");
    // The log file, level and data source are set once; later checks change only the data source,
    // field and value.
    KavrelReport report;
    report.setLogFile(logFile.c_str());
    report.setLogLevel(4);
    report.setDataSource(faulty.c_str());
    performPlausi(&report);
    ASSERT_EQ(report.getNumOfErrors(), 1);
    EXPECT_EQ(report.getReturnCode(), 2);
    EXPECT_STREQ(report.getCheckKey(), "1");

    // This local clean is a path, and it hides the fixture's clean text for the rest of the test.
    const std::string clean = dataPath("test_clean.xml");
    report.setDataSource(clean.c_str());
    performPlausi(&report);
    EXPECT_EQ(report.getNumOfErrors(), 0) << errorText(report, 0);
    EXPECT_EQ(report.getReturnCode(), 0);
    ASSERT_NE(report.getCheckKey(), nullptr);
    EXPECT_EQ(std::strlen(report.getCheckKey()), 30u);
    EXPECT_STREQ(report.getPlausiName(), "TEST");
    EXPECT_NE(readFile(logFile).find("INFO : Keine Fehler gefunden."), std::string::npos);

    // The detected message type serves the field check; the key goes.
    report.setField("/test_file/test/kop/kop_1");
    // No plausi name is set here: the field check uses TEST, as found by the whole check before
    // it.
    report.setValue("FEHLER");
    performFieldCheck(&report);
    ASSERT_EQ(report.getNumOfErrors(), 1);
    EXPECT_STREQ(report.getError(0)->getId(), "test[0].kop[0].kop_1#kop_1");
    EXPECT_EQ(report.getError(0)->getNumber(), 0);
    EXPECT_EQ(report.getReturnCode(), 2);
    EXPECT_EQ(report.getCheckKey(), nullptr);
    EXPECT_STREQ(report.getPlausiName(), "TEST");
    EXPECT_STREQ(report.getPlausiVersion(), "22_2_01");

    // A check that fails early leaves nothing of the one before: no type,
    // no version, the key "1", and a return code of its own.
    const std::string missing = directory + "/fehlt.xml";
    // A missing data source fails before the message type is read.
    report.setDataSource(missing.c_str());
    performPlausi(&report);
    ASSERT_EQ(report.getNumOfErrors(), 1);
    EXPECT_STREQ(report.getError(0)->getId(), "Parameterfehler");
    EXPECT_EQ(report.getReturnCode(), -1);
    EXPECT_STREQ(report.getCheckKey(), "1");
    EXPECT_EQ(report.getPlausiName(), nullptr);
    EXPECT_EQ(report.getPlausiVersion(), nullptr);

    // And after that failure a clean file is clean again.
    report.setDataSource(clean.c_str());
    // A clean check after the failure must give 0 with no errors, so no error is left over from
    // earlier checks.
    performPlausi(&report);
    EXPECT_EQ(report.getReturnCode(), 0);
    EXPECT_EQ(report.getNumOfErrors(), 0);
    // The log file, level, field and value the caller set survive all four checks.
    EXPECT_STREQ(report.getLogFile(), logFile.c_str());
    EXPECT_EQ(report.getLogLevel(), 4);
    EXPECT_STREQ(report.getField(), "/test_file/test/kop/kop_1");
    EXPECT_STREQ(report.getValue(), "FEHLER");
}

TEST(FieldPath, Conversion)
{
    struct Case {
        const char* field;
        const char* path;
    } cases[] = {
        {"/x/abs/abs_3", "abs[0].abs_3"},
        {"/x/kto[2]/kto_1", "kto[1].kto_1"},
        {"/x/kto[0]/kto_1", "kto[0].kto_1"},
        {"/root/a/b[2]/c", "a[0].b[1].c"},
        {"/root/abrz/rel[2]/rel_1", "abrz[0].rel[1].rel_1"},
        {"x/a/b", "a[0].b"},
        {"/x", ""},
        {"/x/a/b[3]", "a[0].b[2]"},
        // Indices of up to 25 digits: 0 and below, of any size, fall back to
        // "[0]"; up to the largest element index, 2^31 - 1, each names its
        // element.
        {"/x/rel[-1]/rel_1", "rel[0].rel_1"},
        {"/x/rel[-9223372036854775808]/rel_1", "rel[0].rel_1"},
        {"/x/rel[-9223372036854775809]/rel_1", "rel[0].rel_1"},
        {"/x/rel[-18446744073709551614]/rel_1", "rel[0].rel_1"},
        {"/x/rel[-9999999999999999999999999]/rel_1", "rel[0].rel_1"},
        {"/x/rel[0000000000000000000000002]/rel_1", "rel[1].rel_1"},
        {"/x/rel[2147483647]/rel_1", "rel[2147483646].rel_1"},
        {"/x/rel[2147483648]/rel_1", "rel[2147483647].rel_1"},
        {"/x/rel[2.147.483.648]/rel_1", "rel[2147483647].rel_1"},
        {"/x/rel[0000000000000002147483648]/rel_1", "rel[2147483647].rel_1"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kavcheck::convertFieldPath(c.field), c.path) << c.field;

    // An index past the largest element names no field, rather than the
    // element it would wrap to modulo 2^32 or 2^64; more digits than a whole
    // number may have, or no number, make no index at all.
    struct Refused {
        // The expected exception type, and the message when it is compared: the offending segment
        // as written, such as "rel[9223372036854775807]" for the last segment of its path.
        const char* field;
        int type;
        const char* message;
    } refused[] = {
        {"/x/rel[2147483649]/rel_1", pl::EXCEPTION_UNKNOWN_FIELD, "rel[2147483649]"},
        {"/x/rel[4294967296]/rel_1", pl::EXCEPTION_UNKNOWN_FIELD, "rel[4294967296]"},
        {"/x/rel[4294967298]/rel_1", pl::EXCEPTION_UNKNOWN_FIELD, "rel[4294967298]"},
        {"/x/rel[4.294.967.298]/rel_1", pl::EXCEPTION_UNKNOWN_FIELD, "rel[4.294.967.298]"},
        {"/x/a[2]/rel[9223372036854775807]", pl::EXCEPTION_UNKNOWN_FIELD, "rel[9223372036854775807]"},
        {"/x/rel[18446744073709551618]/rel_1", pl::EXCEPTION_UNKNOWN_FIELD, "rel[18446744073709551618]"},
        {"/x/rel[9999999999999999999999999]/rel_1", pl::EXCEPTION_UNKNOWN_FIELD, "rel[9999999999999999999999999]"},
        {"/x/rel[1000000000000000000000000]/rel_1", pl::EXCEPTION_UNKNOWN_FIELD, "rel[1000000000000000000000000]"},
        {"/x/rel[10000000000000000000000000]/rel_1", pl::EXCEPTION_CONVERSION, nullptr},
        {"/x/a[b]/c", pl::EXCEPTION_CONVERSION, nullptr},
    };
    // ADD_FAILURE marks a path that converted. An exception of another type leaves the loop and
    // fails the test. An index of 25 digits, "1000000000000000000000000", is refused as an unknown
    // field, while 26 digits give a conversion error.
    for (const Refused& r : refused) {
        try {
            kavcheck::convertFieldPath(r.field);
            ADD_FAILURE() << r.field << " converted";
        } catch (const pl::PlausiException& e) {
            EXPECT_EQ(e.getType(), r.type) << r.field;
            if (r.message != nullptr) {
                EXPECT_STREQ(e.getMessage(), r.message) << r.field;
            }
        }
    }
}

} // namespace
