// Data files made to hurt the checker: each costs memory in proportion to
// its size, ends in an XML error of its own where a bound cuts, and leaves
// error files that are well-formed and free of control characters.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include "allocation_control.h"
#include "child.h"
#include "control_characters.h"
#include "error_files.h"
#include "kavcheck/kavcheck.h"
#include "plausihandler.h"
#include "read_file.h"
#include "temp_dir.h"
#include "xmlsource.h"

namespace {

const char kCannotOpen[] = "Die XML-Datei konnte nicht geöffnet werden.";
const char kEntityTooLong[] =
    "Die XML-Datei deklariert eine Entität mit mehr als 1000 Zeichen; solche Entitäten sind nicht "
    "zugelassen.";

const char kTooManyReferences[] =
    "Die XML-Datei verwendet mehr als 1000 Entitätsreferenzen; so viele sind nicht zugelassen.";
const char kDefaultDeclared[] = "Die XML-Datei deklariert einen Vorgabewert für ein Attribut; Vorgabewerte für "
                                "Attribute sind nicht zugelassen.";
const char kTooManyDeclaredAttributes[] =
    "Die XML-Datei deklariert mehr als 10 Attribute; so viele Attribute sind nicht zugelassen.";
const char kAttributeNameTooLong[] = "Die XML-Datei deklariert ein Attribut mit einem Namen von mehr als 100 Zeichen; "
                                     "so lange Attributnamen sind nicht zugelassen.";
const char kTooManyAttributes[] =
    "Die XML-Datei enthält ein Element mit mehr als 100 Attributen; so viele Attribute sind nicht zugelassen.";
const char kSubsetTooLarge[] =
    "Die XML-Datei enthält eine interne DTD von mehr als 64 KB; so große DTDs sind nicht zugelassen.";
const char kTooManyDeclarations[] =
    "Die XML-Datei enthält mehr als 10000 Deklarationen; so viele Deklarationen sind nicht zugelassen.";
const char kNestedTooDeep[] =
    "Die XML-Datei schachtelt Elemente mehr als 10000 Ebenen tief; so tiefe Schachtelungen sind nicht zugelassen.";
const char kTooManyElementNames[] = "Die XML-Datei enthält Elemente mit mehr als 1000 verschiedenen Namen; so viele "
                                    "Elementnamen sind nicht zugelassen.";
const char kTooMuchMemory[] = "Die XML-Datei braucht beim Lesen mehr Speicher als 8 MB und 4 Bytes je gelesenem "
                              "Byte; so viel Speicher ist nicht zugelassen.";
const char kEncodingRefused[] = "Die XML-Datei verwendet eine Kodierung mit Umschaltsequenzen (wie ISO-2022-JP, "
                                "HZ-GB-2312 oder UTF-7); solche Kodierungen sind nicht zugelassen.";
const char kEntitiesRefused[] = "Die XML-Datei deklariert Entitäten; ihre Referenzen können mit dem installierten "
                                "XML-Parser nicht gezählt werden, daher sind Entitäten nicht zugelassen.";
const char kMalformed[] = "invalid multi-byte sequence";

// The head of a clean TEST file up to the body's first segment, and the rest.
const char kHead[] = "<test_file><unb><unb_1>123456789</unb_1></unb><test>"
                     "<unh><unh_2>TEST:22:2:01</unh_2><unh_3>1</unh_3></unh>";
const char kTail[] = "<kop><kop_1>OK</kop_1><kop_3>drei</kop_3></kop>"
                     "<pos><pos_1>1</pos_1><pos_2>1,0</pos_2></pos></test></test_file>";

std::string repeat(const std::string& text, size_t count)
{
    std::string out;
    out.reserve(text.size() * count);
    for (size_t i = 0; i < count; ++i)
        out += text;
    return out;
}

class Hostile : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& content) { return scratch.write(name, content); }

    // The check of the file; peak is the most heap it held beyond what was
    // held before, allocations the blocks it allocated.
    std::unique_ptr<KavrelReport> check(const std::string& path, const std::string& logFile = std::string())
    {
        auto report = std::make_unique<KavrelReport>();
        report->setDataSource(path.c_str());
        if (!logFile.empty()) {
            report->setLogLevel(2);
            report->setLogFile(logFile.c_str());
        }
        const size_t before = (kavtest::resetPeakHeap(), kavtest::peakHeapBytes());
        performPlausi(report.get());
        peak = kavtest::peakHeapBytes() - before;
        allocations = kavtest::allocationsSinceReset();
        return report;
    }

    static std::vector<std::string> texts(const KavrelReport& report)
    {
        std::vector<std::string> out;
        for (int i = 0; i < report.getNumOfErrors(); ++i)
            out.push_back(report.getError(i)->getTextShort() ? report.getError(i)->getTextShort() : "");
        return out;
    }

    kavtest::TempDir scratch{"kavcheck-hostile"};
    const std::string directory = scratch.path();
    size_t peak = 0;
    size_t allocations = 0;
};

