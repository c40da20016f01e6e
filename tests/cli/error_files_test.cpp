// Byte layouts of the XML error log and the text report, written from reports
// filled by hand so that every branch of the layouts can be reached.
#include "control_characters.h"
#include "error_files.h"
#include "test_support.h"

#include "kavcheck/kavcheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using kavrun::writeErrorXml;
using kavrun::writeTextReport;

namespace {

// nullptr and -1 mean "absent". Each test sets only the fields it is about, and the writers leave
// out the matching element or line.
struct ErrorFields {
    const char* id = nullptr;
    const char* fieldName = nullptr;
    const char* displayName = nullptr;
    const char* reference = nullptr;
    int weight = -1;
    int level = -1;
    const char* code = nullptr;
    bool critical = false;
    const char* text = nullptr;
};

// Each error is numbered with the report's current count, so the first one gets 0. Every field is
// set, including the absent ones, so that their omission from the output can be tested.
void addError(KavrelReport& report, const ErrorFields& f) {
    auto* error = new KavrelError(report.getNumOfErrors());
    error->setId(f.id);
    error->setFieldName(f.fieldName);
    error->setFieldDisplayName(f.displayName);
    error->setReferenceStructure(f.reference);
    error->setWeight(f.weight);
    error->setLevel(f.level);
    error->setCode(f.code);
    error->setCritical(f.critical);
    error->setTextShort(f.text);
    report.noteError(error);
}

std::string xmlOf(const KavrelReport& report) {
    std::string out;
    writeErrorXml(out, report);
    return out;
}

// The time is fixed so that the header's date line is the same in every run. tm_mon counts from 0
// and tm_year counts from 1900.
std::tm fixedTime() {
    std::tm t{};
    t.tm_mday = 3;
    t.tm_mon = 1; // February
    t.tm_year = 2026 - 1900;
    t.tm_hour = 7;
    t.tm_min = 5;
    t.tm_sec = 9;
    return t;
}

std::string textOf(const KavrelReport& report) {
    std::string out;
    writeTextReport(out, report, fixedTime());
    return out;
}

// Writes one error's text entry without the report header or summary, so the layout tests can
// compare a whole entry.
std::string entryOf(const ErrorFields& f) {
    KavrelReport report;
    addError(report, f);
    std::string out;
    kavrun::writeTextReportEntry(out, *report.getError(0));
    return out;
}

// The separator line of the text report. It appears twice after the header and once after each
// entry.
const std::string kRule(80, '#');

} // namespace

TEST(KavrunErrorXml, RunWithoutDataSourceShowsKeyAndCriticalParameterError) {
    KavrelReport report;
    report.setCheckKey("1");
    report.noteParameterError("XML-Datei wurde nicht angegeben.");
    // A report without a data source writes neither datenquelle nor pl_version. A parameter error
    // gets the id Parameterfehler, level 1, the critical prefix and no weight. Every line ends in
    // CR LF, with tabs for indentation.
    EXPECT_EQ(xmlOf(report),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
              "<fehlerlog>\r\n"
              "\t<pruefschluessel>1</pruefschluessel>\r\n"
              "\t<fehler>\r\n"
              "\t\t<id>Parameterfehler</id>\r\n"
              "\t\t<stufe>1</stufe>\r\n"
              "\t\t<text_kurz>Kritischer Fehler! Bitte wenden Sie sich an Ihr Softwarehaus! "
              "XML-Datei wurde nicht angegeben.</text_kurz>\r\n"
              "\t</fehler>\r\n"
              "</fehlerlog>\r\n");
}

TEST(KavrunErrorXml, XmlErrorHasSyntaxPrefixAndNoWeight) {
    KavrelReport report;
    report.setDataSource("ein/a.xml");
    report.setPlausiName("ABRZ");
    report.setCheckKey("1");
    report.noteXmlError("Zeile 4, Spalte 7: Element <x> ist unbekannt.");
    // An XML error gets the reference structure XML-Validierung and no gewicht. The angle brackets
    // in its message are escaped in text_kurz.
    EXPECT_EQ(xmlOf(report),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
              "<fehlerlog>\r\n"
              "\t<datenquelle>ein/a.xml</datenquelle>\r\n"
              "\t<pl_version>ABRZ</pl_version>\r\n"
              "\t<pruefschluessel>1</pruefschluessel>\r\n"
              "\t<fehler>\r\n"
              "\t\t<id>XML-Fehler</id>\r\n"
              "\t\t<referenzstruktur>XML-Validierung</referenzstruktur>\r\n"
              "\t\t<stufe>1</stufe>\r\n"
              "\t\t<text_kurz>Kritischer Syntaxfehler! Bitte wenden Sie sich an Ihr Softwarehaus! "
              "Fehler in der XML-Struktur: Zeile 4, Spalte 7: Element &lt;x&gt; ist unbekannt.</text_kurz>\r\n"
              "\t</fehler>\r\n"
              "</fehlerlog>\r\n");
}

