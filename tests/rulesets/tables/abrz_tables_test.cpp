// Consistency of the ABRZ data tables: the field declarations, field checks,
// value lists, problem catalogue and structure description must agree with
// one another, and the texts must have survived their conversion to C++
// literals byte for byte.
#include "abrz/tables.h"
#include "composed_tables.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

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

std::string str(const char* text) { return text != nullptr ? text : "<none>"; }

std::string structureText()
{
    std::string text;
    for (const char* piece : kStructurePieces) {
        text += piece;
    }
    return text;
}

// Element name -> children with their marks ("vin_3?"), from the DTD text.
std::map<std::string, std::vector<std::string>> parseDeclarations(const std::string& dtd)
{
    std::map<std::string, std::vector<std::string>> declarations;
    const std::string open = "<!ELEMENT ";
    for (size_t at = dtd.find(open); at != std::string::npos; at = dtd.find(open, at + 1)) {
        size_t nameStart = at + open.size();
        size_t listStart = dtd.find(" (", nameStart);
        size_t listEnd = dtd.find(")>", listStart);
        std::string name = dtd.substr(nameStart, listStart - nameStart);
        std::string list = dtd.substr(listStart + 2, listEnd - listStart - 2);
        std::vector<std::string> children;
        size_t from = 0;
        while (from <= list.size()) {
            size_t comma = list.find(',', from);
            std::string child = list.substr(from, comma == std::string::npos ? std::string::npos : comma - from);
            child.erase(0, child.find_first_not_of(' '));
            children.push_back(child);
            if (comma == std::string::npos) {
                break;
            }
            from = comma + 1;
        }
        EXPECT_EQ(declarations.count(name), 0u) << "declared twice: " << name;
        declarations[name] = children;
    }
    return declarations;
}

std::string bareName(const std::string& child)
{
    if (!child.empty() && std::strchr("?*+", child.back()) != nullptr) {
        return child.substr(0, child.size() - 1);
    }
    return child;
}

bool isOptional(const std::string& child) { return child.back() == '?' || child.back() == '*'; }

// Every text the tables hold, with a label for failure messages.
std::vector<std::pair<std::string, const char*>> allTexts()
{
    std::vector<std::pair<std::string, const char*>> texts;
    for (const SegmentRow& row : kSegmentTable) {
        texts.push_back({"segment", row.displayName});
    }
    for (const FieldRow& row : kFieldTable) {
        texts.push_back({row.name, row.displayName});
        texts.push_back({row.name, row.valueListKey});
    }
    for (const ValueListRow& list : kValueListTable) {
        for (int i = 0; i < list.entryCount; ++i) {
            texts.push_back({list.name, list.entries[i].code});
            texts.push_back({list.name, list.entries[i].text});
        }
    }
    for (const ProblemRow& row : kProblemTable) {
        texts.push_back({row.id, row.shortText});
        texts.push_back({row.id, row.longText});
        texts.push_back({row.id, row.fieldDisplayName});
        texts.push_back({row.id, row.valueSpace});
    }
    for (const char* piece : kStructurePieces) {
        texts.push_back({"structure", piece});
    }
    return texts;
}

TEST(AbrzTables, NoRowIsLeftEmpty)
{
    // A table file with fewer rows than its declared bound compiles and
    // leaves zero rows at the end.
    for (const SegmentRow& row : kSegmentTable) {
        ASSERT_NE(row.name, nullptr);
        ASSERT_NE(row.displayName, nullptr);
    }
    for (const FieldRow& row : kFieldTable) {
        ASSERT_NE(row.segment, nullptr);
        ASSERT_NE(row.name, nullptr);
        ASSERT_NE(row.displayName, nullptr);
    }
    for (const ValueListRow& list : kValueListTable) {
        ASSERT_NE(list.name, nullptr);
        ASSERT_GT(list.entryCount, 0) << list.name;
        for (int i = 0; i < list.entryCount; ++i) {
            ASSERT_NE(list.entries[i].code, nullptr) << list.name << " " << i;
            ASSERT_NE(list.entries[i].text, nullptr) << list.name << " " << i;
        }
    }
    for (const ProblemRow& row : kProblemTable) {
        ASSERT_NE(row.id, nullptr);
        ASSERT_NE(row.shortText, nullptr) << row.id;
        ASSERT_NE(row.referenceTopic, nullptr) << row.id;
    }
    for (const char* piece : kStructurePieces) {
        ASSERT_NE(piece, nullptr);
    }
}