constexpr size_t kMegabyte = 1024 * 1024;

// 105 KB: an entity of 60 KB used 9,000 times in one attribute value would
// make the parser build 540 million characters.
TEST_F(Hostile, EntityTextIsBoundedByItsLengthNotByItsUses)
{
    // In lines, so that the scan for the message type reads on to unh_2.
    const std::string head = kHead;
    const std::string file = "<!DOCTYPE test_file [<!ENTITY big \"\n" + repeat(std::string(4000, 'x') + "\n", 15) +
                             "\">]>\n<test_file a=\"\n" + repeat(repeat("&big;", 500) + "\n", 18) + "\">\n" +
                             head.substr(std::strlen("<test_file>")) + kTail;
    auto report = check(write("entity.xml", file));
    EXPECT_EQ(report->getReturnCode(), 1);
    EXPECT_STREQ(report->getCheckKey(), "1");
    ASSERT_EQ(report->getNumOfErrors(), 1);
    EXPECT_STREQ(report->getError(0)->getId(), "XML-Fehler");
    EXPECT_EQ(texts(*report)[0], kEntityTooLong);
    EXPECT_LT(peak, 4 * kMegabyte);
}

TEST_F(Hostile, EntityTextUpToTheBoundIsExpanded)
{
    for (size_t length : {kavcheck::kMaxEntityValueLength, kavcheck::kMaxEntityValueLength + 1}) {
        SCOPED_TRACE(length);
        const std::string file = "<!DOCTYPE test_file [<!ENTITY e \"" + std::string(length, '7') + "\">]>\n" +
                                 std::string(kHead) + "<kop><kop_1>&e;</kop_1><kop_3>drei</kop_3></kop>" +
                                 "<pos><pos_1>1</pos_1></pos></test></test_file>";
        auto report = check(write("entity.xml", file));
        const std::vector<std::string> errors = texts(*report);
        const bool cut = std::find(errors.begin(), errors.end(), kEntityTooLong) != errors.end();
        EXPECT_EQ(cut, length > kavcheck::kMaxEntityValueLength);
        // Expanded, the text is kop_1's value: no XML error at all.
        EXPECT_EQ(report->getNumOfErrors(1), cut ? 1 : 0);
    }
}

// Short entities nested into one another: each reference counts.
TEST_F(Hostile, EntityReferencesAreCounted)
{
    for (int depth : {2, 3}) {
        SCOPED_TRACE(depth);
        // Entity e<k> holds ten references to e<k-1>: e3 makes 1,111 references, e2 111.
        std::string declarations = "<!ENTITY e0 \"x\">";
        for (int k = 1; k <= depth; ++k)
            declarations += "<!ENTITY e" + std::to_string(k) + " \"" + repeat("&e" + std::to_string(k - 1) + ";", 10) +
                            "\">";
        const std::string file = "<!DOCTYPE test_file [" + declarations + "]>\n" + std::string(kHead) +
                                 "<kop><kop_1>&e" + std::to_string(depth) + ";</kop_1><kop_3>drei</kop_3></kop>" +
                                 "<pos><pos_1>1</pos_1></pos></test></test_file>";
        auto report = check(write("references.xml", file));
        const std::vector<std::string> errors = texts(*report);
        const bool cut = std::find(errors.begin(), errors.end(), kTooManyReferences) != errors.end();
        EXPECT_EQ(cut, depth == 3);
        EXPECT_EQ(report->getNumOfErrors(1), cut ? 1 : 0);
    }
}

