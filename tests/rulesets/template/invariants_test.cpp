// Table invariants of every rule set the library registers: ids unique,
// every catalogue row used, texts in Latin-1, structure pieces that parse
// and declare exactly the segments and fields of the tables.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/compose.h"

namespace {

using kavrel::ComposedRuleSet;
using kavrel::RuleCheck;
using kavrel::tables::isFieldProblem;
using kavrel::tables::isHelperMember;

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

TEST_F(RegisteredRuleSets, IdsAreUnique)
{
    forEach([](const kavrel::RuleSetDefinition&, const ComposedRuleSet& c) {
        std::set<std::string> ids, segments, fields, lists, checks;
        for (const auto& row : c.problems) {
            EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        }
        for (const auto& row : c.segments) {
            EXPECT_TRUE(segments.insert(row.name).second) << row.name;
        }
        for (const auto& row : c.fields) {
            EXPECT_TRUE(fields.insert(std::string(row.segment) + "." + row.name).second) << row.name;
        }
        for (const auto& row : c.valueLists) {
            EXPECT_TRUE(lists.insert(row.name).second) << row.name;
        }
        for (const RuleCheck* check : allChecks(c)) {
            EXPECT_TRUE(checks.insert(check->id).second) << check->id;
        }
    });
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

// Printable Latin-1: no control characters, no C1 range, and no byte pair
// that reads as UTF-8 (a literal that escaped the conversion).
void expectLatin1(const char* text, const std::string& where)
{
    if (text == nullptr) {
        return;
    }
    const std::string bytes(text);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        EXPECT_FALSE(b < 0x20 || (b >= 0x7F && b < 0xA0)) << where << ": byte " << int(b) << " at " << i;
        if ((b == 0xC2 || b == 0xC3) && i + 1 < bytes.size()) {
            const auto next = static_cast<unsigned char>(bytes[i + 1]);
            EXPECT_FALSE(next >= 0x80 && next < 0xC0) << where << ": UTF-8 at " << i;
        }
    }
}

TEST_F(RegisteredRuleSets, TextsAreLatin1)
{
    forEach([](const kavrel::RuleSetDefinition&, const ComposedRuleSet& c) {
        for (const auto& row : c.segments) {
            expectLatin1(row.displayName, row.name);
        }
        for (const auto& row : c.fields) {
            expectLatin1(row.displayName, row.name);
        }
        for (const auto& row : c.problems) {
            for (const char* text : {row.shortText, row.longText, row.fieldDisplayName, row.valueSpace,
                                     row.correctionInfo, row.referenceTopic}) {
                expectLatin1(text, row.id);
            }
        }
        for (const auto& list : c.valueLists) {
            for (int e = 0; e < list.entryCount; ++e) {
                expectLatin1(list.entries[e].code, list.name);
                expectLatin1(list.entries[e].text, list.name);
            }
        }
        for (int i = 0; i < c.tables.structure.pieceCount; ++i) {
            expectLatin1(c.tables.structure.pieces[i], "structure");
        }
    });
}

// DOCTYPE head, one declaration per element with children, end; the root
// holds unb and the body, the body every body segment, each segment exactly
// its fields.
TEST_F(RegisteredRuleSets, StructurePiecesParseAndMatchTheTables)
{
    forEach([](const kavrel::RuleSetDefinition& d, const ComposedRuleSet& c) {
        const auto& structure = c.tables.structure;
        ASSERT_GE(structure.pieceCount, 3);
        const std::string root = std::string(d.bodyName) + "_file";
        EXPECT_EQ("<!DOCTYPE " + root + " [", structure.pieces[0]);
        EXPECT_EQ("]>", std::string(structure.pieces[structure.pieceCount - 1]));
        std::set<std::string> declared;
        for (int i = 1; i + 1 < structure.pieceCount; ++i) {
            const std::string piece = structure.pieces[i];
            ASSERT_EQ(0u, piece.rfind("<!ELEMENT ", 0)) << piece;
            ASSERT_EQ(")>", piece.substr(piece.size() - 2)) << piece;
            const std::string name = piece.substr(10, piece.find(' ', 10) - 10);
            EXPECT_TRUE(declared.insert(name).second) << name << " declared twice";
        }
        auto children = [&](const std::string& element) {
            std::set<std::string> names;
            for (const std::string& child : kavrel::declaredChildren(structure, element.c_str())) {
                names.insert(child);
            }
            return names;
        };
        EXPECT_EQ((std::set<std::string>{"unb", d.bodyName}), children(root));
        std::set<std::string> bodySegments;
        for (const auto& segment : c.segments) {
            EXPECT_EQ(1u, declared.count(segment.name)) << segment.name;
            if (!segment.header) {
                bodySegments.insert(segment.name);
            }
            std::set<std::string> fields;
            for (const auto& row : c.fields) {
                if (std::string(row.segment) == segment.name && !isHelperMember(row)) {
                    fields.insert(row.name);
                }
            }
            EXPECT_EQ(fields, children(segment.name)) << segment.name;
        }
        EXPECT_EQ(bodySegments, children(d.bodyName));
        EXPECT_EQ(declared.size(), c.segments.size() + 2);
    });
}

}  // namespace
