// What the rule-set constructor builds, shown on ABRZ: value lists, the
// single-field check, the topic tree and its arrays, the problem factory's
// catalogue. That every field has its check procedure is a table invariant
// of every rule set (invariants_test.cpp).
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include <pl/exception.h>
#include <pl/range.h>

#include "abrz/abrz.h"
#include "abrz/tables.h"
#include "common/rules.h"
#include "common/topics.h"
#include "composed_tables.h"
#include "record.h"

namespace {

using kavtest::RecordRun;

// Unknown keys and country codes, both looked up by code on the rule-set object of a default ABRZ
// run.
TEST(RuleSetConstruction, UnknownKeysAndCountryCodes)
{
    RecordRun run("ABRZ");
    pl::Plausi& p = run.plausi();
    // Unknown keys give the same invalid value every time.
    EXPECT_EQ(p.getClassificationByCode("#UNBEKANNT"), p.getClassificationByCode("#UNBEKANNT"));
    // The two lookups above return the same pointer, so an unknown key yields one shared invalid
    // value rather than a new one per call.
    EXPECT_FALSE(p.getClassificationByCode("#UNBEKANNT")->isValid());
    // Country codes compare by case.
    pl::Value* countries = p.getClassificationByCode("#LAENDERKENNZEICHEN_AB_2019");
    for (const char* code : {"DE", "unb", "de", "UNB"}) {
        pl::StringValue value(code);
        // Only "DE" and "unb", spelled as the list holds them, count as members; "de" and "UNB"
        // must be refused, so contains() does not fold case.
        const bool expected = std::strcmp(code, "DE") == 0 || std::strcmp(code, "unb") == 0;
        EXPECT_EQ(expected, countries->contains(&value)) << code;
    }
}

TEST(RuleSetConstruction, ListsOfTwoRuleSetObjectsAreIndependent)
{
    RecordRun first("ABRZ");
    RecordRun second("ABRZ");
    // Each RecordRun builds its own rule-set object, and the #N_J lists of the two objects are
    // different pointers: a list belongs to one object.
    EXPECT_NE(first.plausi().getClassificationByCode("#N_J"), second.plausi().getClassificationByCode("#N_J"));
}

// A field number a segment lacks is no field at all.
TEST(RuleSetConstruction, AFieldNumberTheSegmentLacksIsNoField)
{
    RecordRun run("ABRZ");
    try {
        // A type path without indices is used. The segment sri lacks field number 3, so the lookup
        // fails with EXCEPTION_UNKNOWN_FIELD and a message that is only the field name, not the
        // whole path.
        run.plausi().performFieldCheck("abrz.sri.sri_3", &run.context());
        ADD_FAILURE() << "sri_3 resolved";
    } catch (const pl::PlausiException& e) {
        EXPECT_EQ(pl::EXCEPTION_UNKNOWN_FIELD, e.getType());
        EXPECT_STREQ("sri_3", e.getMessage());
    }
}

// A single-field check runs the same procedure as the full check: a missing
// mandatory field of an empty record gives info type 1.
TEST(RuleSetConstruction, SingleFieldCheckReportsLikeTheFlow)
{
    RecordRun run("ABRZ");
    // An instance path with [0] indices. The problem id joins this path and the field id with '#',
    // and the short description is the field's catalogue text even though the value is missing.
    run.plausi().performFieldCheck("abrz[0].aba[0].aba_1", &run.context());
    ASSERT_EQ(1, run.context().getNumOfProblems());
    pl::PlausiProblem* problem = run.context().getProblem(0);
    EXPECT_STREQ("abrz[0].aba[0].aba_1#aba_1", problem->getId());
    EXPECT_EQ(pl::PIT_MISSING, problem->getInfoType());
    EXPECT_STREQ("ABA_1#2 Die Eingabe darf höchstens 120 Zeichen enthalten.", problem->getShortDescription());
    EXPECT_STREQ("Merkmal aba_1", problem->getPlausiSection(0));
}

TEST(RuleSetConstruction, TopicArraysCacheElementsAndCarryIndices)
{
    // Empty start: the counts are set one by one and written with storeEntries() before the topic
    // arrays read their sizes through the context. No unb count is set, so the header array has
    // size 0.
    RecordRun run("ABRZ", 0, RecordRun::Start::Empty);
    run.count("abrz", 1);
    run.count("abrz[0].rel", 2);
    run.storeEntries();
    auto* root = static_cast<kavrel::Root*>(run.plausi().getRootTopic());
    pl::RuntimeContext context(&run.context(), &run.plausi());

    EXPECT_EQ(1, root->bodyArray()->getSize(&context, 0));
    EXPECT_EQ(0, root->headerArray()->getSize(&context, 0));
    auto* body = static_cast<kavrel::Body*>(root->bodyArray()->getElement(&context, 1, 0));
    // The same count and index give the same pointer twice, so elements are cached per index.
    EXPECT_EQ(body, root->bodyArray()->getElement(&context, 1, 0));
    kavrel::SegmentArray* rel = body->array("rel");
    EXPECT_EQ(2, rel->getSize(&context, 0));
    auto* second = static_cast<kavrel::Segment*>(rel->getElement(&context, 1, 1));
    // Index 1 and index 0 give distinct elements.
    EXPECT_NE(second, rel->getElement(&context, 1, 0));
    // The instance hierarchy keeps the indices; the type descriptor's hierarchy drops them.
    EXPECT_EQ("abrz[0].rel[1].rel_1", second->field("rel_1")->getHierarchy());
    EXPECT_EQ("abrz.rel.rel_1", second->field("rel_1")->getTypeDescriptor()->getHierarchy());

    // Past the count an element still exists; its fields read as missing.
    auto* fifth = static_cast<kavrel::Segment*>(rel->getElement(&context, 1, 5));
    EXPECT_FALSE(fifth->field("rel_1")->get(&context)->isValid());

    // n is the number of indices passed. Zero indices and two indices are both refused with
    // EXCEPTION_BAD_ACCESS, so a segment array takes exactly one.
    for (int n : {0, 2}) {
        try {
            if (n == 0) {
                rel->getElement(&context, 0);
            } else {
                rel->getElement(&context, 2, 0, 0);
            }
            ADD_FAILURE() << n << " indices accepted";
        } catch (const pl::PlausiException& e) {
            EXPECT_EQ(pl::EXCEPTION_BAD_ACCESS, e.getType());
            EXPECT_STREQ("Ungültiger Elementzugriff.", e.getMessage());
        }
    }
}

TEST(RuleSetConstruction, MembersCarryTheirDeclarations)
{
    RecordRun run("ABRZ");
    pl::RuntimeContext context(&run.context(), &run.plausi());
    auto* root = static_cast<kavrel::Root*>(run.plausi().getRootTopic());
    auto* unb = static_cast<kavrel::Segment*>(root->headerArray()->getElement(&context, 1, 0));
    pl::TypeDescriptor* unb6 = unb->field("unb_6")->getTypeDescriptor();
    EXPECT_STREQ("Fortlaufende Nummer", unb6->getFieldNameDisplay());
    EXPECT_EQ("unb.unb_6", unb6->getHierarchy());
    // unb_6 has a display name but no dataset name.
    EXPECT_EQ(nullptr, unb6->getFieldNameDataset());
    // The header segment also exposes its helper members uhrzeit and ik_nummer.
    EXPECT_NE(nullptr, unb->uhrzeit());
    EXPECT_NE(nullptr, unb->ikNummer());

    auto* body = static_cast<kavrel::Body*>(root->bodyArray()->getElement(&context, 1, 0));
    auto* uvt = static_cast<kavrel::Segment*>(body->array("uvt")->getElement(&context, 1, 0));
    pl::TypeDescriptor* uvt3 = uvt->field("uvt_3")->getTypeDescriptor();
    // uvt_3 is a date with the date mask; uvt_4 is plain text without a mask, as the ABRZ table
    // test requires.
    EXPECT_EQ(pl::FT_DATE, uvt3->getFieldType());
    EXPECT_STREQ("TT.MM.JJJJ", uvt3->getMask());
    EXPECT_EQ(pl::FT_TEXT, uvt->field("uvt_4")->getTypeDescriptor()->getFieldType());
    EXPECT_EQ(nullptr, uvt->field("uvt_4")->getTypeDescriptor()->getMask());
    EXPECT_STREQ("uvt", uvt->getTypeDescriptor()->getFieldNameDisplay());
}

TEST(RuleSetConstruction, ProblemFactoryKnowsOnlyItsCatalogue)
{
    RecordRun run("ABRZ");
    pl::RuntimeContext context(&run.context(), &run.plausi());
    const auto& tables = kavtest::composedTables("ABRZ").all;
    // Lookup is exact and case-sensitive: "ABA_1" fails although the field id aba_1 exists. The
    // empty id is refused the same way.
    for (const char* id : {"ABA_1", "beh_1", "ALL01_vav_1", ""}) {
        try {
            kavrel::createProblem(&context, tables, id);
            ADD_FAILURE() << id;
        } catch (const pl::PlausiException& e) {
            EXPECT_EQ(pl::EXCEPTION_INVALID_ARGUMENT, e.getType());
            EXPECT_STREQ("Ungueltiger Pruefschluessel.", e.getMessage());
        }
    }
    // Failed lookups leave no problem in the run's context.
    EXPECT_EQ(0, run.context().getNumOfProblems());

    pl::PlausiProblem* unh = kavrel::createProblem(&context, tables, "ALL15_unh_2_1");
    // ALL15_unh_2_1 is the one ABRZ row with a long text of its own. That text differs from the
    // short one by the "'ABGA', " entry.
    EXPECT_STRNE(unh->getShortDescription(), unh->getLongDescription());
    EXPECT_NE(nullptr, std::strstr(unh->getLongDescription(), "'ABGA', 'ABRZ'"));
    EXPECT_EQ(nullptr, unh->getFieldDisplayName());
    EXPECT_STREQ("unh", unh->getReferenceTopic());

    // A field id takes weight 9, the type, mask and length of its field, and the shared
    // field-problem topic; kto_1 has no list or range, so it has no value space.
    pl::PlausiProblem* kto1 = kavrel::createProblem(&context, tables, "kto_1");
    EXPECT_EQ(9, kto1->getWeight());
    EXPECT_EQ(pl::FT_DECIMAL, kto1->getFieldType());
    EXPECT_STREQ("#########.##0", kto1->getFieldMask());
    EXPECT_EQ(12, kto1->getFieldLength());
    EXPECT_STREQ("Merkmalpruefung", kto1->getReferenceTopic());
    EXPECT_STREQ("Korrigieren Sie bitte Ihre Angabe.", kto1->getCorrectionInfo());
    EXPECT_EQ(nullptr, kto1->getFieldValueSpace());
    // Rule ids take their weights from the catalogue: 3 for the dis pair, 9 for ALL01_uvt_4.
    EXPECT_EQ(3, kavrel::createProblem(&context, tables, "ALL01_dis_3_dis_4")->getWeight());
    EXPECT_EQ(9, kavrel::createProblem(&context, tables, "ALL01_uvt_4")->getWeight());
}

}  // namespace