// The count of references is tried once per process, on a built-in
// document with references of every kind; with the parser the tests run
// with, it counts them all.
TEST_F(Hostile, ReferenceCountIsTriedOnTheParserInUse)
{
    const kavcheck::ReferenceCountCheck& tried = kavcheck::referenceCountCheck();
    EXPECT_TRUE(tried.works) << tried.finding;
    EXPECT_NE(tried.finding.find("mit 8 Referenzen erprobt: sie ergab 8."), std::string::npos) << tried.finding;
}

// Where the count does not come out right, a file that declares entities is
// refused, and the log says why; a file without any is checked as ever.
TEST_F(Hostile, EntitiesAreRefusedWhereTheCountFails)
{
    kavcheck::recheckReferenceCountForTest(1);
    ASSERT_FALSE(kavcheck::referenceCountCheck().works);
    const std::string log = directory + "/kavrel.log";
    const std::string declaring = "<!DOCTYPE test_file [<!ENTITY e \"x\">]>\n" + std::string(kHead) + kTail;
    auto refused = check(write("entity.xml", declaring), log);
    EXPECT_EQ(refused->getReturnCode(), 1);
    ASSERT_EQ(refused->getNumOfErrors(), 1);
    EXPECT_EQ(texts(*refused)[0], kEntitiesRefused);
    EXPECT_NE(kavtest::readFile(log).find("mit 9 Referenzen erprobt: sie ergab 8."), std::string::npos)
        << kavtest::readFile(log);

    const std::string declaringNone = "<!DOCTYPE test_file [<!ELEMENT x EMPTY>]>\n" + std::string(kHead) + kTail;
    EXPECT_EQ(check(write("element.xml", declaringNone))->getReturnCode(), 0);
    kavcheck::recheckReferenceCountForTest(0);
    EXPECT_TRUE(kavcheck::referenceCountCheck().works);
}