TEST(KavrunErrorXml, EveryElementInOrderAndEveryTextEscaped) {
    KavrelReport report;
    report.setDataSource("in/R&D \"neu\".xml");
    report.setPlausiName("AB<RZ");
    report.setPlausiVersion("22_2_01");
    report.setCheckKey("ABC>");
    ErrorFields f;
    f.id = "abrz[0].kto[0].kto_3#ALL26_kto_3";
    f.fieldName = "kto_<3>";
    f.displayName = "Konto & Bank";
    f.reference = "Merkmal'pruefung";
    f.weight = 0;
    f.level = 0;
    f.code = "A&B";
    f.text = "Wert <12> & \"mehr\" für 'Kto'.";
    addError(report, f);
    // The name and version are joined with '_' in pl_version. &, <, > and " are escaped, but an
    // apostrophe is kept. Weight and level 0 are still written, because only -1 leaves them out.
    EXPECT_EQ(xmlOf(report),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
              "<fehlerlog>\r\n"
              "\t<datenquelle>in/R&amp;D &quot;neu&quot;.xml</datenquelle>\r\n"
              "\t<pl_version>AB&lt;RZ_22_2_01</pl_version>\r\n"
              "\t<pruefschluessel>ABC&gt;</pruefschluessel>\r\n"
              "\t<fehler>\r\n"
              "\t\t<id>abrz[0].kto[0].kto_3#ALL26_kto_3</id>\r\n"
              "\t\t<feldname>kto_&lt;3&gt;</feldname>\r\n"
              "\t\t<feldbeschriftung>Konto &amp; Bank</feldbeschriftung>\r\n"
              "\t\t<referenzstruktur>Merkmal'pruefung</referenzstruktur>\r\n"
              "\t\t<gewicht>0</gewicht>\r\n"
              "\t\t<stufe>0</stufe>\r\n"
              "\t\t<code>A&amp;B</code>\r\n"
              "\t\t<text_kurz>Fehler im Feld Konto &amp; Bank (&lt;kto_&lt;3&gt;&gt;): "
              "Wert &lt;12&gt; &amp; &quot;mehr&quot; für 'Kto'.</text_kurz>\r\n"
              "\t</fehler>\r\n"
              "</fehlerlog>\r\n");
}

TEST(KavrunErrorXml, EmptyReportHasOnlyTheFrame) {
    KavrelReport report;
    // With no fields and no errors, only the declaration and the root element remain.
    EXPECT_EQ(xmlOf(report),
              "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<fehlerlog>\r\n</fehlerlog>\r\n");
}

TEST(KavrunErrorXml, MessagePrefixFollowsIdCriticalFlagAndFieldNames) {
    struct Case {
        const char* id;
        bool critical;
        const char* fieldName;
        const char* displayName;
        const char* expected;
    };
    // An id that starts with "XML" picks the XML-structure prefix and ignores the field names;
    // "XM" does not count, and a null id counts as any other id. Otherwise the field prefix uses
    // the display name, the field name in angle brackets, or both. With neither, the text stands
    // alone, and the critical flag adds its sentence in front of either prefix.
    const std::vector<Case> cases = {
        {"XML-Fehler", false, "unh_2", "Typ", "Fehler in der XML-Struktur: T"},
        {"XMLx", true, nullptr, nullptr,
         "Kritischer Syntaxfehler! Bitte wenden Sie sich an Ihr Softwarehaus! Fehler in der XML-Struktur: T"},
        {"XM", false, "unh_2", nullptr, "Fehler im Feld (&lt;unh_2&gt;): T"},
        {nullptr, false, nullptr, "Nachrichtentyp", "Fehler im Feld Nachrichtentyp: T"},
        {"a#b", true, nullptr, nullptr, "Kritischer Fehler! Bitte wenden Sie sich an Ihr Softwarehaus! T"},
        {"a#b", true, "uvt_4", "UV-Träger",
         "Kritischer Fehler! Bitte wenden Sie sich an Ihr Softwarehaus! Fehler im Feld UV-Träger (&lt;uvt_4&gt;): T"},
        {"a#b", false, nullptr, nullptr, "T"},
    };
    for (const Case& c : cases) {
        KavrelReport report;
        ErrorFields f;
        f.id = c.id;
        f.critical = c.critical;
        f.fieldName = c.fieldName;
        f.displayName = c.displayName;
        f.text = "T";
        addError(report, f);
        std::string out;
        kavrun::writeErrorXmlEntry(out, *report.getError(0));
        const std::string line = std::string("\t\t<text_kurz>") + c.expected + "</text_kurz>\r\n";
        EXPECT_NE(out.find(line), std::string::npos) << (c.id ? c.id : "(no id)") << "\n" << out;
    }
}

