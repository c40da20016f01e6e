/*
 * Test helpers that check a data file through the library's performPlausi or the kavrun program,
 * or a single field through performFieldCheck, and turn each outcome into a FileResult of return
 * code, check key and ReportedError list. expectCases applies each case's edits to the rule set's
 * clean example, writes the result to a temporary file, checks it and compares it with the case.
 * expectXmllintAgrees checks that a DTD built from the rule set's structure description and the
 * file check judge validity alike. Source files are found below KAV_SOURCE_DIR or the default
 * fixed at build time.
 */
#include "harness.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include <kavcheck/kavcheck.h>
#include <pl/value.h>

#include "record.h"

namespace kavtest {

// All seven fields must match, so EXPECT_EQ on error lists compares weight, level and text as well
// as id.
bool ReportedError::operator==(const ReportedError& other) const
{
    return id == other.id && field == other.field && displayName == other.displayName &&
           weight == other.weight && level == other.level && code == other.code && text == other.text;
}

std::ostream& operator<<(std::ostream& out, const ReportedError& e)
{
    return out << "{" << e.id << " | " << e.field << " | " << e.displayName << " | " << e.weight << " | "
               << e.level << " | " << e.code << " | " << e.text << "}";
}

// XML errors carry weight -1, level 1, and an empty field and code.
ReportedError xmlError(const std::string& text) { return {"XML-Fehler", "", "", -1, 1, "", text}; }

ReportedError fieldError(const std::string& id, const std::string& field, const std::string& display,
                         const std::string& code, const std::string& text)
{
    // Field errors always have weight 9 and level 2, unlike rule errors, whose weight is passed
    // in.
    return {id, field, display, 9, 2, code, text};
}

ReportedError ruleError(const std::string& id, const std::string& field, const std::string& display,
                        const std::string& code, const std::string& text, int weight)
{
    return {id, field, display, weight, 2, code, text};
}

ReportedError tooLongError(const std::string& id, const std::string& field, const std::string& display,
                           int length)
{
    // The text carries the limit: length 30 gives "Das Feld enthält mehr als die zulässigen 30
    // Zeichen."
    return fieldError(id, field, display, "ALL16",
                      "Das Feld enthält mehr als die zulässigen " + std::to_string(length) + " Zeichen.");
}

// ---------------------------------------------------------------------------
// Files and checks

std::string sourcePath(const std::string& relative)
{
    // The environment variable wins only when it is set and not empty.
    const char* root = std::getenv("KAV_SOURCE_DIR");
    return std::string(root != nullptr && *root != '\0' ? root : KAV_DEFAULT_SOURCE_DIR) + "/" + relative;
}

std::string examplePath(const std::string& messageType)
{
    // The message type is lowercased for the file name: "ABRZ" gives "examples/abrz-beispiel.xml".
    std::string lower = messageType;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return sourcePath("examples/" + lower + "-beispiel.xml");
}

FileResult checkFile(const std::string& path)
{
    KavrelReport report;
    report.setDataSource(path.c_str());
    performPlausi(&report);
    return resultOf(report);
}

FileResult resultOf(const KavrelReport& report)
{
    FileResult result;
    result.returnCode = report.getReturnCode();
    // A null key or text from the report becomes an empty string, so results compare as plain
    // strings.
    result.checkKey = report.getCheckKey() != nullptr ? report.getCheckKey() : "";
    auto text = [](const char* t) { return std::string(t != nullptr ? t : ""); };
    for (int i = 0; i < report.getNumOfErrors(); ++i) {
        KavrelError* e = report.getError(i);
        result.errors.push_back({text(e->getId()), text(e->getFieldName()), text(e->getFieldDisplayName()),
                                 e->getWeight(), e->getLevel(), text(e->getCode()), text(e->getTextShort())});
    }
    return result;
}

namespace {

std::string unescape(std::string text)
{
    // "&amp;" comes last, so "&amp;lt;" ends up as the text "&lt;" rather than "<".
    const std::pair<const char*, const char*> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& entity : entities) {
        for (std::size_t at = text.find(entity.first); at != std::string::npos;
             at = text.find(entity.first, at + 1)) {
            text.replace(at, std::string(entity.first).size(), entity.second);
        }
    }
    return text;
}

// Only the first element of that name in the block is read; a missing element yields "".
std::string elementText(const std::string& block, const std::string& name)
{
    const std::string open = "<" + name + ">";
    const std::size_t start = block.find(open);
    if (start == std::string::npos) {
        return "";
    }
    const std::size_t end = block.find("</" + name + ">", start);
    return unescape(block.substr(start + open.size(), end - start - open.size()));
}

}  // namespace

FileResult checkFileWithKavrun(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    const std::string directory = path.substr(0, slash);
    const std::string name = path.substr(slash + 1);
    // The ini file is written next to the data file and names that directory for input and output,
    // a log file there and log level 3.
    std::ofstream(directory + "/kavrel.ini") << "Eingabeverzeichnis=" << directory << "\n"
                                              << "Ausgabeverzeichnis=" << directory << "\n"
                                              << "Log-Datei=" << directory << "/kavrel.log\n"
                                              << "Log-Level=3\n";
    // kavrun runs in the file's directory and loads its libraries from binDir; its standard error
    // is discarded.
    const ProcessResult run = runProgram(binDir() + "/kavrun", {name, "-ini", directory}, directory,
                                         {{"LD_LIBRARY_PATH", binDir()}}, StandardError::Discarded);
    FileResult result;
    // kavrun's -1 is the exit status 255
    result.returnCode = run.exitCode < 256 ? static_cast<signed char>(run.exitCode) : -2;
    const std::string log = readFile(path + "_error.xml");
    result.checkKey = elementText(log, "pruefschluessel");
    // Each <fehler> block becomes one error; a missing <stufe> reads as 0 through atoi.
    for (std::size_t start = log.find("<fehler>"); start != std::string::npos;
         start = log.find("<fehler>", start + 1)) {
        const std::string block = log.substr(start, log.find("</fehler>", start) - start);
        result.errors.push_back({elementText(block, "id"), elementText(block, "feldname"),
                                 elementText(block, "feldbeschriftung"),
                                 // the log leaves out a weight the error does not have
                                 block.find("<gewicht>") == std::string::npos
                                     ? -1
                                     : std::atoi(elementText(block, "gewicht").c_str()),
                                 std::atoi(elementText(block, "stufe").c_str()), elementText(block, "code"),
                                 elementText(block, "text_kurz")});
    }
    return result;
}

