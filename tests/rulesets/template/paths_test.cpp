// Paths of the common template that ABRZ's own data never takes: range
// tests, the exception handlers of field checks, rule checks and indexed
// writers, problems written without a current field, and segments made
// without a type descriptor. The other rule sets rely on them.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include <pl/exception.h>

#include "abrz/abrz.h"
#include "abrz/tables.h"
#include "common/scope.h"
#include "common/topics.h"
#include "composed_tables.h"
#include "record.h"

namespace {


const kavrel::tables::FieldRow& fieldRow(const char* name)
{
    for (const auto& row : kavtest::composedTables("ABRZ").fields) {
        if (std::string(row.name) == name) {
            return row;
        }
    }
    throw std::logic_error(name);
}

// A rule run whose elements the tests reach directly.
class TemplatePaths : public ::testing::Test {
protected:
    TemplatePaths() : run_("ABRZ", 5), context_(&run_.context(), &run_.plausi())
    {
        run_.storeEntries();
        auto* root = static_cast<kavrel::Root*>(run_.plausi().getRootTopic());
        body_ = static_cast<kavrel::Body*>(root->bodyArray()->getElement(&context_, 1, 0));
    }

    kavrel::Segment* element(const char* segment, pl::Long index = 0)
    {
        return static_cast<kavrel::Segment*>(body_->array(segment)->getElement(&context_, 1, index));
    }

    pl::PlausiProblem* lastProblem()
    {
        const pl::Long count = run_.context().getNumOfProblems();
        return count > 0 ? run_.context().getProblem(count - 1) : nullptr;
    }