// Files that attack through their internal DTD subset, their elements'
// attributes and nesting, or their last bytes. Each ends in the XML error of
// its bound (or of its malformed bytes), with return code 1 and no check key;
// the rows just inside a bound pass. Where the bound's error is the only one,
// the elements after it were never read: the attribute rows are about time
// (the parser visits every declared attribute on every element, and clears
// the table of the largest element's attributes for every later one), and
// end before the elements that would cost it. The heap holds at most the
// million characters the entity bounds let a file expand (a clean file takes
// under 1 MB) or what the row names: a file that ran away would fail on it.
TEST_F(Hostile, DtdAndTrailingBytesAreBounded)
{
    const std::string head = kHead;
    const std::string clean = head + kTail;
    // In a DOCTYPE of test_file, the subset text; the document follows.
    auto withSubset = [&](const std::string& subset, const std::string& body = std::string()) {
        return "<!DOCTYPE test_file [" + subset + "]>\n" + head + body + kTail;
    };
    // The clean file with an encoding declaration and bytes after the root.
    auto encoded = [&](const std::string& encoding, const std::string& last) {
        return "<?xml version=\"1.0\" encoding=\"" + encoding + "\"?>\n" + clean + "\n" + last;
    };
    auto attributes = [](size_t count) {
        std::string list;
        for (size_t i = 0; i < count; ++i)
            list += " a" + std::to_string(i) + "=''";
        return list;
    };
    // The root element with count attributes.
    auto rootWith = [&](size_t count, const std::string& body = std::string()) {
        return "<test_file" + attributes(count) + head.substr(std::strlen("<test_file")) + body + kTail;
    };
    // count attributes declared for unused, each name of length characters.
    auto declared = [](size_t count, size_t length = 2) {
        std::string list = "<!ATTLIST unused";
        for (size_t i = 0; i < count; ++i) {
            const std::string number = std::to_string(i);
            list += "\n a" + std::string(length - 1 - std::min(length - 1, number.size()), 'a') + number +
                    " CDATA #IMPLIED";
        }
        return list + ">";
    };
    // count declarations: a parameter entity of 75 empty attribute lists,
    // its references, and the rest written out.
    auto declarations = [](size_t count) {
        std::string text = "<!ENTITY % lists \"" + repeat("<!ATTLIST a>", 75) + "\">\n";
        size_t made = 1;
        for (; made + 75 <= count; made += 75)
            text += "%lists;\n";
        return text + repeat("<!ATTLIST a>\n", count - made);
    };
    // A comment of size bytes in lines.
    auto comment = [](size_t size) {
        const std::string text = repeat(std::string(99, 'c') + "\n", (size - 7) / 100);
        return "<!--" + text + std::string(size - 7 - text.size(), 'c') + "-->";
    };
    std::string laughs = "<!ENTITY lol0 \"lol\">";
    for (int k = 1; k <= 9; ++k)
        laughs += "<!ENTITY lol" + std::to_string(k) + " \"" + repeat("&lol" + std::to_string(k - 1) + ";", 10) +
                  "\">";
    // Each entity refers to the next: 1,000 references, all open at once.
    std::string nest;
    for (int k = 0; k < 999; ++k)
        nest += "<!ENTITY n" + std::to_string(k) + " \"&n" + std::to_string(k + 1) + ";\">\n";
    nest += "<!ENTITY n999 \"x\">\n";
    const std::string redeclare = "<!ENTITY % d \"<!ENTITY x 'A'>\">";
    // Ten attributes of x declared as given, and 20,000 x.
    auto tenDeclared = [](const std::string& declaration) {
        std::string list = "<!ATTLIST x";
        for (int i = 0; i < 10; ++i)
            list += " a" + std::to_string(i) + " CDATA " + declaration;
        return list + ">";
    };
    const std::string manyX = repeat("<x/>", 20000);
    std::string tenGiven;
    for (int i = 0; i < 10; ++i)
        tenGiven += " a" + std::to_string(i) + "='" + std::string(99, 'v') + "'";
    // count attributes with names of 40 characters.
    auto longNamed = [](size_t count) {
        std::string list;
        for (size_t i = 0; i < count; ++i) {
            const std::string number = std::to_string(i);
            list += " a" + std::string(39 - number.size(), '0') + number + "=''";
        }
        return list;
    };
    // count elements of distinct names.
    auto distinctNames = [](size_t count) {
        std::string list;
        for (size_t i = 0; i < count; ++i)
            list += "<n" + std::to_string(i) + "/>";
        return list;
    };
    struct Row {
        const char* name;
        std::string file;
        std::string error;  // the start of the last error's text; empty: a clean file
        size_t peakMegabytes = 8;
        size_t errorCount = 1;
        // The blocks the check allocates: some 300 for a small clean file,
        // and four for each attribute of a start tag.
        size_t allocations = 250000;
    };
    const Row rows[] = {
        {"laughs in a default", withSubset(laughs + "<!ATTLIST unused a CDATA \"&lol9;\">"), kTooManyReferences},
        {"references in a default",
         withSubset("<!ENTITY e \"x\"><!ATTLIST unused a CDATA \"\n" + repeat(repeat("&e;", 500) + "\n", 10) + "\">"),
         kTooManyReferences},
        {"1,000 parameter-entity references", withSubset(redeclare + repeat("%d;", 1000)), ""},
        {"1,001 parameter-entity references", withSubset(redeclare + repeat("%d;", 1001)), kTooManyReferences},
        {"references in the subset and the document together",
         withSubset(redeclare + repeat("%d;", 600), "<kop><kop_1>" + repeat("&x;", 401) + "</kop_1></kop>"),
         kTooManyReferences},
        // A block as large as a reader of the parser once counted as one.
        {"1,000 references and an element name as long as a reader",
         withSubset(redeclare + repeat("%d;", 1000), "<" + std::string(82011, 'n') + "/>"), std::string(100, 'n')},
        {"a nest of 1,000 references", withSubset(nest + "<!ATTLIST unused a CDATA \"&n0;\">"), kTooMuchMemory},
        // The parser would copy defaults onto every x: cut at the declaration.
        {"ten 99-character defaults on 20,000 elements", withSubset(tenDeclared("'" + std::string(99, 'v') + "'"), manyX),
         kDefaultDeclared, 8, 1, 1000},
        {"ten empty defaults on 20,000 elements", withSubset(tenDeclared("''"), manyX), kDefaultDeclared, 8, 1, 1000},
        {"ten fixed defaults on 20,000 elements", withSubset(tenDeclared("#FIXED 'f'"), manyX), kDefaultDeclared, 8, 1,
         1000},
        // Nothing is made for each x.
        {"ten attributes without defaults on 20,000 elements", withSubset(tenDeclared("#IMPLIED"), manyX),
         "x ist nicht als Element für test erlaubt.", 8, 1, 2000},
        {"ten required attributes on 20,000 elements", withSubset(tenDeclared("#REQUIRED"), manyX),
         "x ist nicht als Element für test erlaubt.", 8, 1, 2000},
        // Past the report's 1,024 errors, no text of an attribute error is
        // made (each took three allocations).
        {"attributes on 20,000 elements", withSubset("", repeat("<x a='v' b='w'/>", 20000)),
         "Es sind keine Attribute", 8, 1024, 10000},
        {"10 attributes declared", withSubset(declared(10)), ""},
        {"11 attributes declared without defaults, on many elements",
         withSubset(declared(11) + "<!ATTLIST x a CDATA #IMPLIED>", repeat("<x/>", 20000)),
         kTooManyDeclaredAttributes},
        {"an attribute name of 100 characters", withSubset(declared(1, 100)), ""},
        {"an attribute name of 101 characters, on many elements",
         withSubset(declared(1, 101), repeat("<unused/>", 20000)), kAttributeNameTooLong},
        {"100 attributes on one element", rootWith(100), "Es sind keine Attribute"},
        {"101 attributes on one element, then many with one", rootWith(101, repeat("<x a=''/>", 20000)),
         kTooManyAttributes},
        // Cut while the tag is read: whole, their attributes would take 90
        // and 30 MB.
        {"200,000 attributes on one element", withSubset("", "<x" + attributes(200000) + "/>"), kTooMuchMemory, 16},
        {"100,000 attributes with names of 40 characters on one element",
         withSubset("", "<x" + longNamed(100000) + "/>"), kTooMuchMemory, 16},
        // From "[" to "]".
        {"a subset of 65,536 bytes", withSubset(comment(65534)), ""},
        {"a subset of 65,537 bytes", withSubset(comment(65535)), kSubsetTooLarge},
        {"a subset of 70 KB", withSubset(comment(70 * 1024)), kSubsetTooLarge},
        {"a content model of 120 KB", withSubset("<!ELEMENT e (" + repeat("a,\n", 40000) + "a)>"),
         kSubsetTooLarge, 16},
        {"10,000 declarations", withSubset(declarations(10000)), ""},
        {"10,001 declarations", withSubset(declarations(10001)), kTooManyDeclarations},
        // Past the report's 1,024 errors, no structure error is worded.
        {"20,000 segments without their fields",
         head + "<kop><kop_1>OK</kop_1><kop_3>drei</kop_3></kop>" + repeat("<pos/>", 20000) + "</test></test_file>",
         "pos muss das Element pos_1 beinhalten.", 8, 1024, 10000},
        // After the error for the unknown element, the bound's.
        {"elements 10,001 deep", head + repeat("<x>", 9999) + repeat("</x>", 9999) + kTail, kNestedTooDeep, 8, 2},
        // With the 13 names of the clean file, one error for each unknown
        // name, and the bound's; each name read costs the check a count.
        {"1,000 element names", head + distinctNames(987) + kTail, "n986 ist nicht als Element für test erlaubt.",
         8, 987},
        {"1,001 element names", head + distinctNames(988) + kTail, kTooManyElementNames, 8, 989},
        {"100,000 names under a segment", head + distinctNames(100000) + kTail, kTooManyElementNames, 8, 994, 20000},
        {"100,000 names under an unknown element", head + "<y>" + distinctNames(100000) + "</y>" + kTail,
         kTooManyElementNames, 8, 2, 20000},
        {"a byte that starts no character", clean + "\n\xFF", kMalformed},
        {"two bytes of three", clean + "\n\xE2\x82", kMalformed},
        {"one byte of two", clean + "\n\xC3", kMalformed},
        {"two bytes of four", clean + "\n\xF0\x9F", kMalformed},
        {"one byte of two before a line end", clean + "\n\xC3\n", "invalid byte"},
        {"a whole character in a comment", clean + "\n<!-- \xE2\x82\xAC -->\n", ""},
        {"a byte-order mark", "\xEF\xBB\xBF" + clean, ""},
        // The encodings the parser leaves to ICU, one of each family.
        {"Shift_JIS, one byte of two", encoded("Shift_JIS", "\x82"), kMalformed},
        {"EUC-JP, one byte of two", encoded("EUC-JP", "\xA4"), kMalformed},
        {"GB18030, two bytes of four", encoded("GB18030", "\x81\x30"), kMalformed},
        {"Big5, one byte of two", encoded("Big5", "\xA4"), kMalformed},
        {"Shift_JIS, a whole character in a comment", encoded("Shift_JIS", "<!-- \x82\xA0 -->\n"), ""},
        {"GB18030, four bytes in a comment", encoded("GB18030", "<!-- \x81\x30\x81\x30 -->\n"), ""},
        // Encodings whose decoder hides an unfinished shift or character at
        // the end are refused, whatever the file ends in.
        {"HZ-GB-2312, half a character", encoded("HZ-GB-2312", "~{0"), kEncodingRefused},
        {"HZ-GB-2312, a whole character in a comment", encoded("HZ-GB-2312", "<!-- ~{0!~} -->\n"), kEncodingRefused},
        {"UTF-7, a shift without a character", encoded("UTF-7", "+"), kEncodingRefused},
        {"UTF-7, a whole character in a comment", encoded("UTF-7", "<!-- +AOQ- -->\n"), kEncodingRefused},
        {"ISO-2022-JP-2, a single shift without its character", encoded("ISO-2022-JP-2", "\x1B.A\x1BN"),
         kEncodingRefused},
        {"ISO-2022-JP, one byte of two after the switch", encoded("ISO-2022-JP", "\x1B$B\x30"), kEncodingRefused},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        auto report = check(write("dtd.xml", row.file));
        const std::vector<std::string> errors = texts(*report);
        if (row.error.empty()) {
            EXPECT_EQ(report->getReturnCode(), 0) << (errors.empty() ? "" : errors[0]);
            EXPECT_EQ(std::strlen(report->getCheckKey()), 30u);
        } else {
            EXPECT_EQ(report->getReturnCode(), 1);
            EXPECT_STREQ(report->getCheckKey(), "1");
            ASSERT_EQ(errors.size(), row.errorCount) << (errors.empty() ? "" : errors.back());
            EXPECT_STREQ(report->getError(report->getNumOfErrors() - 1)->getId(), "XML-Fehler");
            EXPECT_EQ(errors.back().substr(0, row.error.size()), row.error) << errors.back();
        }
        EXPECT_LT(peak, row.peakMegabytes * kMegabyte);
        EXPECT_LT(allocations, row.allocations);
    }
}