TEST(AbrzTables, TextsAreLatin1WithoutStrayBytes)
{
    EXPECT_EQ(std::strlen("ä"), 1u);
    for (const auto& [label, text] : allTexts()) {
        if (text == nullptr) {
            continue;
        }
        std::string bytes = text;
        if (bytes.empty()) {
            ADD_FAILURE() << label << ": empty text where none is meant";
            continue;
        }
        // No text of the tables starts or ends with a blank; one that does
        // lost or gained it on the way from its table cell.
        EXPECT_NE(bytes.front(), ' ') << label << ": \"" << bytes << "\"";
        EXPECT_NE(bytes.back(), ' ') << label << ": \"" << bytes << "\"";
        for (size_t i = 0; i < bytes.size(); ++i) {
            unsigned char c = static_cast<unsigned char>(bytes[i]);
            EXPECT_GE(c, 0x20) << label << ": control byte in \"" << bytes << "\"";
            // A UTF-8 umlaut that slipped through would start with 0xC3 and
            // go on with a continuation byte.
            if (c == 0xC3 && i + 1 < bytes.size()) {
                unsigned char next = static_cast<unsigned char>(bytes[i + 1]);
                EXPECT_FALSE(next >= 0x80 && next <= 0xBF) << label << ": UTF-8 sequence in \"" << bytes << "\"";
            }
        }
    }
}

TEST(AbrzFieldTable, SegmentsGroupedAndMembersInByteOrder)
{
    for (int i = 0; i + 2 < kSegmentCount; ++i) {
        EXPECT_LT(std::strcmp(kSegmentTable[i].name, kSegmentTable[i + 1].name), 0);
    }
    for (int i = 0; i < kSegmentCount; ++i) {
        EXPECT_EQ(kSegmentTable[i].header, i == kSegmentCount - 1) << kSegmentTable[i].name;
        EXPECT_STREQ(kSegmentTable[i].displayName, kSegmentTable[i].name);
    }
    EXPECT_STREQ(kSegmentTable[kSegmentCount - 1].name, "unb");

    int segment = 0;
    int fields = 0;
    for (int i = 0; i < kFieldRowCount; ++i) {
        const FieldRow& row = kFieldTable[i];
        while (segment < kSegmentCount && std::strcmp(row.segment, kSegmentTable[segment].name) != 0) {
            ++segment;
        }
        ASSERT_LT(segment, kSegmentCount) << row.segment << "." << row.name << " out of segment order";
        if (i > 0 && std::strcmp(kFieldTable[i - 1].segment, row.segment) == 0) {
            EXPECT_LT(std::strcmp(kFieldTable[i - 1].name, row.name), 0) << row.name;
        }
        if (!isHelperMember(row)) {
            ++fields;
        }
    }
    EXPECT_EQ(fields, kFieldCount);
}

TEST(AbrzFieldTable, RowOrderIsTheRegistrationOrderOfTypePaths)
{
    std::string previous;
    for (const FieldRow& row : kFieldTable) {
        if (isHelperMember(row)) {
            continue;
        }
        // The header's fields hang below the root: "unb.unb_2", not "abrz.unb.unb_2".
        std::string path = std::strcmp(row.segment, "unb") == 0
                               ? std::string("unb.") + row.name
                               : std::string("abrz.") + row.segment + "." + row.name;
        EXPECT_LT(previous, path);
        previous = path;
    }
    EXPECT_EQ(previous, "unb.unb_9");
}

TEST(AbrzFieldTable, HelperMembersMatchTheirKindAndUsers)
{
    struct Helper {
        int kind;
        const char* name;
        std::set<std::string> segments;
    };
    const Helper helpers[] = {
        {kIkNummerHelper, "ik_nummer", {"aba", "kto", "unb", "unh", "uvt"}},
        {kDatumTyp1Helper, "datumtyp1", {"ufb", "uvt"}},
        {kUhrzeitHelper, "uhrzeit", {"unb"}},
    };
    int helperRows = 0;
    for (const FieldRow& row : kFieldTable) {
        if (!isHelperMember(row)) {
            EXPECT_EQ(row.helper, kNoHelper) << row.name;
            continue;
        }
        ++helperRows;
        const Helper* helper = nullptr;
        for (const Helper& h : helpers) {
            if (h.kind == row.helper) {
                helper = &h;
            }
        }
        ASSERT_NE(helper, nullptr) << row.segment << "." << row.name;
        EXPECT_STREQ(row.name, helper->name);
        EXPECT_STREQ(row.displayName, helper->name);
        EXPECT_EQ(helper->segments.count(row.segment), 1u) << row.segment << "." << row.name;
        EXPECT_EQ(row.mask, nullptr);
        EXPECT_EQ(row.valueListKey, nullptr);
    }
    EXPECT_EQ(helperRows, 8);
}

