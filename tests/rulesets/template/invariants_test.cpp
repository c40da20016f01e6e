// Table invariants of every rule set the library registers, a new one
// included without an edit: every catalogue row used, texts in Latin-1, rows
// in the orders the template documents, field rows and field problems that
// agree, structure pieces that parse and declare exactly the segments and
// fields of the tables; and what every rule-set object answers about itself.
// A key defined twice keeps a rule set from loading (toy_test.cpp).
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pl/context.h>
#include <pl/datarecord.h>
#include <pl/exception.h>
#include <pl/range.h>
#include <pl/value.h>

#include "common/compose.h"
#include "common/declare.h"
#include "common/segments.h"

namespace {

using kavrel::ComposedRuleSet;
using kavrel::RuleCheck;
using kavrel::tables::FieldRow;
using kavrel::tables::isFieldProblem;
using kavrel::tables::isHelperMember;
using kavrel::tables::ProblemRow;

class RegisteredRuleSets : public ::testing::Test {
protected:
    template <class Body>
    void forEach(Body body)
    {
        ASSERT_FALSE(kavrel::registeredRuleSets().empty());
        for (const kavrel::RuleSetDefinition* definition : kavrel::registeredRuleSets()) {
            SCOPED_TRACE(definition->ruleSetName);
            body(*definition, *kavrel::composedRuleSetOf(*definition));
        }
    }
};

// Where a rule set's tables depart from a rule below on purpose: the rule
// set (nullptr: every rule set) and the field.
struct Departure {
    const char* ruleSet;
    const char* field;
};

template <std::size_t N>
bool departs(const Departure (&departures)[N], const kavrel::RuleSetDefinition& d, const char* field)
{
    for (const Departure& departure : departures) {
        if ((departure.ruleSet == nullptr || std::strcmp(departure.ruleSet, d.messageType) == 0) &&
            std::strcmp(departure.field, field) == 0) {
            return true;
        }
    }
    return false;
}

// A field of a segment class that its declaration leaves out: a file cannot
// carry it, and its field check finds it missing.
const Departure kUndeclaredFields[] = {{"KNEB", "uuk_8"}, {"SUEB", "uuk_4"}};
// A field the structure requires and its field check does not: a missing
// uvt_4 is its rule check ALL01_uvt_4's to report, a missing vav_1 of DABE
// the structure check's.
const Departure kRequiredByTheStructureOnly[] = {{nullptr, "uvt_4"}, {"DABE", "vav_1"}};

std::vector<const RuleCheck*> allChecks(const ComposedRuleSet& c)
{
    std::vector<const RuleCheck*> checks;
    for (const auto& rules : c.segmentRules) {
        for (const RuleCheck& check : rules.checks) {
            checks.push_back(&check);
        }
    }
    for (const RuleCheck& check : c.bodyChecks) {
        checks.push_back(&check);
    }
    for (const RuleCheck& check : c.rootChecks) {
        checks.push_back(&check);
    }
    return checks;
}

const FieldRow* fieldNamed(const ComposedRuleSet& c, const char* name)
{
    for (const FieldRow& row : c.fields) {
        if (!isHelperMember(row) && std::strcmp(row.name, name) == 0) {
            return &row;
        }
    }
    return nullptr;
}

std::string str(const char* text) { return text != nullptr ? text : "<none>"; }

std::string structureText(const kavrel::tables::StructureDescription& structure)
{
    std::string text;
    for (int i = 0; i < structure.pieceCount; ++i) {
        text += structure.pieces[i];
    }
    return text;
}

// Every rule id is some check's, every field id some field's, every list
// some field's or condition's; and the other way round.
TEST_F(RegisteredRuleSets, EveryCatalogueRowIsUsed)
{
    forEach([](const kavrel::RuleSetDefinition&, const ComposedRuleSet& c) {
        std::set<std::string> checks, fields, listKeys;
        for (const RuleCheck* check : allChecks(c)) {
            checks.insert(check->id);
        }
        for (const auto& row : c.fields) {
            if (!isHelperMember(row)) {
                fields.insert(row.name);
            }
            if (row.valueListKey != nullptr) {
                listKeys.insert(row.valueListKey);
            }
        }
        std::set<std::string> ruleIds, fieldIds;
        for (const auto& row : c.problems) {
            (isFieldProblem(row) ? fieldIds : ruleIds).insert(row.id);
            EXPECT_EQ(1u, (isFieldProblem(row) ? fields : checks).count(row.id)) << row.id << " unused";
        }
        EXPECT_EQ(checks, ruleIds);
        EXPECT_EQ(fields, fieldIds);
        for (const auto& list : c.valueLists) {
            bool used = listKeys.count(std::string("#") + list.name) > 0;
            for (const char* key : c.valueKeys) {
                used = used || std::string(key).rfind(std::string("#") + list.name + ".", 0) == 0;
            }
            EXPECT_TRUE(used) << list.name << " unused";
        }
    });
}

// A rule id's catalogue row names the topic that owns its check: the
// segment, the body or the root.
TEST_F(RegisteredRuleSets, RuleIdsNameTheOwnerOfTheirCheck)
{
    forEach([](const kavrel::RuleSetDefinition&, const ComposedRuleSet& c) {
        std::map<std::string, std::string> topics;
        for (const ProblemRow& row : c.problems) {
            topics[row.id] = row.referenceTopic;
        }
        for (const auto& rules : c.segmentRules) {
            for (const RuleCheck& check : rules.checks) {
                EXPECT_EQ(rules.segment, topics[check.id]) << check.id;
            }
        }
        for (const RuleCheck& check : c.bodyChecks) {
            EXPECT_EQ(c.bodyTopic, topics[check.id]) << check.id;
        }
        for (const RuleCheck& check : c.rootChecks) {
            EXPECT_EQ(c.rootTopic, topics[check.id]) << check.id;
        }
    });
}

// Printable Latin-1: no control characters but the line feed (a value space
// may break its lines, as VERB's adb_1 does), no C1 range, and no byte pair
// that reads as UTF-8 (a literal that escaped the conversion). No text
// starts or ends with a blank: one that does lost or gained it on its way
// into the table.
void expectLatin1(const char* text, const std::string& where)
{
    if (text == nullptr) {
        return;
    }
    const std::string bytes(text);
    if (!bytes.empty()) {
        EXPECT_NE(' ', bytes.front()) << where << ": \"" << bytes << "\"";
        EXPECT_NE(' ', bytes.back()) << where << ": \"" << bytes << "\"";
    }
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        // VEEB's ALL50_veeb message carries the Windows-1252 dash 0x96 as
        // the system writes it.
        if (b == 0x96 && where == "ALL50_veeb") {
            continue;
        }
        EXPECT_FALSE((b < 0x20 && b != '\n') || (b >= 0x7F && b < 0xA0))
            << where << ": byte " << int(b) << " at " << i;
        if ((b == 0xC2 || b == 0xC3) && i + 1 < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[i + 1]);
            EXPECT_FALSE(next >= 0x80 && next < 0xC0) << where << ": UTF-8 at " << i;
        }
    }
}