    kavtest::RecordRun run_;
    pl::RuntimeContext context_;
    kavrel::Body* body_;
};

// A field with a range instead of a list: both bounds belong to it, and a
// negative bound works like a positive one.
TEST_F(TemplatePaths, RangeTestIncludesBothBounds)
{
    kavrel::tables::FieldRow row = fieldRow("rel_6");
    row.mask = nullptr;
    row.hasRange = true;
    row.rangeLow = -5;
    row.rangeHigh = 5;
    const struct {
        const char* value;
        int infoType;  // -1: no problem
    } cases[] = {
        {"-5", -1}, {"5", -1}, {"0,5", -1}, {"-5,01", pl::PIT_VALUE_SPACE}, {"6", pl::PIT_VALUE_SPACE},
        {nullptr, -1},  // optional: an absent value is not range-tested
    };
    for (const auto& c : cases) {
        if (c.value != nullptr) {
            run_.record().setValue("abrz[0].rel[0].rel_6", c.value);
        } else {
            run_.record().setEmpty(element("rel")->field("rel_6"));
        }
        const pl::Long before = run_.context().getNumOfProblems();
        const bool reported =
            kavrel::runFieldCheck(&context_, element("rel")->field("rel_6"), row, kavtest::composedTables("ABRZ").all)->asBool();
        EXPECT_EQ(c.infoType >= 0, reported) << (c.value ? c.value : "(absent)");
        if (c.infoType >= 0 && run_.context().getNumOfProblems() > before) {
            EXPECT_EQ(c.infoType, lastProblem()->getInfoType()) << c.value;
        }
    }
}

// A test that throws inside a field check reports one problem of info type 0
// with the message, logs it under "Merkmal_" + field, clears the current
// field and leaves the section.
TEST_F(TemplatePaths, FailingFieldTestReportsWithItsMessage)
{
    // rel_2 holds a number that does not convert; a range test asks for it.
    kavrel::tables::FieldRow row = fieldRow("rel_2");
    row.fieldType = kavrel::tables::kTextType;
    row.mask = nullptr;
    row.hasRange = true;
    row.rangeLow = 0;
    row.rangeHigh = 10;
    run_.record().setValue("abrz[0].rel[0].rel_2", "1a");

    EXPECT_TRUE(kavrel::runFieldCheck(&context_, element("rel")->field("rel_2"), row, kavtest::composedTables("ABRZ").all)
                    ->asBool());
    ASSERT_EQ(1, run_.context().getNumOfProblems());
    pl::PlausiProblem* problem = lastProblem();
    EXPECT_STREQ("abrz[0].rel[0].rel_2#rel_2", problem->getId());
    EXPECT_EQ(pl::PIT_RULE, problem->getInfoType());
    ASSERT_NE(nullptr, problem->getException());
    EXPECT_STREQ("Merkmal rel_2", problem->getPlausiSection(0));
    EXPECT_EQ(element("rel")->field("rel_2"), problem->getReferenceField());
    const std::string entry = std::string("ERROR: Fehler während Ausführung: Merkmal_rel_2 (") +
                              problem->getException() + ")";
    EXPECT_NE(std::string::npos, run_.log().find(entry)) << run_.log();
    EXPECT_EQ(nullptr, context_.getCurrentField());
    EXPECT_STREQ("Plausi", context_.getCurrentSection()->getName());
}

// The field writer takes its reference field from the current field; without
// one the id is "#" and the field id. The trace line shows the occurrence id.
TEST_F(TemplatePaths, FieldProblemIdFollowsTheCurrentField)
{
    pl::Field* vin9 = element("vin")->field("vin_9");
    context_.setCurrentField(vin9);
    kavrel::writeFieldProblem(&context_, kavtest::composedTables("ABRZ").all, "vin_9", pl::PIT_TYPE, nullptr);
    EXPECT_STREQ("abrz[0].vin[0].vin_9#vin_9", lastProblem()->getId());
    EXPECT_EQ(vin9, lastProblem()->getReferenceField());

    context_.setCurrentField(nullptr);
    kavrel::writeFieldProblem(&context_, kavtest::composedTables("ABRZ").all, "vin_9", pl::PIT_TYPE, nullptr);
    EXPECT_STREQ("#vin_9", lastProblem()->getId());
    EXPECT_EQ(nullptr, lastProblem()->getReferenceField());

    const std::string log = run_.log();
    EXPECT_NE(std::string::npos, log.find("TRACE: FehlerID angeschrieben: abrz[0].vin[0].vin_9#vin_9"));
    EXPECT_NE(std::string::npos, log.find("TRACE: FehlerID angeschrieben: #vin_9"));
}

// A rule function that fails inside a check logs under its own name first,
// then the check logs under its rule id and reports with the message.
TEST_F(TemplatePaths, FailingRuleFunctionIsLoggedByFunctionThenCheck)
{
    const kavrel::RuleCheck failing = kavrel::mainFieldCheck("ALL03_ufb_7", "ufb_7", [](kavrel::CheckScope& s) {
        pl::Value* notANumber = s.context()->createNumberValue("1a");  // its copy fails
        return !s.segment().datumtyp1()->pruefeDatumTyp1(s.context(), notANumber)->asBool();
    });
    kavrel::Segment* ufb = element("ufb");
    const kavrel::CompiledCheck check{&failing, 1, ufb->info().memberIndex("ufb_7")};

    EXPECT_TRUE(kavrel::runRuleCheck(&context_, *ufb, check)->asBool());
    pl::PlausiProblem* problem = lastProblem();
    ASSERT_NE(nullptr, problem);
    EXPECT_STREQ("abrz[0].ufb[0].ufb_7#ALL03_ufb_7", problem->getId());
    ASSERT_NE(nullptr, problem->getException());
    const std::string log = run_.log();
    const auto inFunction = log.find(std::string("ERROR: Fehler während Ausführung: pruefeDatumTyp1 (") +
                                     problem->getException() + ")");
    const auto inCheck = log.find(std::string("ERROR: Fehler während Ausführung: ALL03_ufb_7 (") +
                                  problem->getException() + ")");
    ASSERT_NE(std::string::npos, inFunction) << log;
    ASSERT_NE(std::string::npos, inCheck) << log;
    EXPECT_LT(inFunction, inCheck);
    EXPECT_STREQ("Plausi", context_.getCurrentSection()->getName());
}

// An indexed writer that cannot reach its element still writes the problem,
// with the current-field id and no reference field.
TEST_F(TemplatePaths, IndexedWriterFallsBackWhenItsElementIsOutOfReach)
{
    const kavrel::RuleCheck unreachable =
        kavrel::indexedCheck("UVT41_uvt_4_vin_9", "xyz", "uvt_4", [](kavrel::CheckScope&) { return true; });
    const kavrel::CompiledCheck check{&unreachable, 1, -1};

    EXPECT_TRUE(kavrel::runRuleCheck(&context_, *body_, check)->asBool());
    pl::PlausiProblem* problem = lastProblem();
    ASSERT_NE(nullptr, problem);
    EXPECT_STREQ("#UVT41_uvt_4_vin_9", problem->getId());
    EXPECT_EQ(nullptr, problem->getReferenceField());
    EXPECT_EQ(nullptr, problem->getException());
    EXPECT_NE(std::string::npos,
              run_.log().find("ERROR: Fehler beim Zugriff auf Indizes im Hauptbezugsfeld von UVT41_uvt_4_vin_9 (xyz)"))
        << run_.log();
}

// Paths: a prototype carries no index at its own level, an element does; a
// segment made without a type descriptor still gives every member its own
// descriptor, without a mapping.
TEST_F(TemplatePaths, PrototypesAndSegmentsWithoutDescriptor)
{
    auto* relPrototype = body_->array("rel")->getPrototype();
    EXPECT_EQ("abrz[0].rel", relPrototype->getHierarchy());
    EXPECT_EQ("abrz[0].rel[1]", element("rel", 1)->getHierarchy());

    auto& ruleSet = static_cast<kavrel::RuleSet&>(run_.plausi());
    const kavrel::SegmentInfo* info = ruleSet.segmentInfo("uvt");
    ASSERT_NE(nullptr, info);
    kavrel::Segment bare(nullptr, nullptr, &ruleSet, info);
    pl::TypeDescriptor* uvt4 = bare.field("uvt_4")->getTypeDescriptor();
    ASSERT_NE(nullptr, uvt4);
    EXPECT_EQ(nullptr, uvt4->getMapping());
    EXPECT_STREQ("Unfalltag", uvt4->getFieldNameDisplay());
    EXPECT_NE(uvt4, element("uvt")->field("uvt_4")->getTypeDescriptor());
    EXPECT_NE(nullptr, bare.datumtyp1());
}

}  // namespace
