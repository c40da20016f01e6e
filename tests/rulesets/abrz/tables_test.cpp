// What the ABRZ tables hold beyond the rules for every rule set: the
// spellings and marks of their texts, value spaces, and the shared country
// list.
// What holds for the tables of every rule set (orders, field problems that
// agree with their fields, the structure description) is checked by the
// table invariants in tests/rulesets/template.
#include "common/segments.h"
#include "composed_tables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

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

// ABRZ takes the shared country list as it is: 183 codes of two capital
// letters and "unb" (lower case) last. The order is the list's own, neither
// by code nor strictly by name, and its first codes make the value space of
// every country field.
TEST(AbrzTables, CountryList)
{
    const ValueListRow& countries = list("LAENDERKENNZEICHEN_AB_2019");
    ASSERT_EQ(countries.entries, kavrel::common::kCountryList.entries);
    ASSERT_EQ(countries.entryCount, 184);
    const ValueListEntry& last = countries.entries[countries.entryCount - 1];
    EXPECT_STREQ(last.code, "unb");
    EXPECT_STREQ(last.text, "Unbekannt");
    std::map<std::string, int> position;
    for (int i = 0; i < countries.entryCount - 1; ++i) {
        const std::string code = countries.entries[i].code;
        EXPECT_TRUE(code.size() == 2 && std::isupper(static_cast<unsigned char>(code[0])) &&
                    std::isupper(static_cast<unsigned char>(code[1])))
            << code;
        position[code] = i;
    }
    auto textOf = [&](const std::string& code) -> std::string {
        return position.count(code) == 1 ? countries.entries[position.at(code)].text : "<none>";
    };
    EXPECT_EQ(textOf("DE"), "Deutschland");
    EXPECT_EQ(textOf("EG"), "\xC4gypten");
    EXPECT_EQ(textOf("BY"), "Belarus (Wei\xDFrussland)");
    // Ägypten among the A's, Kroatien before Kosovo, Libyen after Luxemburg.
    const std::pair<const char*, const char*> inOrder[] = {{"AF", "EG"}, {"EG", "AL"}, {"HR", "XK"}, {"LU", "LY"}};
    for (const auto& pair : inOrder) {
        EXPECT_LT(position.at(pair.first), position.at(pair.second)) << pair.first << " before " << pair.second;
    }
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

// Typos, old spellings, words and marks of the system's own texts, which an
// edit of a row must keep.
TEST(AbrzTables, TextsKeepTheirOwnSpelling)
{
    const struct {
        const char* id;
        const char* kept;
    } cases[] = {
        {"aba_2", "h\xF6" "chtens 46"},              // one "s" short
        {"abs_4", "nicht l\xE4nger als 30 Zeichen"},  // worded unlike the other lengths
        {"unb_5", "mu\xDF eine Zeit"},                 // old spelling
        {"unb_5", "SS:mm"},
        {"vin_4", "(m/w/x)"},                           // three of the four codes
        {"ALL01_rel_6_sri_2", "#2 allgemeine"},        // lower case
        {"ALL50_kto_sri_2_R1", "Segment KTO"},
        {"ALL50_kto_sri_2_R1", "<sri_2>"},             // markup the writers escape
        {"ALL50_unh", "#2 Kritischer Fehler! Bitte"},  // critical without the mark
    };
    for (const auto& c : cases) {
        EXPECT_NE(std::string(problem(c.id).shortText).find(c.kept), std::string::npos) << c.id << ": " << c.kept;
    }
    // A text that ends without a full stop.
    const std::string unh23 = problem("ALL15_unh_2_3").shortText;
    EXPECT_EQ("Versionsnummer", unh23.substr(unh23.size() - 14));
    // The long text names one more message type than the short one.
    std::string longText = longTextOf(problem("ALL15_unh_2_1"));
    const std::string shortText = problem("ALL15_unh_2_1").shortText;
    EXPECT_EQ(longText.replace(longText.find("'ABGA', "), 8, ""), shortText);
}

}  // namespace