TEST_F(RegisteredRuleSets, TextsAreLatin1)
{
    EXPECT_EQ(1u, std::strlen("ä"));
    forEach([](const kavrel::RuleSetDefinition&, const ComposedRuleSet& c) {
        for (const auto& row : c.segments) {
            ASSERT_NE(nullptr, row.name);
            ASSERT_NE(nullptr, row.displayName) << row.name;
            expectLatin1(row.displayName, row.name);
        }
        for (const auto& row : c.fields) {
            ASSERT_NE(nullptr, row.name);
            ASSERT_NE(nullptr, row.displayName) << row.name;
            expectLatin1(row.displayName, row.name);
        }
        for (const auto& row : c.problems) {
            ASSERT_NE(nullptr, row.shortText) << row.id;
            ASSERT_NE(nullptr, row.referenceTopic) << row.id;
            for (const char* text : {row.shortText, row.longText, row.fieldDisplayName, row.valueSpace,
                                     row.correctionInfo, row.referenceTopic}) {
                expectLatin1(text, row.id);
            }
        }
        for (const auto& list : c.valueLists) {
            ASSERT_GT(list.entryCount, 0) << list.name;
            for (int e = 0; e < list.entryCount; ++e) {
                ASSERT_NE(nullptr, list.entries[e].code) << list.name;
                ASSERT_NE(nullptr, list.entries[e].text) << list.name;
                expectLatin1(list.entries[e].code, list.name);
                expectLatin1(list.entries[e].text, list.name);
            }
        }
        for (int i = 0; i < c.tables.structure.pieceCount; ++i) {
            expectLatin1(c.tables.structure.pieces[i], "structure");
        }
    });
}