// The type scan reads the file through a buffer: 8 MB of comments before
// unh_2, or no unh_2 at all, cost what they cost after it.
TEST_F(Hostile, TypeScanHoldsNoMoreThanItsBuffer)
{
    const std::string comments = repeat("<!-- " + std::string(90, 'c') + " -->\n", 80000);
    const std::string root = std::string(kHead) + kTail + "\n";
    struct Case {
        const char* name;
        std::string file;
        int returnCode;
    };
    for (const Case& c : {Case{"unh_2 first", root + comments, 0}, Case{"unh_2 last", comments + root, 0},
                          Case{"no unh_2", comments + "<test_file/>\n", -1}}) {
        SCOPED_TRACE(c.name);
        auto report = check(write("late.xml", c.file));
        EXPECT_EQ(report->getReturnCode(), c.returnCode);
        EXPECT_LT(peak, 4 * kMegabyte);
    }
}

// Unknown elements nested as deep as the bound lets them, under test_file
// and test (70 KB): each open element once copied its ancestors' path,
// some 250 MB at this depth.
TEST_F(Hostile, DeeplyNestedUnknownElementsCostTheirSize)
{
    const size_t depth = kavcheck::kMaxNestingDepth - 2;
    const std::string file = kHead + repeat("<x>", depth) + repeat("</x>", depth) + kTail;
    auto report = check(write("deep.xml", file));
    EXPECT_EQ(report->getReturnCode(), 1);
    ASSERT_EQ(report->getNumOfErrors(), 1);
    EXPECT_EQ(texts(*report)[0], "x ist nicht als Element für test erlaubt.");
    EXPECT_LT(peak, 16 * kMegabyte);
}