TEST(KavrunErrorXml, ErrorWithoutTextHasNoTextLine) {
    KavrelReport report;
    ErrorFields f;
    f.weight = 9;
    addError(report, f);
    std::string out;
    kavrun::writeErrorXmlEntry(out, *report.getError(0));
    // Without a text there is no text_kurz line. With level -1 there is no stufe line, so only the
    // weight remains.
    EXPECT_EQ(out, "\t<fehler>\r\n\t\t<gewicht>9</gewicht>\r\n\t</fehler>\r\n");
}

TEST(KavrunErrorXml, LogWithLatin1AndMarkupIsWellFormed) {
    KavrelReport report;
    report.setDataSource("in/Müller & <Söhne>.xml");
    report.setPlausiName("ABRZ");
    report.setPlausiVersion("22_2_01");
    report.setCheckKey("1");
    report.noteXmlError("Ungültiges Zeichen \"<\" & '>'");
    ErrorFields f;
    f.id = "#ALL50_kto";
    f.fieldName = "kto";
    f.displayName = "Konto \"Ä\"";
    f.level = 2;
    f.weight = 1;
    f.code = "ALL50";
    f.text = "Das Segment Konto (kto) muss 1 bis 2 Mal vorkommen.";
    addError(report, f);
    TempDir dir;
    const std::string path = dir.path() + "/log.xml";
    writeFile(path, xmlOf(report));
    // xmllint checks that a log with ISO-8859-1 letters, markup characters and quotes in every
    // kind of value is still well-formed under the declared encoding.
    EXPECT_EQ(xmllintNoout(path), 0);
}

// Control characters reach report texts through character references of an
// XML 1.1 file, through a file name or a field value: the XML log must stay
// XML 1.0 and the text report must not drive the terminal.
TEST(KavrunErrorXml, ControlCharactersBecomeQuestionMarks) {
    KavrelReport report;
    report.setDataSource("in/a\x01\t\r\n" "b.xml");
    report.setPlausiName("AB\x1b");
    report.setCheckKey("1");
    report.noteXmlError("Attribute: a=\x01\x1b[31m\x7f\x85 tab\tcr\rlf\n");
    ErrorFields f;
    f.id = "x#y";
    f.fieldName = "f\x02_1";
    f.displayName = "Feld\x1f";
    f.code = "C\x07";
    f.level = 2;
    f.text = "Wert \x1b]0;title\x07 falsch";
    addError(report, f);

    const std::string xml = xmlOf(report);
    // In datenquelle, \x01, tab, CR and LF each become '?', giving four in a row. In text_kurz,
    // tab, CR and LF stay, and so do \x7f and \x85, while \x01 and ESC become '?'.
    EXPECT_NE(xml.find("<datenquelle>in/a????b.xml</datenquelle>"), std::string::npos);
    EXPECT_NE(xml.find("a=??[31m\x7f\x85 tab\tcr\rlf\n</text_kurz>"), std::string::npos);
    EXPECT_NE(xml.find("Fehler im Feld Feld? (&lt;f?_1&gt;): Wert ?]0;title? falsch"), std::string::npos);
    TempDir dir;
    const std::string path = dir.path() + "/log.xml";
    writeFile(path, xml);
    EXPECT_EQ(xmllintNoout(path), 0);

    const std::string text = textOf(report);
    // The text report also replaces tab, CR, LF, \x7f and \x85. The tag line comes from the field
    // name, so "f\x02_1" gives tag number 1 in <f?>.
    EXPECT_NE(text.find("Strukturpruefungen der Datei: <in/a????b.xml>"), std::string::npos);
    EXPECT_NE(text.find("Prueftabellenversion: AB?"), std::string::npos);
    EXPECT_NE(text.find("a=??[31m?? tab?cr?lf?"), std::string::npos);
    EXPECT_NE(text.find("Fehler-Nr.: <C?>"), std::string::npos);
    EXPECT_NE(text.find("Fehler im 1.XML-Tag in <f?>."), std::string::npos);
    EXPECT_EQ(kavtest::firstReportControl(text), std::string::npos) << text;
}