// The orders tables.h documents, in which the rule-set object registers,
// declares and searches: segments in byte order with the header last;
// members grouped by segment in that order, in byte order within a
// segment, which for a body that sorts before "unb" is also the byte order
// of the type paths the field checks are registered under; lists in byte
// order; rule ids by reference topic and id, then the field ids by id.
TEST_F(RegisteredRuleSets, RowsStandInTheDocumentedOrders)
{
    forEach([](const kavrel::RuleSetDefinition&, const ComposedRuleSet& c) {
        ASSERT_FALSE(c.segments.empty());
        EXPECT_STREQ("unb", c.segments.back().name);
        for (std::size_t i = 0; i < c.segments.size(); ++i) {
            EXPECT_EQ(i + 1 == c.segments.size(), c.segments[i].header) << c.segments[i].name;
            if (i + 2 < c.segments.size()) {
                EXPECT_LT(std::strcmp(c.segments[i].name, c.segments[i + 1].name), 0) << c.segments[i].name;
            }
        }
        std::size_t segment = 0;
        for (std::size_t i = 0; i < c.fields.size(); ++i) {
            const FieldRow& row = c.fields[i];
            while (segment < c.segments.size() && std::strcmp(row.segment, c.segments[segment].name) != 0) {
                ++segment;
            }
            ASSERT_LT(segment, c.segments.size()) << row.segment << "." << row.name << " out of segment order";
            if (i > 0 && std::strcmp(c.fields[i - 1].segment, row.segment) == 0) {
                EXPECT_LT(std::strcmp(c.fields[i - 1].name, row.name), 0) << row.name;
            }
        }
        for (std::size_t i = 1; i < c.valueLists.size(); ++i) {
            EXPECT_LT(std::strcmp(c.valueLists[i - 1].name, c.valueLists[i].name), 0) << c.valueLists[i].name;
        }
        for (std::size_t i = 1; i < c.problems.size(); ++i) {
            const ProblemRow& before = c.problems[i - 1];
            const ProblemRow& row = c.problems[i];
            if (isFieldProblem(before) != isFieldProblem(row)) {
                EXPECT_FALSE(isFieldProblem(before)) << row.id << " among the field ids";
            } else if (!isFieldProblem(row) && std::strcmp(before.referenceTopic, row.referenceTopic) != 0) {
                EXPECT_LT(std::strcmp(before.referenceTopic, row.referenceTopic), 0) << row.id;
            } else {
                EXPECT_LT(std::strcmp(before.id, row.id), 0) << row.id;
            }
        }
    });
}

// Masks and value tests follow the field type; a helper member is its
// kind's member and nothing else.
TEST_F(RegisteredRuleSets, FieldRowsFollowTheirType)
{
    using namespace kavrel::tables;
    const std::map<int, std::string> helperNames = {
        {kIkNummerHelper, "ik_nummer"}, {kDatumTyp1Helper, "datumtyp1"},
        {kUhrzeitHelper, "uhrzeit"},    {kBlutdruckHelper, "blutdruck"},
    };
    forEach([&](const kavrel::RuleSetDefinition&, const ComposedRuleSet& c) {
        for (const FieldRow& row : c.fields) {
            SCOPED_TRACE(std::string(row.segment) + "." + row.name);
            if (isHelperMember(row)) {
                ASSERT_EQ(1u, helperNames.count(row.helper));
                EXPECT_EQ(helperNames.at(row.helper), row.name);
                EXPECT_STREQ(row.name, row.displayName);
                EXPECT_EQ(nullptr, row.mask);
                EXPECT_EQ(nullptr, row.valueListKey);
                continue;
            }
            EXPECT_EQ(kNoHelper, row.helper);
            EXPECT_GT(row.maxLength, 0);
            if (row.fieldType == kDateType) {
                EXPECT_EQ(str(kDateMask), str(row.mask));
            } else if (row.fieldType == kDecimalType) {
                EXPECT_NE(nullptr, row.mask);
            } else {
                EXPECT_EQ(nullptr, row.mask);
            }
            EXPECT_EQ(row.fieldType == kCodedType, row.valueListKey != nullptr);
        }
    });
}

