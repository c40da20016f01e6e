// The texts of the ABRZ tables, byte for byte as the system writes them:
// spellings, marks, value spaces made from the lists, and the shared country
// list.
// What holds for the tables of every rule set (orders, field problems that
// agree with their fields, the structure description) is checked by the
// table invariants in tests/rulesets/template.
#include "common/segments.h"
#include "composed_tables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <stdexcept>
#include <string>

namespace {

using namespace kavrel::tables;

const kavtest::ComposedTables& abrz()
{
    static const kavtest::ComposedTables tables = kavtest::composedTables("ABRZ");
    return tables;
}

// The row of that name; a missing row fails the test by its name.
template <class Row>
const Row& rowNamed(const kavrel::Rows<Row>& rows, const std::string& name, const char* Row::*key)
{
    for (const Row& row : rows) {
        if (name == row.*key) {
            return row;
        }
    }
    throw std::invalid_argument("no row " + name);
}
const FieldRow& field(const std::string& name) { return rowNamed(abrz().fields, name, &FieldRow::name); }
const ProblemRow& problem(const std::string& id) { return rowNamed(abrz().problems, id, &ProblemRow::id); }
const ValueListRow& list(const std::string& name) { return rowNamed(abrz().valueLists, name, &ValueListRow::name); }

// Dates that a rule check reads are carried as plain text: their format is
// that check's business, not the field check's.
TEST(AbrzTables, DatesOfRuleChecksAreTextFields)
{
    EXPECT_EQ(field("uvt_4").fieldType, kTextType);
    EXPECT_FALSE(field("uvt_4").mandatory);
    EXPECT_EQ(field("ufb_7").fieldType, kTextType);
}

// The shared country list in its own order, which is not strictly
// alphabetical, closed by "unb" in lower case.
TEST(AbrzTables, CountryList)
{
    const ValueListRow* countries = &list("LAENDERKENNZEICHEN_AB_2019");
    EXPECT_EQ(countries->entries, kavrel::common::kCountryList.entries);
    ASSERT_EQ(countries->entryCount, 184);
    const ValueListEntry* codes = countries->entries;
    EXPECT_STREQ(codes[0].code, "AF");
    EXPECT_STREQ(codes[0].text, "Afghanistan");
    EXPECT_STREQ(codes[1].code, "EG");
    EXPECT_STREQ(codes[1].text, "\xC4gypten");
    // Where the two halves of the list meet.
    EXPECT_STREQ(codes[91].code, "LB");
    EXPECT_STREQ(codes[92].code, "LR");
    EXPECT_STREQ(codes[16].text, "Belarus (Wei\xDFrussland)");
    EXPECT_STREQ(codes[183].code, "unb");
    EXPECT_STREQ(codes[183].text, "Unbekannt");

    std::set<std::string> seen;
    for (int i = 0; i < countries->entryCount - 1; ++i) {
        std::string code = codes[i].code;
        EXPECT_TRUE(code.size() == 2 && std::isupper(static_cast<unsigned char>(code[0])) &&
                    std::isupper(static_cast<unsigned char>(code[1])))
            << code;
        seen.insert(code);
    }
    EXPECT_EQ(seen.count("DE"), 1u);
    EXPECT_EQ(seen.count("de"), 0u);
    EXPECT_EQ(seen.count("UNB"), 0u);
}

TEST(AbrzTables, ValueSpacesOfCodedFields)
{
    EXPECT_STREQ(problem("vin_4").valueSpace, "m, w, d, x");
    EXPECT_STREQ(problem("rel_4").valueSpace,
                 "'1' - GO\xC4-Nr., '2' - Leit-Nr. (\xC4rzteabkom.), '3' - Sonstige (z.B. Fahrgeld)");
}

// The critical mark "#K" stands in exactly these messages, and only
// ALL15_unh_2_1 has a long text of its own.
TEST(AbrzTables, CriticalMarksAndLongTexts)
{
    const std::set<std::string> critical = {
        "ALL03_unb_9",   "ALL15_unb_9",   "ALL15_unh_2_1", "ALL15_unh_2_2", "ALL15_unh_2_3",
        "ALL15_unh_2_4", "ALL15_unh_2_5", "ALL15_unh_2_6", "ALL15_unh_2_7", "ALL15_unh_2_8",
        "ALL15_unh_2_9", "unb_9",         "unh_2"};
    for (const ProblemRow& row : abrz().problems) {
        const std::string text = row.shortText;
        EXPECT_EQ(critical.count(row.id) == 1, text.find("#K ") != std::string::npos) << row.id;
        EXPECT_EQ(row.longText != nullptr, std::string(row.id) == "ALL15_unh_2_1") << row.id;
    }
}

TEST(AbrzTables, TextsKeepTheirOwnSpelling)
{
    struct Case {
        const char* id;
        const char* text;
    };
    // Typos, old spellings and marks are the system's own texts.
    const Case cases[] = {
        {"aba_2", "ABA_2#2 Die Eingabe darf h\xF6" "chtens 46 Zeichen enthalten."},
        {"abs_4", "ABS_4#2 Die Eingabe darf nicht l\xE4nger als 30 Zeichen sein."},
        {"unb_5", "UNB_5#2 Die Eingabe mu\xDF eine Zeit in dem Format SS:mm sein."},
        {"vin_4", "VIN_4#2 Die Eingabe darf h\xF6" "chstens 1 Zeichen enthalten (m/w/x)."},
        {"aba_5", "ABA_5#2#KFZ Ung\xFCltiges L\xE4nderkennzeichen."},
        {"ALL01_rel_6_sri_2", "ALL01#2 allgemeine Kosten m\xFCssen angegeben werden, wenn der Rechnungstyp R3 ist."},
        {"ALL50_kto_sri_2_R1", "ALL50#2 Segment KTO muss genau 1 x (f\xFCr Arzt) vorkommen, wenn <sri_2> = 1."},
        {"ALL50_unh", "ALL50#2 Kritischer Fehler! Bitte wenden Sie sich an Ihr Softwarehaus. Das Segment "
                      "Nachrichten-Kopfsegment (unh) muss genau ein Mal vorkommen."},
        {"ALL15_unh_2_3", "ALL15#2#K An der sechsten und siebten Stelle der Versionskennung m\xFCssen jeweils "
                          "Ziffern stehen. Sie bilden die Versionsnummer"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(problem(c.id).shortText, c.text) << c.id;
    }
    std::string longText = longTextOf(problem("ALL15_unh_2_1"));
    std::string shortText = problem("ALL15_unh_2_1").shortText;
    EXPECT_EQ(longText.replace(longText.find("'ABGA', "), 8, ""), shortText);
}

}  // namespace
