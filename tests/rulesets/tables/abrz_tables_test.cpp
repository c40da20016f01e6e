// The texts of the ABRZ tables, byte for byte as the system writes them:
// spellings, marks, value spaces, list entries and the shared country list.
// What holds for the tables of every rule set (orders, field problems that
// agree with their fields, the structure description) is checked by the
// table invariants in tests/rulesets/template.
#include "common/segments.h"
#include "composed_tables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <set>
#include <string>

namespace {

using namespace ABRZ_22_2_01;
using namespace kavrel::tables;

const FieldRow* findField(const std::string& name)
{
    for (const FieldRow& row : kFieldTable) {
        if (!isHelperMember(row) && name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

const ProblemRow* findProblem(const std::string& id)
{
    for (const ProblemRow& row : kProblemTable) {
        if (id == row.id) {
            return &row;
        }
    }
    return nullptr;
}

const ValueListRow* findList(const std::string& name)
{
    for (const ValueListRow& row : kValueListTable) {
        if (name == row.name) {
            return &row;
        }
    }
    return nullptr;
}

TEST(AbrzTables, DeclarationsKeepTheirOwnDisplayNames)
{
    EXPECT_STREQ(findField("unb_3")->displayName, "IK-Nummer der QUARNIS");
    EXPECT_STREQ(findField("unb_6")->displayName, "Fortlaufende Nummer");
    EXPECT_STREQ(findField("uvt_1")->displayName, "Name Unfallversicherungs- Träger / Empfänger");
    // Dates carried as plain text: their format is a rule check's business.
    EXPECT_EQ(findField("uvt_4")->fieldType, kTextType);
    EXPECT_FALSE(findField("uvt_4")->mandatory);
    EXPECT_EQ(findField("ufb_7")->fieldType, kTextType);
}

TEST(AbrzTables, ListEntriesKeepTheirTexts)
{
    const ValueListRow* sex = findList("M_W_D_X");
    ASSERT_NE(sex, nullptr);
    ASSERT_EQ(sex->entryCount, 4);
    EXPECT_STREQ(sex->entries[0].code, "m");
    EXPECT_STREQ(sex->entries[0].text, "m\xE4nnlich");
    EXPECT_STREQ(sex->entries[3].code, "x");

    const ValueListRow* position = findList("LEISTUNGSPOSITION_SCHLUESSEL");
    ASSERT_NE(position, nullptr);
    EXPECT_STREQ(position->entries[0].text, "GO\xC4-Nr.");
    EXPECT_STREQ(position->entries[1].text, "Leit-Nr. (\xC4rzteabkom.)");
}

// The shared country list in its own order, which is not strictly
// alphabetical, closed by "unb" in lower case.
TEST(AbrzTables, CountryList)
{
    const ValueListRow* countries = findList("LAENDERKENNZEICHEN_AB_2019");
    ASSERT_NE(countries, nullptr);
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
    EXPECT_STREQ(findProblem("vin_4")->valueSpace, "m, w, d, x");
    EXPECT_STREQ(findProblem("rel_4")->valueSpace,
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
    for (const ProblemRow& row : kProblemTable) {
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
        const ProblemRow* problem = findProblem(c.id);
        ASSERT_NE(problem, nullptr) << c.id;
        EXPECT_STREQ(problem->shortText, c.text) << c.id;
    }
    std::string longText = longTextOf(*findProblem("ALL15_unh_2_1"));
    std::string shortText = findProblem("ALL15_unh_2_1")->shortText;
    EXPECT_EQ(longText.replace(longText.find("'ABGA', "), 8, ""), shortText);
}

}  // namespace