// The value space that country fields show: the list's first eleven codes.
std::string countryValueSpace()
{
    std::string codes;
    for (int i = 0; i < 11; ++i) {
        codes += std::string(kavrel::common::kCountryList.entries[i].code) + ", ";
    }
    return codes.substr(0, codes.size() - 2) + " ...";
}

// A field id's row repeats what its field row declares, which the report
// shows: type, length, mask and display name. Only unb_6's catalogue row
// names the field otherwise ("Fortlaufende Nummer des Berichts"). Its value
// space is given for a list or an interval, its text marks a country code
// "#KFZ"; rule ids carry no field columns.
TEST_F(RegisteredRuleSets, FieldProblemsAgreeWithTheirFields)
{
    using namespace kavrel::tables;
    forEach([](const kavrel::RuleSetDefinition&, const ComposedRuleSet& c) {
        for (const ProblemRow& row : c.problems) {
            SCOPED_TRACE(row.id);
            if (!isFieldProblem(row)) {
                EXPECT_TRUE(row.weight == 1 || row.weight == 3 || row.weight == 9) << row.weight;
                EXPECT_EQ(-1, row.fieldLength);
                EXPECT_EQ(nullptr, row.fieldDisplayName);
                EXPECT_EQ(nullptr, row.fieldMask);
                EXPECT_EQ(nullptr, row.valueSpace);
                continue;
            }
            const FieldRow* field = fieldNamed(c, row.id);
            ASSERT_NE(nullptr, field);
            EXPECT_EQ(9, row.weight);
            EXPECT_STREQ(kFieldProblemTopic, row.referenceTopic);
            EXPECT_EQ(field->fieldType, row.fieldType);
            EXPECT_EQ(field->maxLength, row.fieldLength);
            EXPECT_EQ(str(field->mask), str(row.fieldMask));
            if (std::strcmp(row.id, "unb_6") == 0) {
                EXPECT_STREQ("Fortlaufende Nummer des Berichts", row.fieldDisplayName);
            } else {
                EXPECT_STREQ(field->displayName, row.fieldDisplayName);
            }
            EXPECT_EQ(field->valueListKey != nullptr || field->hasRange, row.valueSpace != nullptr);
            const bool country = str(field->valueListKey) == "#LAENDERKENNZEICHEN_AB_2019";
            EXPECT_EQ(country, std::strstr(row.shortText, "#KFZ ") != nullptr);
            if (country) {
                EXPECT_EQ(countryValueSpace(), str(row.valueSpace));
            }
        }
    });
}

// A message starts with its error code (the field's name for a field id,
// the rule family for a rule id), "#" and the error level.
TEST_F(RegisteredRuleSets, MessagesStartWithCodeAndLevel)
{
    forEach([](const kavrel::RuleSetDefinition&, const ComposedRuleSet& c) {
        for (const ProblemRow& row : c.problems) {
            const std::string id = row.id;
            const std::string code = isFieldProblem(row) ? id : id.substr(0, id.find('_'));
            const std::string text = row.shortText;
            ASSERT_GT(text.size(), code.size() + 2) << id;
            for (std::size_t i = 0; i < code.size(); ++i) {
                EXPECT_EQ(std::toupper(static_cast<unsigned char>(code[i])),
                          std::toupper(static_cast<unsigned char>(text[i])))
                    << id << ": " << text;
            }
            EXPECT_EQ('#', text[code.size()]) << id << ": " << text;
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(text[code.size() + 1]))) << id << ": " << text;
        }
    });
}