FileResult checkField(const std::string& messageType, const std::string& field, const std::string& value)
{
    KavrelReport report;
    report.setPlausiName(messageType.c_str());
    report.setField(field.c_str());
    report.setValue(value.c_str());
    // A key left from before does not survive the field check, which makes none.
    report.setCheckKey("1");
    performFieldCheck(&report);
    return resultOf(report);
}

void expectCases(const std::string& messageType, const std::vector<FileCase>& cases, Route route)
{
    if (route == Route::Kavrun) {
        // ASSERT_EQ returns from this function, so no case runs when kavrun is not built.
        ASSERT_EQ(0, access((binDir() + "/kavrun").c_str(), X_OK)) << binDir() << "/kavrun is not built";
    }
    const std::string clean = readFile(examplePath(messageType));
    for (const FileCase& c : cases) {
        SCOPED_TRACE(messageType + ": " + c.name);
        std::string edited;
        // An edit path that finds no element fails only its own case; the loop goes on with the
        // next.
        try {
            edited = applyEdits(clean, c.edits);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        TemporaryFile file(messageType + "-case.xml", edited);
        FileResult result =
            route == Route::Kavrun ? checkFileWithKavrun(file.path()) : checkFile(file.path());
        // Only pairs present in both lists are trimmed: a logged text "<prefix>abc" becomes "abc"
        // when the case expects "abc", and any other text is left for EXPECT_EQ to report.
        if (route == Route::Kavrun) {
            // The error log words a field's error behind a prefix that names
            // the field; the report's own text ends it.
            for (std::size_t i = 0; i < result.errors.size() && i < c.errors.size(); ++i) {
                std::string& text = result.errors[i].text;
                const std::string& expected = c.errors[i].text;
                if (text.size() >= expected.size() &&
                    text.compare(text.size() - expected.size(), expected.size(), expected) == 0) {
                    text = expected;
                }
            }
        }
        EXPECT_EQ(c.returnCode, result.returnCode);
        EXPECT_EQ(c.errors, result.errors);
        // A return code of 0 must come with a 30-character key; any other code with a key of
        // length 1.
        EXPECT_EQ(c.returnCode == 0 ? 30u : 1u, result.checkKey.size()) << result.checkKey;
    }
}

void expectCleanExample(const std::string& messageType, Route route)
{
    // The clean example is the case with no edits, return code 0 and no errors.
    expectCases(messageType, {FileCase{"clean example", {}, 0, {}}}, route);
}

// The tables are joined in the given order, so cases keep their listed order in the run.
std::vector<FileCase> casesOf(std::initializer_list<std::vector<FileCase>> tables)
{
    std::vector<FileCase> cases;
    for (const std::vector<FileCase>& table : tables) {
        cases.insert(cases.end(), table.begin(), table.end());
    }
    return cases;
}

// ---------------------------------------------------------------------------
// Structure cross-check

void expectXmllintAgrees(const std::string& messageType, const std::vector<FileCase>& cases)
{
    if (xmllintProgram().empty()) {
        GTEST_SKIP() << "xmllint not installed";
    }
    std::string description;
    {
        RecordRun run(messageType, 0, RecordRun::Start::Empty);
        std::unique_ptr<pl::Value> text(run.plausi().performFunction("strukturbeschreibung", &run.context()));
        description = text->asString();
    }
    TemporaryFile dtd(messageType + ".dtd", descriptionAsDtd(description));
    const std::string clean = readFile(examplePath(messageType));
    // The clean example goes first and must be valid under both checks.
    std::vector<FileCase> files{FileCase{"clean example", {}, 0, {}}};
    files.insert(files.end(), cases.begin(), cases.end());
    for (const FileCase& c : files) {
        SCOPED_TRACE(messageType + ": " + c.name);
        TemporaryFile data(messageType + "-case.xml", applyEdits(clean, c.edits));
        // Return code 1 counts as invalid: xmllint against the DTD and the file check must both
        // reject such a file and accept every other.
        const bool valid = c.returnCode != 1;
        EXPECT_EQ(valid, xmllintAccepts(dtd.path(), data.path()));
        EXPECT_EQ(valid, checkFile(data.path()).returnCode != 1);
    }
}

void expectFieldChecks(const std::string& messageType, const std::vector<FieldCase>& cases)
{
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(messageType + ": " + c.field + " = " + c.value);
        const FileResult result = checkField(messageType, c.field, c.value);
        EXPECT_EQ(c.returnCode, result.returnCode);
        EXPECT_EQ(c.errors, result.errors);
        // The key preset to "1" must come back empty, since the field check makes none.
        EXPECT_EQ("", result.checkKey);
    }
}

}  // namespace kavtest