TEST(KavrunTextReport, HeaderSummaryAndKeyOfACleanCheck) {
    KavrelReport report;
    report.setDataSource("ein/abrz.xml");
    report.setPlausiName("ABRZ");
    report.setPlausiVersion("22_2_01");
    report.setCheckKey("123456789012345678901234567890");
    // A clean check writes the header, two separator lines, an empty line, the no-error sentence
    // and the key line.
    EXPECT_EQ(textOf(report), "Strukturpruefungen der Datei: <ein/abrz.xml>\r\n"
                              "am 03.02.2026 um 07:05:09 Uhr\r\n"
                              "Prueftabellenversion: ABRZ_22_2_01\r\n" +
                                  kRule + "\r\n" + kRule + "\r\n\r\n" +
                                  "Bei der Prüfung der Datei wurde kein Fehler gefunden.\r\n"
                                  "Pruefschluessel: 123456789012345678901234567890\r\n");
}

TEST(KavrunTextReport, UnknownSourceNoVersionNoKey) {
    KavrelReport report;
    // An unknown source shows as <unbekannt>. Without a name there is no version line, and without
    // a key there is no key line. A name without a version shows alone, with no '_'.
    EXPECT_EQ(textOf(report), "Strukturpruefungen der Datei: <unbekannt>\r\n"
                              "am 03.02.2026 um 07:05:09 Uhr\r\n" +
                                  kRule + "\r\n" + kRule + "\r\n\r\n" +
                                  "Bei der Prüfung der Datei wurde kein Fehler gefunden.\r\n");
    report.setPlausiName("DABE");
    EXPECT_NE(textOf(report).find("\r\nPrueftabellenversion: DABE\r\n#"), std::string::npos);
}

TEST(KavrunTextReport, EntriesInOrderWithFullLayout) {
    KavrelReport report;
    report.setDataSource("a.xml");
    report.setCheckKey("1");
    report.noteParameterError("Die XML-Datei konnte nicht geöffnet werden.");
    ErrorFields f;
    f.id = "abrz[0].unh[0].unh_2#unh_2";
    f.fieldName = "unh_2";
    f.displayName = "Nachrichtentyp";
    f.level = 2;
    f.code = "UNH_2";
    f.text = "Wert <A&B> ungültig.";
    addError(report, f);
    // Entries follow the order in which they were noted. The parameter error wraps after 79
    // characters and gets only "Fehlerstufe: <1>". Unlike the XML log, the text report does not
    // escape its texts. The summary names level 1, the lowest found.
    EXPECT_EQ(textOf(report),
              "Strukturpruefungen der Datei: <a.xml>\r\n"
              "am 03.02.2026 um 07:05:09 Uhr\r\n" +
                  kRule + "\r\n" + kRule + "\r\n\r\n" +
                  "Kritischer Fehler! Bitte wenden Sie sich an Ihr Softwarehaus! Die XML-Datei kon\r\n"
                  "nte nicht geöffnet werden.\r\n"
                  "Fehlerstufe: <1>\r\n" +
                  kRule + "\r\n" +
                  "Fehler im Feld Nachrichtentyp (<unh_2>): Wert <A&B> ungültig.\r\n"
                  "Fehler-Nr.: <UNH_2>, Fehlerstufe: <2>\r\n"
                  "Fehler im 2.XML-Tag in <unh>.\r\n" +
                  kRule + "\r\n" +
                  "Bei der Prüfung der Datei wurde mindestens ein Fehler mit der Fehlerstufe <1> gefunden.\r\n"
                  "Pruefschluessel: 1\r\n");
}