// Both keys of an entry are unique within its list, or one registration
// would hide another.
TEST_F(RegisteredRuleSets, ValueListEntriesAreUnique)
{
    forEach([](const kavrel::RuleSetDefinition&, const ComposedRuleSet& c) {
        for (const auto& list : c.valueLists) {
            std::set<std::string> codes, texts;
            for (int e = 0; e < list.entryCount; ++e) {
                EXPECT_TRUE(codes.insert(list.entries[e].code).second) << list.name << " " << list.entries[e].code;
                EXPECT_TRUE(texts.insert(list.entries[e].text).second) << list.name << " " << list.entries[e].text;
            }
        }
    });
}

// Every list the rule-set object registers holds its entries in their order.
// An entry is found by its code, quoted ("#N_J.'1'") or bare ("#M_W_D_X.m")
// as its list says, never the other way, and by its quoted text; a list of
// number codes compares a text with its entries as a number. A list's own
// name is no entry's key.
TEST_F(RegisteredRuleSets, ValueListKeysAreQuotedOrBareByTheirList)
{
    forEach([](const kavrel::RuleSetDefinition& d, const ComposedRuleSet& c) {
        kavrel::RuleSet ruleSet(d);
        auto classification = [](pl::Value* value) { return dynamic_cast<pl::Classification*>(value); };
        for (const auto& list : c.valueLists) {
            SCOPED_TRACE(list.name);
            const std::string name = std::string("#") + list.name;
            pl::Classification* root = classification(ruleSet.getClassificationByCode(name.c_str()));
            ASSERT_NE(nullptr, root);
            ASSERT_EQ(list.entryCount, root->getNumOfClassifications());
            EXPECT_FALSE(ruleSet.getClassificationByValue(name.c_str())->isValid());
            for (int e = 0; e < list.entryCount; ++e) {
                const kavrel::tables::ValueListEntry& entry = list.entries[e];
                SCOPED_TRACE(entry.code);
                pl::Classification* held = root->getClassification(e);
                EXPECT_STREQ(entry.code, held->getCode()->asString());
                EXPECT_STREQ(entry.text, held->getValue());
                const std::string bare = name + "." + entry.code;
                const std::string quoted = name + ".'" + entry.code + "'";
                const std::string& own = list.bareCodes ? bare : quoted;
                const std::string& other = list.bareCodes ? quoted : bare;
                auto isEntry = [&](pl::Value* found) {
                    pl::Classification* keyed = classification(found);
                    return keyed != nullptr && std::strcmp(entry.code, keyed->getCode()->asString()) == 0 &&
                           std::strcmp(entry.text, keyed->getValue()) == 0;
                };
                EXPECT_TRUE(isEntry(ruleSet.getClassificationByCode(own.c_str())));
                EXPECT_FALSE(ruleSet.getClassificationByCode(other.c_str())->isValid());
                const std::string byText = name + ".'" + entry.text + "'";
                EXPECT_TRUE(isEntry(ruleSet.getClassificationByValue(byText.c_str())));
                pl::StringValue code(entry.code);
                EXPECT_TRUE(root->contains(&code));
                if (list.numericCodes) {
                    pl::StringValue text(entry.text);
                    EXPECT_TRUE(code.eq(held));
                    EXPECT_FALSE(text.eq(held));
                }
            }
        }
    });
}