// 100,000 differently named children of one element: each name was looked
// up in a list of all names before it.
TEST(DocumentNode, ManyChildNamesAreCountedInATable)
{
    kavcheck::DocumentNode node;
    for (int round = 1; round <= 2; ++round) {
        for (int i = 0; i < 100000; ++i)
            ASSERT_EQ(node.countChild("n" + std::to_string(i)), round);
    }
    EXPECT_EQ(node.childCounts.size(), kavcheck::kListedChildNames);
    node.reset("next", nullptr);
    EXPECT_EQ(node.countChild("n99999"), 1);
}

// A panic of the parser (a step it cannot go on from) ends a check of ours,
// not the process; where the caller uses the parser itself, outside a check,
// it ends the process as the parser's own handler does (exit code 255).
TEST(ParserPanic, EndsACheckButOutsideOneTheProcess)
{
    kavcheck::initialiseXmlPlatform();
    const auto panicking = [](bool inACheck) {
        return kavtest::inChild({}, [inACheck] {
            std::unique_ptr<kavcheck::ParserPanicsEndTheCheck> check;
            if (inACheck)
                check.reset(new kavcheck::ParserPanicsEndTheCheck);
            try {
                XERCES_CPP_NAMESPACE::XMLPlatformUtils::panic(XERCES_CPP_NAMESPACE::PanicHandler::Panic_MutexErr);
            } catch (...) {
                return 1;
            }
            return 0;
        });
    };
    EXPECT_EQ(panicking(true), 1);
    EXPECT_EQ(panicking(false), 255);
}