TEST(KavrunTextReport, MessageWrapsBeforeEveryMultipleOf79) {
    struct Case {
        std::size_t length;
        std::vector<std::size_t> lines;
    };
    // The lines break after every 79 characters: 80 give 79 + 1, 158 give two full lines and 159
    // give three lines. The cycling letters make a wrong cut show as different bytes.
    const std::vector<Case> cases = {
        {1, {1}}, {78, {78}}, {79, {79}}, {80, {79, 1}}, {158, {79, 79}}, {159, {79, 79, 1}},
    };
    for (const Case& c : cases) {
        std::string text;
        for (std::size_t i = 0; i < c.length; ++i) text += static_cast<char>('a' + i % 26);
        ErrorFields f;
        f.text = text.c_str();
        std::string expected;
        std::size_t at = 0;
        for (std::size_t n : c.lines) {
            expected += text.substr(at, n) + "\r\n";
            at += n;
        }
        EXPECT_EQ(entryOf(f), expected + kRule + "\r\n") << "length " << c.length;
    }
}

// The prefix and the text give 101 characters. The first line takes 79 and ends at "die", and the
// remaining 22 start with the blank. The tag line comes from kto_3.
TEST(KavrunTextReport, WrappingCountsThePrefix) {
    ErrorFields f;
    f.fieldName = "kto_3";
    f.text = "Dieser Text ist so lang, dass er mit dem Vorspann die Grenze überschreitet.";
    // "Fehler im Feld (<kto_3>): " has 26 characters; the text 75.
    EXPECT_EQ(entryOf(f), "Fehler im Feld (<kto_3>): Dieser Text ist so lang, dass er mit dem Vorspann die\r\n"
                          " Grenze überschreitet.\r\n"
                          "Fehler im 3.XML-Tag in <kto>.\r\n" +
                              kRule + "\r\n");
}

TEST(KavrunTextReport, NumberAndTagLinesAppearOnlyWithTheirData) {
    struct Case {
        const char* code;
        int level;
        const char* fieldName;
        const char* expected;
    };
    // The number and level share one line when both are set, and each can appear alone. A tag line
    // appears only when the field name holds a '_'. It splits at the first '_': "a_b_c" gives tag
    // a and number "b_c", and "_x" gives an empty tag.
    const std::vector<Case> cases = {
        {"ALL01", 2, nullptr, "Fehler-Nr.: <ALL01>, Fehlerstufe: <2>\r\n"},
        {"ALL01", -1, nullptr, "Fehler-Nr.: <ALL01>\r\n"},
        {nullptr, 0, nullptr, "Fehlerstufe: <0>\r\n"},
        {nullptr, -1, nullptr, ""},
        {nullptr, -1, "abs", ""},
        {nullptr, -1, "a_b_c", "Fehler im b_c.XML-Tag in <a>.\r\n"},
        {nullptr, -1, "_x", "Fehler im x.XML-Tag in <>.\r\n"},
    };
    for (const Case& c : cases) {
        ErrorFields f;
        f.code = c.code;
        f.level = c.level;
        f.fieldName = c.fieldName;
        EXPECT_EQ(entryOf(f), std::string(c.expected) + kRule + "\r\n")
            << (c.code ? c.code : "-") << " " << c.level << " " << (c.fieldName ? c.fieldName : "-");
    }
}

TEST(KavrunTextReport, SummaryNamesTheLowestLevelFound) {
    struct Case {
        std::vector<int> levels;
        const char* level;
    };
    // Only some levels lower the summary's default of 3. Levels -1, 0 and 5 leave it at 3, while
    // {2, 1, -1} gives 1.
    const std::vector<Case> cases = {
        {{-1}, "3"}, {{-1, 2}, "2"}, {{2, 1, -1}, "1"}, {{0, 5}, "3"},
    };
    for (const Case& c : cases) {
        KavrelReport report;
        for (int level : c.levels) {
            ErrorFields f;
            f.level = level;
            addError(report, f);
        }
        const std::string summary = std::string("Bei der Prüfung der Datei wurde mindestens ein Fehler mit der "
                                                "Fehlerstufe <") + c.level + "> gefunden.\r\n";
        const std::string text = textOf(report);
        ASSERT_GE(text.size(), summary.size());
        EXPECT_EQ(text.substr(text.size() - summary.size()), summary) << "expected level " << c.level;
    }
}

TEST(KavrunReturnCodeFile, HoldsTheNumberWithoutLineEnd) {
    // The code is written in decimal, with a minus sign for negative values.
    EXPECT_EQ(kavrun::returnCodeText(-1), "-1");
    EXPECT_EQ(kavrun::returnCodeText(0), "0");
    EXPECT_EQ(kavrun::returnCodeText(2), "2");
}