TEST(AbrzFieldTable, MaskAndValueTestFollowTheFieldType)
{
    int mandatory = 0;
    int withList = 0;
    for (const FieldRow& row : kFieldTable) {
        if (isHelperMember(row)) {
            continue;
        }
        SCOPED_TRACE(row.name);
        if (row.fieldType == kDecimalType) {
            EXPECT_STREQ(str(row.mask).c_str(), "#########.##0");
        } else if (row.fieldType == kDateType) {
            EXPECT_STREQ(str(row.mask).c_str(), "TT.MM.JJJJ");
        } else {
            EXPECT_EQ(row.mask, nullptr);
        }
        EXPECT_GT(row.maxLength, 0);
        EXPECT_FALSE(row.hasRange);
        // In ABRZ every coded field has its list, and only coded fields have one.
        EXPECT_EQ(row.valueListKey != nullptr, row.fieldType == kCodedType);
        if (row.valueListKey != nullptr) {
            ++withList;
            ASSERT_EQ(row.valueListKey[0], '#');
            EXPECT_NE(findList(row.valueListKey + 1), nullptr) << row.valueListKey;
        }
        if (row.mandatory) {
            ++mandatory;
        }
    }
    EXPECT_EQ(mandatory, 39);
    // Eleven coded fields, each with its list.
    EXPECT_EQ(withList, 11);
}

TEST(AbrzFieldTable, DeclarationsKeepTheirOwnDisplayNames)
{
    EXPECT_STREQ(findField("unb_3")->displayName, "IK-Nummer der QUARNIS");
    EXPECT_STREQ(findField("unb_6")->displayName, "Fortlaufende Nummer");
    EXPECT_STREQ(findField("uvt_1")->displayName, "Name Unfallversicherungs- Träger / Empfänger");
    // Dates carried as plain text: their format is a rule check's business.
    EXPECT_EQ(findField("uvt_4")->fieldType, kTextType);
    EXPECT_FALSE(findField("uvt_4")->mandatory);
    EXPECT_EQ(findField("ufb_7")->fieldType, kTextType);
}