// Never parsed by a reader of XML 1.0 if a control character got through.
bool isWellFormed(const std::string& xml)
{
    kavcheck::initialiseXmlPlatform();
    XERCES_CPP_NAMESPACE::SAXParser parser;
    XERCES_CPP_NAMESPACE::HandlerBase handler;
    parser.setErrorHandler(&handler);
    parser.setLoadExternalDTD(false);
    XERCES_CPP_NAMESPACE::MemBufInputSource source(reinterpret_cast<const XMLByte*>(xml.data()), xml.size(),
                                                   "log", false);
    try {
        parser.parse(source);
    } catch (...) {
        return false;
    }
    return parser.getErrorCount() == 0;
}

TEST_F(Hostile, ControlCharactersOfAnXml11FileNeverReachTheErrorFiles)
{
    const std::string file = "<?xml version=\"1.1\" encoding=\"ISO-8859-1\"?>\n"
                             "<test_file a=\"&#x1;&#x1b;[2J&#x7f;&#x85;\"><unb><unb_1>1&#x7;2</unb_1></unb>"
                             "<test><unh><unh_2>TEST:22:2:01</unh_2><unh_3>1</unh_3></unh>"
                             "<kop><kop_1>&#x1b;]0;x&#x7;</kop_1><kop_3>drei</kop_3></kop>"
                             "<pos><pos_1>1</pos_1></pos></test></test_file>";
    auto report = check(write("controls.xml", file));
    ASSERT_EQ(report->getReturnCode(), 1);
    ASSERT_GE(report->getNumOfErrors(), 1);
    // The report keeps the characters as read; the writers replace them.
    EXPECT_NE(texts(*report)[0].find("a=\001\033[2J"), std::string::npos);

    std::string xml;
    kavrun::writeErrorXml(xml, *report);
    EXPECT_TRUE(isWellFormed(xml)) << xml;
    EXPECT_NE(xml.find("a=??[2J\177\205"), std::string::npos) << xml;

    std::string text;
    std::tm at{};
    kavrun::writeTextReport(text, *report, at);
    EXPECT_EQ(kavtest::firstReportControl(text), std::string::npos) << text;
}