// DOCTYPE head, one declaration per element with children, end; the root
// holds unb and the body, the body every body segment, each segment its
// fields, a field without mark exactly when its field check requires it.
TEST_F(RegisteredRuleSets, StructurePiecesParseAndMatchTheTables)
{
    forEach([](const kavrel::RuleSetDefinition& d, const ComposedRuleSet& c) {
        const auto& structure = c.tables.structure;
        ASSERT_GE(structure.pieceCount, 3);
        const std::string root = std::string(d.bodyName) + "_file";
        EXPECT_EQ("<!DOCTYPE " + root + " [", structure.pieces[0]);
        EXPECT_EQ("]>", std::string(structure.pieces[structure.pieceCount - 1]));
        // A declaration may span several pieces: the text between head and
        // end is a row of whole declarations.
        std::string text;
        for (int i = 1; i + 1 < structure.pieceCount; ++i) {
            text += structure.pieces[i];
        }
        EXPECT_EQ(std::string::npos, text.find('\n'));
        std::map<std::string, std::vector<std::string>> declared;
        for (std::size_t at = 0; at < text.size();) {
            ASSERT_EQ(0u, text.compare(at, 10, "<!ELEMENT ")) << text.substr(at);
            const std::size_t open = text.find(" (", at + 10);
            const std::size_t end = text.find(")>", at);
            ASSERT_NE(std::string::npos, end) << text.substr(at);
            ASSERT_LT(open, end) << text.substr(at);
            const std::string name = text.substr(at + 10, open - at - 10);
            EXPECT_EQ(0u, declared.count(name)) << name << " declared twice";
            std::vector<std::string>& children = declared[name];
            std::string child;
            for (std::size_t p = open + 2; p <= end; ++p) {
                if (p == end || text[p] == ',') {
                    children.push_back(child);
                    child.clear();
                } else if (text[p] != ' ') {
                    child += text[p];
                }
            }
            at = end + 2;
        }
        auto bare = [](const std::string& child) {
            return std::strchr("?*+", child.back()) != nullptr ? child.substr(0, child.size() - 1) : child;
        };
        auto names = [&](const std::string& element) {
            std::set<std::string> result;
            for (const std::string& child : declared[element]) {
                result.insert(bare(child));
            }
            return result;
        };
        EXPECT_EQ((std::set<std::string>{"unb", d.bodyName}), names(root));
        std::set<std::string> bodySegments;
        for (const auto& segment : c.segments) {
            SCOPED_TRACE(segment.name);
            ASSERT_EQ(1u, declared.count(segment.name));
            if (!segment.header) {
                bodySegments.insert(segment.name);
            }
            std::map<std::string, std::string> children;
            for (const std::string& child : declared[segment.name]) {
                children[bare(child)] = child;
            }
            for (const FieldRow& row : c.fields) {
                if (std::strcmp(row.segment, segment.name) != 0 || isHelperMember(row)) {
                    continue;
                }
                auto child = children.find(row.name);
                if (child == children.end()) {
                    EXPECT_TRUE(departs(kUndeclaredFields, d, row.name)) << row.name << " undeclared";
                    continue;
                }
                const char mark = child->second.back();
                EXPECT_NE('*', mark) << row.name;
                EXPECT_NE('+', mark) << row.name;
                EXPECT_EQ(row.mandatory || departs(kRequiredByTheStructureOnly, d, row.name), mark != '?')
                    << row.name;
                children.erase(child);
            }
            for (const auto& child : children) {
                ADD_FAILURE() << segment.name << "." << child.first << " is no field";
            }
        }
        EXPECT_EQ(bodySegments, names(d.bodyName));
        EXPECT_EQ(declared.size(), c.segments.size() + 2);
    });
}