TEST(AbrzValueLists, NamesKeysAndEntries)
{
    int classifications = 0;
    for (int i = 0; i < kValueListCount; ++i) {
        const ValueListRow& list = kValueListTable[i];
        SCOPED_TRACE(list.name);
        if (i > 0) {
            EXPECT_LT(std::strcmp(kValueListTable[i - 1].name, list.name), 0);
        }
        bool bare = std::strcmp(list.name, "LAENDERKENNZEICHEN_AB_2019") == 0 || std::strcmp(list.name, "M_W_D_X") == 0;
        EXPECT_EQ(list.bareCodes, bare);
        EXPECT_FALSE(list.numericCodes);
        // Both keys of an entry must be unique within its list, or one
        // registration would hide another.
        std::set<std::string> codes;
        std::set<std::string> texts;
        for (int e = 0; e < list.entryCount; ++e) {
            EXPECT_TRUE(codes.insert(list.entries[e].code).second) << list.entries[e].code;
            EXPECT_TRUE(texts.insert(list.entries[e].text).second) << list.entries[e].text;
        }
        classifications += 1 + list.entryCount;
    }
    EXPECT_EQ(classifications, 208);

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

TEST(AbrzValueLists, CountryList)
{
    const ValueListRow* countries = findList("LAENDERKENNZEICHEN_AB_2019");
    ASSERT_NE(countries, nullptr);
    ASSERT_EQ(countries->entryCount, 184);
    EXPECT_EQ(countries->entries, kCountryCodes);
    EXPECT_STREQ(kCountryCodes[0].code, "AF");
    EXPECT_STREQ(kCountryCodes[0].text, "Afghanistan");
    EXPECT_STREQ(kCountryCodes[1].code, "EG");
    EXPECT_STREQ(kCountryCodes[1].text, "\xC4gypten");
    // Where the two halves of the list meet.
    EXPECT_STREQ(kCountryCodes[91].code, "LB");
    EXPECT_STREQ(kCountryCodes[92].code, "LR");
    EXPECT_STREQ(kCountryCodes[16].text, "Belarus (Wei\xDFrussland)");
    EXPECT_STREQ(kCountryCodes[183].code, "unb");
    EXPECT_STREQ(kCountryCodes[183].text, "Unbekannt");

    std::set<std::string> codes;
    for (int i = 0; i < kCountryCodeCount - 1; ++i) {
        std::string code = kCountryCodes[i].code;
        EXPECT_TRUE(code.size() == 2 && std::isupper(static_cast<unsigned char>(code[0])) &&
                    std::isupper(static_cast<unsigned char>(code[1])))
            << code;
        codes.insert(code);
    }
    EXPECT_EQ(codes.count("DE"), 1u);
    EXPECT_EQ(codes.count("de"), 0u);
    EXPECT_EQ(codes.count("UNB"), 0u);
}

TEST(AbrzProblemTable, IdsAreUniqueAndInFactoryOrder)
{
    std::set<std::string> ids;
    for (const ProblemRow& row : kProblemTable) {
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
    }
    // Rule ids first, grouped by owning class in byte order, by id within a
    // class; then the field ids in byte order.
    for (int i = 0; i < kProblemCount; ++i) {
        const ProblemRow& row = kProblemTable[i];
        SCOPED_TRACE(row.id);
        EXPECT_EQ(isFieldProblem(row), i >= kRuleProblemCount);
        if (i == 0 || i == kRuleProblemCount) {
            continue;
        }
        const ProblemRow& before = kProblemTable[i - 1];
        int topicOrder = std::strcmp(before.referenceTopic, row.referenceTopic);
        if (isFieldProblem(row)) {
            EXPECT_LT(std::strcmp(before.id, row.id), 0);
        } else {
            EXPECT_LE(topicOrder, 0);
            if (topicOrder == 0) {
                EXPECT_LT(std::strcmp(before.id, row.id), 0);
            }
        }
    }
}

TEST(AbrzProblemTable, EveryFieldHasItsFieldProblem)
{
    int fieldProblems = 0;
    for (const ProblemRow& row : kProblemTable) {
        if (!isFieldProblem(row)) {
            EXPECT_EQ(row.fieldLength, -1) << row.id;
            EXPECT_EQ(row.fieldDisplayName, nullptr) << row.id;
            EXPECT_EQ(row.fieldMask, nullptr) << row.id;
            EXPECT_EQ(row.valueSpace, nullptr) << row.id;
            continue;
        }
        ++fieldProblems;
        const FieldRow* field = findField(row.id);
        ASSERT_NE(field, nullptr) << row.id;
    }
    EXPECT_EQ(fieldProblems, kFieldCount);

    for (const FieldRow& field : kFieldTable) {
        if (isHelperMember(field)) {
            continue;
        }
        SCOPED_TRACE(field.name);
        const ProblemRow* problem = findProblem(field.name);
        ASSERT_NE(problem, nullptr);
        ASSERT_TRUE(isFieldProblem(*problem));
        EXPECT_EQ(problem->weight, 9);
        EXPECT_STREQ(problem->referenceTopic, "Merkmalpruefung");
        EXPECT_EQ(problem->fieldType, field.fieldType);
        EXPECT_EQ(str(problem->fieldMask), str(field.mask));
        EXPECT_EQ(problem->fieldLength, field.maxLength);
        EXPECT_EQ(problem->valueSpace != nullptr, field.fieldType == kCodedType);
        if (std::strcmp(field.name, "unb_6") == 0) {
            // The problem's display name is longer than the declaration's;
            // the report shows the declaration's.
            EXPECT_STREQ(problem->fieldDisplayName, "Fortlaufende Nummer des Berichts");
        } else {
            EXPECT_EQ(str(problem->fieldDisplayName), str(field.displayName));
        }
    }
}

TEST(AbrzProblemTable, MessageTextsFollowTheGrammar)
{
    const std::set<std::string> critical = {
        "ALL03_unb_9",   "ALL15_unb_9",   "ALL15_unh_2_1", "ALL15_unh_2_2", "ALL15_unh_2_3",
        "ALL15_unh_2_4", "ALL15_unh_2_5", "ALL15_unh_2_6", "ALL15_unh_2_7", "ALL15_unh_2_8",
        "ALL15_unh_2_9", "unb_9",         "unh_2"};
    for (const ProblemRow& row : kProblemTable) {
        SCOPED_TRACE(row.id);
        std::string id = row.id;
        std::string code;
        if (isFieldProblem(row)) {
            for (char c : id) {
                code += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
        } else {
            code = id.substr(0, id.find('_'));
        }
        const FieldRow* field = isFieldProblem(row) ? findField(id) : nullptr;
        bool country = field != nullptr && str(field->valueListKey) == "#LAENDERKENNZEICHEN_AB_2019";
        std::string marks = code + "#2" + (critical.count(id) ? "#K" : "") + (country ? "#KFZ" : "") + " ";
        std::string text = row.shortText;
        EXPECT_EQ(text.substr(0, marks.size()), marks);
        EXPECT_GT(text.size(), marks.size());
        EXPECT_EQ(row.longText != nullptr, id == "ALL15_unh_2_1");
    }
}

TEST(AbrzProblemTable, RuleIdsOfTheChecksAreCatalogued)
{
    // Every rule id the ABRZ checks write, with the weight the check uses.
    const std::map<std::string, std::pair<int, std::string>> checks = {
        {"ALL03_aba_6", {1, "aba"}},          {"ALL15_aba_6", {1, "aba"}},
        {"ALL26_aba_6", {1, "aba"}},          {"ALL01_dis_3_dis_4", {3, "dis"}},
        {"ALL03_kto_3", {1, "kto"}},          {"ALL15_kto_3", {1, "kto"}},
        {"ALL26_kto_3", {1, "kto"}},          {"ALL15_swh_8", {1, "swh"}},
        {"ALL03_ufb_7", {1, "ufb"}},          {"ALL15_unh_2_1", {1, "unh"}},
        {"ALL15_unh_2_2", {1, "unh"}},        {"ALL15_unh_2_3", {1, "unh"}},
        {"ALL15_unh_2_4", {1, "unh"}},        {"ALL15_unh_2_5", {1, "unh"}},
        {"ALL15_unh_2_6", {1, "unh"}},        {"ALL15_unh_2_7", {1, "unh"}},
        {"ALL15_unh_2_8", {1, "unh"}},        {"ALL15_unh_2_9", {1, "unh"}},
        {"ALL03_unh_3", {1, "unh"}},          {"ALL15_unh_3", {1, "unh"}},
        {"ALL26_unh_3", {1, "unh"}},          {"ALL01_uvt_4", {9, "uvt"}},
        {"ALL03_uvt_2", {1, "uvt"}},          {"ALL03_uvt_4", {1, "uvt"}},
        {"ALL15_uvt_2", {1, "uvt"}},          {"ALL26_uvt_2", {1, "uvt"}},
        {"ALL03_unb_2", {1, "unb"}},          {"ALL03_unb_3", {1, "unb"}},
        {"ALL03_unb_5", {1, "unb"}},          {"ALL03_unb_6", {1, "unb"}},
        {"ALL03_unb_9", {1, "unb"}},          {"ALL15_unb_2", {1, "unb"}},
        {"ALL15_unb_3", {1, "unb"}},          {"ALL15_unb_6", {1, "unb"}},
        {"ALL15_unb_9", {1, "unb"}},          {"ALL26_unb_2", {1, "unb"}},
        {"ALL26_unb_3", {1, "unb"}},          {"ALL50_aba", {1, "abrz"}},
        {"ALL50_abs", {1, "abrz"}},           {"ALL50_kto", {1, "abrz"}},
        {"ALL50_not", {1, "abrz"}},           {"ALL50_rel", {1, "abrz"}},
        {"ALL50_sri", {1, "abrz"}},           {"ALL50_swh", {1, "abrz"}},
        {"ALL50_tab", {1, "abrz"}},           {"ALL50_ufb", {1, "abrz"}},
        {"ALL50_unh", {1, "abrz"}},           {"ALL50_uvt", {1, "abrz"}},
        {"ALL50_vin", {1, "abrz"}},           {"ALL50_kto_sri_2_R1", {1, "abrz"}},
        {"ALL50_kto_sri_2_R2_R3", {1, "abrz"}}, {"ALL01_rel_5_sri_2", {1, "abrz"}},
        {"ALL01_rel_6_sri_2", {1, "abrz"}},   {"ALL01_rel_7_sri_2", {1, "abrz"}},
        {"UVT41_uvt_4_vin_9", {1, "abrz"}},   {"ALL50_abrz", {1, "abrz_file"}},
        {"ALL50_unb", {1, "abrz_file"}},
    };
    ASSERT_EQ(checks.size(), static_cast<size_t>(kRuleProblemCount));
    for (const auto& [id, expected] : checks) {
        SCOPED_TRACE(id);
        const ProblemRow* problem = findProblem(id);
        ASSERT_NE(problem, nullptr);
        EXPECT_FALSE(isFieldProblem(*problem));
        EXPECT_EQ(problem->weight, expected.first);
        EXPECT_EQ(problem->referenceTopic, expected.second);
    }
}

TEST(AbrzProblemTable, ValueSpacesAgreeWithTheLists)
{
    // Country fields show the list's first eleven codes.
    std::string countries;
    for (int i = 0; i < 11; ++i) {
        countries += std::string(kCountryCodes[i].code) + ", ";
    }
    countries.replace(countries.size() - 2, 2, " ...");
    for (const char* id : {"aba_5", "abs_5", "ufb_2", "vin_3", "vin_8"}) {
        EXPECT_EQ(str(findProblem(id)->valueSpace), countries) << id;
    }
    EXPECT_STREQ(findProblem("vin_4")->valueSpace, "m, w, d, x");
    EXPECT_STREQ(findProblem("rel_4")->valueSpace,
                 "'1' - GO\xC4-Nr., '2' - Leit-Nr. (\xC4rzteabkom.), '3' - Sonstige (z.B. Fahrgeld)");
}

TEST(AbrzProblemTable, TextsKeepTheirOwnSpelling)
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

TEST(AbrzStructure, TextAndDeclarations)
{
    std::string dtd = structureText();
    EXPECT_EQ(dtd.size(), 875u);
    EXPECT_EQ(dtd.rfind("<!DOCTYPE abrz_file [<!ELEMENT abrz_file (unb, abrz)>", 0), 0u);
    EXPECT_EQ(dtd.substr(dtd.size() - 32), "<!ELEMENT swi (swi_1?,swi_2?)>]>");

    auto declarations = parseDeclarations(dtd);
    EXPECT_EQ(declarations.size(), 2u + kSegmentCount);
    EXPECT_EQ(declarations["abrz_file"], (std::vector<std::string>{"unb", "abrz"}));

    std::set<std::string> bodySegments;
    for (const std::string& child : declarations["abrz"]) {
        bodySegments.insert(bareName(child));
    }
    std::set<std::string> segmentRows;
    for (const SegmentRow& row : kSegmentTable) {
        if (!row.header) {
            segmentRows.insert(row.name);
        }
    }
    EXPECT_EQ(bodySegments, segmentRows);

    // The leaves of each segment are exactly its fields, and a field without
    // a mark is what the field check treats as mandatory; uvt_4 alone is
    // required by the structure and left to a rule check.
    int leaves = 0;
    for (const SegmentRow& segment : kSegmentTable) {
        SCOPED_TRACE(segment.name);
        ASSERT_EQ(declarations.count(segment.name), 1u);
        std::set<std::string> declared;
        for (const std::string& child : declarations[segment.name]) {
            std::string name = bareName(child);
            declared.insert(name);
            ++leaves;
            const FieldRow* field = findField(name);
            ASSERT_NE(field, nullptr) << name;
            EXPECT_STREQ(field->segment, segment.name);
            EXPECT_NE(child.back(), '*') << name;
            EXPECT_NE(child.back(), '+') << name;
            EXPECT_EQ(field->mandatory, !isOptional(child) && name != "uvt_4") << name;
        }
        std::set<std::string> fields;
        for (const FieldRow& row : kFieldTable) {
            if (!isHelperMember(row) && std::strcmp(row.segment, segment.name) == 0) {
                fields.insert(row.name);
            }
        }
        EXPECT_EQ(declared, fields);
    }
    EXPECT_EQ(leaves, kFieldCount);
}

TEST(AbrzTables, AggregateNamesTheSameTables)
{
    EXPECT_STREQ(kTables.messageType, "ABRZ");
    EXPECT_STREQ(kTables.bodyName, "abrz");
    EXPECT_EQ(kTables.fields, kFieldTable);
    EXPECT_EQ(kTables.fieldCount, kFieldRowCount);
    EXPECT_EQ(kTables.problems, kProblemTable);
    EXPECT_EQ(kTables.problemCount, kProblemCount);
    EXPECT_EQ(kTables.structure.pieces, kStructurePieces);
}

}  // namespace
