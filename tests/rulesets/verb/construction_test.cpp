// What the VERB rule set answers once constructed: name, build stamp,
// structure description, value lists and the field check registrations.
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <pl/exception.h>
#include <pl/range.h>
#include <pl/value.h>

#include "verb/tables.h"
#include "verb/verb.h"
#include "verb_support.h"

namespace {

using verbtest::RecordRun;

TEST(VerbConstruction, NameStampAndStructureDescription)
{
    RecordRun run;
    pl::Plausi& p = run.plausi();
    EXPECT_STREQ("VERB_22_2_01", p.getRuleSetName());
    EXPECT_EQ(15u, std::strlen(p.getBuildStamp()));

    std::unique_ptr<pl::Value> text(p.performFunction("strukturbeschreibung", &run.context()));
    const std::string description = text->asString();
    EXPECT_EQ(1401u, description.size());
    EXPECT_EQ(0u, description.find("<!DOCTYPE verb_file [<!ELEMENT verb_file (unb, verb)>"));
    EXPECT_EQ(description.size() - 2, description.find("]>"));
    EXPECT_EQ(std::string::npos, description.find('\n'));

    for (const char* name : {"Strukturbeschreibung", "StandardAblauf"}) {
        try {
            std::unique_ptr<pl::Value> none(p.performFunction(name, &run.context()));
            ADD_FAILURE() << name;
        } catch (const pl::PlausiException& e) {
            EXPECT_EQ(pl::EXCEPTION_UNKNOWN_PROCEDURE, e.getType());
            EXPECT_STREQ(name, e.getMessage());
        }
    }
}

pl::Classification* classification(pl::Value* value) { return dynamic_cast<pl::Classification*>(value); }

// Two lists have number codes: their keys carry the bare digit and their
// roots compare a field's text as a number.
TEST(VerbConstruction, NumberCodedLists)
{
    RecordRun run;
    pl::Plausi& p = run.plausi();
    ASSERT_NE(nullptr, classification(p.getClassificationByCode("#WIEDERVORSTELLUNG.1")));
    EXPECT_STREQ("Wiedervorstellung auf eigene Veranlassung",
                 classification(p.getClassificationByCode("#WIEDERVORSTELLUNG.1"))->getValue());
    EXPECT_FALSE(p.getClassificationByCode("#WIEDERVORSTELLUNG.'1'")->isValid());
    ASSERT_NE(nullptr, classification(p.getClassificationByValue("#N__J_VAV__J_SAV.'Ja - SAV'")));

    const struct {
        const char* list;
        const char* text;
        bool contained;
    } cases[] = {
        {"#WIEDERVORSTELLUNG", "2", true},   {"#WIEDERVORSTELLUNG", "3", false},
        {"#WIEDERVORSTELLUNG", "a", false},  {"#N__J_VAV__J_SAV", "1", true},
        {"#N_J", "2", false},                {"#BEDENKEN_TAETIGKEIT_AUSUEBBAR", "2", true},
        {"#DIAGNOSESCHLUESSEL", "1", false}, {"#LAENDERKENNZEICHEN_AB_2019", "unb", true},
        {"#LAENDERKENNZEICHEN_AB_2019", "CN", false},
    };
    for (const auto& c : cases) {
        pl::StringValue value(c.text);
        EXPECT_EQ(c.contained, p.getClassificationByCode(c.list)->contains(&value)) << c.list << " " << c.text;
    }
}

// Every field has its procedure under its type path, which the single-field
// check finds from the field's instance path.
TEST(VerbConstruction, EveryFieldHasItsCheckProcedure)
{
    RecordRun run;
    int fields = 0;
    for (const auto& row : VERB_22_2_01::kFieldTable) {
        if (kavrel::tables::isHelperMember(row)) {
            continue;
        }
        ++fields;
        const std::string path = std::strcmp(row.segment, "unb") == 0
                                     ? std::string("unb[0].") + row.name
                                     : std::string("verb[0].") + row.segment + "[0]." + row.name;
        EXPECT_NO_THROW(run.plausi().performFieldCheck(path.c_str(), &run.context())) << path;
    }
    EXPECT_EQ(128, fields);
}

// The catalogue's field rows repeat what the field rows declare, except the
// display name of unb_6; ids are unique.
TEST(VerbConstruction, CatalogueAgreesWithFieldDeclarations)
{
    using namespace VERB_22_2_01;
    std::set<std::string> ids;
    for (const auto& problem : kProblemTable) {
        EXPECT_TRUE(ids.insert(problem.id).second) << problem.id;
    }
    EXPECT_EQ(239u, ids.size());
    for (const auto& row : kFieldTable) {
        if (kavrel::tables::isHelperMember(row)) {
            continue;
        }
        const kavrel::tables::ProblemRow* problem = nullptr;
        for (const auto& candidate : kProblemTable) {
            if (std::strcmp(candidate.id, row.name) == 0) {
                problem = &candidate;
            }
        }
        ASSERT_NE(nullptr, problem) << row.name;
        EXPECT_EQ(row.fieldType, problem->fieldType) << row.name;
        EXPECT_EQ(row.maxLength, problem->fieldLength) << row.name;
        EXPECT_EQ(row.mask == nullptr ? "" : row.mask,
                  std::string(problem->fieldMask == nullptr ? "" : problem->fieldMask))
            << row.name;
        EXPECT_EQ(std::strcmp(row.name, "unb_6") != 0,
                  std::strcmp(row.displayName, problem->fieldDisplayName) == 0)
            << row.name;
    }
}

}  // namespace