// The rule-set object answers its name, runtime version 1.0, a build stamp of
// the form YYYYMMDD_hhmmss and, through "strukturbeschreibung" (no other
// function name, no other flow than the standard one), the text of its
// structure pieces; every field has its field check procedure, found from
// its type path and from an instance path, and only its own fields have one.
TEST_F(RegisteredRuleSets, EveryRuleSetObjectAnswersItsFrame)
{
    std::set<std::pair<std::string, std::string>> everyBodyField;
    forEach([&](const kavrel::RuleSetDefinition&, const ComposedRuleSet& c) {
        for (const FieldRow& row : c.fields) {
            if (!isHelperMember(row) && std::strcmp(row.segment, "unb") != 0) {
                everyBodyField.insert({row.segment, row.name});
            }
        }
    });
    forEach([&](const kavrel::RuleSetDefinition& d, const ComposedRuleSet& c) {
        kavrel::RuleSet ruleSet(d);
        EXPECT_EQ(std::string(d.messageType) + "_" + KAVREL_VERSION_TEXT, ruleSet.getRuleSetName());
        EXPECT_EQ(1.0, ruleSet.getRuntimeVersion());
        const std::string stamp = ruleSet.getBuildStamp();
        ASSERT_EQ(15u, stamp.size());
        for (std::size_t i = 0; i < stamp.size(); ++i) {
            EXPECT_TRUE(i == 8 ? stamp[i] == '_' : std::isdigit(static_cast<unsigned char>(stamp[i]))) << stamp;
        }

        pl::SimpleDataRecord record;
        pl::PlausiContext context(&record);
        std::unique_ptr<pl::Value> description(ruleSet.performFunction("strukturbeschreibung", &context));
        const std::string text = description->asString();
        EXPECT_EQ(structureText(c.tables.structure), text);
        const std::string root = std::string(d.bodyName) + "_file";
        EXPECT_EQ(0u, text.find("<!DOCTYPE " + root + " [<!ELEMENT " + root + " (unb, " + d.bodyName + ")>"));
        EXPECT_EQ(text.size() - 4, text.rfind(")>]>"));
        pl::RuntimeContext run(&context, &ruleSet);
        const struct {
            const char* name;
            int type;
            const char* message;
        } rejected[] = {
            {nullptr, pl::EXCEPTION_INVALID_ARGUMENT, "Kein Funktionsname angegeben."},
            {"Strukturbeschreibung", pl::EXCEPTION_UNKNOWN_PROCEDURE, "Strukturbeschreibung"},
            {"strukturbeschreibung ", pl::EXCEPTION_UNKNOWN_PROCEDURE, "strukturbeschreibung "},
            {"", pl::EXCEPTION_UNKNOWN_PROCEDURE, ""},
            {"StandardAblauf", pl::EXCEPTION_UNKNOWN_PROCEDURE, "StandardAblauf"},
            // a shared condition is no function of the rule set
            {"rel_5_leer", pl::EXCEPTION_UNKNOWN_PROCEDURE, "rel_5_leer"},
        };
        for (const auto& r : rejected) {
            for (const bool performed : {false, true}) {
                try {
                    if (performed) {
                        delete ruleSet.performFunction(r.name, &context);
                    } else {
                        ruleSet.evaluateFunction(&run, r.name);
                    }
                    ADD_FAILURE() << "function accepted: " << str(r.name);
                } catch (const pl::PlausiException& e) {
                    EXPECT_EQ(r.type, e.getType());
                    EXPECT_STREQ(r.message, e.getMessage());
                }
            }
        }
        for (const char* flow : {"standardablauf", "StandardAblauf ", ""}) {
            try {
                ruleSet.performRules(&run, flow);
                ADD_FAILURE() << "flow accepted: " << flow;
            } catch (const pl::PlausiException& e) {
                EXPECT_EQ(pl::EXCEPTION_UNKNOWN_PROCEDURE, e.getType());
                EXPECT_STREQ(flow, e.getMessage());
            }
        }

        for (const FieldRow& row : c.fields) {
            if (isHelperMember(row)) {
                continue;
            }
            const bool header = std::strcmp(row.segment, "unb") == 0;
            const std::string typePath =
                (header ? std::string() : std::string(d.bodyName) + ".") + row.segment + "." + row.name;
            const std::string instancePath = (header ? std::string() : std::string(d.bodyName) + "[0].") +
                                             row.segment + "[0]." + row.name;
            for (const std::string& path : {typePath, instancePath}) {
                EXPECT_NO_THROW(ruleSet.performFieldCheck(path.c_str(), &context)) << path;
            }
        }
        // A field of another rule set's segment that this one lacks, and a
        // header field below the body, have no field check.
        std::set<std::pair<std::string, std::string>> own;
        for (const FieldRow& row : c.fields) {
            own.insert({row.segment, row.name});
        }
        for (const auto& field : everyBodyField) {
            if (own.count(field) == 0) {
                const std::string path =
                    std::string(d.bodyName) + "[0]." + field.first + "[0]." + field.second;
                EXPECT_THROW(ruleSet.performFieldCheck(path.c_str(), &context), pl::PlausiException) << path;
            }
        }
        const std::string headerInBody = std::string(d.bodyName) + "[0].unb[0].unb_9";
        EXPECT_THROW(ruleSet.performFieldCheck(headerInBody.c_str(), &context), pl::PlausiException);
    });
}

}  // namespace