// A FIFO once hung the check for ever. While the check runs, a writer keeps
// opening the FIFO's other end, so that a check that wrongly opens it still
// ends (with the wrong error) instead of hanging the test.
TEST_F(Hostile, OnlyRegularFilesAreChecked)
{
    const std::string fifo = directory + "/fifo.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::atomic<bool> done{false};
    std::thread writer([&] {
        while (!done) {
            int descriptor = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (descriptor >= 0)
                ::close(descriptor);
            std::this_thread::yield();
        }
    });
    const std::string subdirectory = directory + "/dir.xml";
    ASSERT_EQ(::mkdir(subdirectory.c_str(), 0700), 0);

    for (const std::string& path : {fifo, subdirectory, std::string("/dev/null")}) {
        SCOPED_TRACE(path);
        auto report = check(path);
        EXPECT_EQ(report->getReturnCode(), -1);
        ASSERT_EQ(report->getNumOfErrors(), 1);
        EXPECT_STREQ(report->getError(0)->getId(), "Parameterfehler");
        EXPECT_EQ(texts(*report)[0], kCannotOpen);
    }
    done = true;
    writer.join();
}

// The parse reads the file again from its start through the opening the
// type scan read, to its end and not to the size it had when opened: a file
// in /proc states size 0 and still has bytes. Whether the scan stopped
// early, read all or nothing, the parser gets the file byte for byte.
TEST_F(Hostile, ParseReadsTheWholeFileAfterTheScan)
{
    kavcheck::initialiseXmlPlatform();
    std::string large(3 * kMegabyte + 17, '\0');
    for (size_t i = 0; i < large.size(); ++i)
        large[i] = static_cast<char>(i % 4099 == 0 ? '\n' : 'a' + i % 23);
    const std::string cmdline = kavtest::readFile("/proc/self/cmdline");
    ASSERT_FALSE(cmdline.empty());
    struct Case {
        std::string path;
        std::string expected;
    };
    for (const Case& c : {Case{write("large.xml", large), large}, Case{"/proc/self/cmdline", cmdline},
                          Case{write("empty.xml", ""), ""}}) {
        for (size_t scanned : {size_t{0}, size_t{5000}, c.expected.size() + 1}) {
            SCOPED_TRACE(c.path + ", scanned " + std::to_string(scanned));
            kavcheck::DataFile file;
            ASSERT_TRUE(file.open(c.path.c_str()));
            std::FILE* scan = file.openScan();
            for (size_t i = 0; i < scanned && std::fgetc(scan) != EOF; ++i) {
            }
            std::fclose(scan);
            kavcheck::DataFileSource source(c.path.c_str(), file);
            std::unique_ptr<xercesc::BinInputStream> stream(source.makeStream());
            std::string parsed;
            XMLByte chunk[40000];
            for (XMLSize_t got; (got = stream->readBytes(chunk, sizeof chunk)) > 0;)
                parsed.append(reinterpret_cast<const char*>(chunk), got);
            EXPECT_TRUE(parsed == c.expected) << parsed.size() << " bytes of " << c.expected.size();
            EXPECT_FALSE(file.readFailed());
        }
    }
    // A read that fails is remembered, so that the check cannot pass what
    // it did not read.
    kavcheck::DataFile file;
    ASSERT_TRUE(file.open(write("closed.xml", "<a/>").c_str()));
    file.close();
    char byte;
    EXPECT_EQ(file.read(0, &byte, 1), -1);
    EXPECT_TRUE(file.readFailed());
}

// The type scan and the parse read one opening of the file: replaced or
// deleted in between, the file cannot be checked under another file's type
// or vanish half-way.
TEST_F(Hostile, DataFileIsOpenedOnce)
{
    const std::string path = write("once.xml", std::string(kHead) + kTail);
    int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, path.c_str(), IN_OPEN), 0);
    auto report = check(path);
    EXPECT_EQ(report->getReturnCode(), 0);
    EXPECT_EQ(std::strlen(report->getCheckKey()), 30u);

    int opens = 0;
    alignas(inotify_event) char buffer[4096];
    for (;;) {
        ssize_t got = ::read(watch, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            if ((event->mask & IN_OPEN) != 0)
                ++opens;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    EXPECT_EQ(opens, 1);
}

} // namespace
