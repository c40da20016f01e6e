// What the DABE rule-set object is made of where DABE's data takes paths of
// the template that the table invariants do not show: lists with like texts,
// the topic tree, the problem factory.
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <pl/exception.h>
#include <pl/range.h>

#include "common/rules.h"
#include "common/topics.h"
#include "dabe/dabe.h"
#include "composed_tables.h"
#include "record.h"

namespace {

using kavtest::RecordRun;
// Yields null for a value that is no Classification, so the getCode chains below rely on each
// lookup hitting.
pl::Classification* classification(pl::Value* value) { return dynamic_cast<pl::Classification*>(value); }

// A text is found only in its own list: two lists with the code '3' whose
// texts differ by a full stop; and the diagnosis list has no code '1'.
TEST(DabeConstruction, ListsKeepTheirOwnTexts)
{
    RecordRun run("DABE");
    pl::Plausi& p = run.plausi();
    // A lookup reads "#LIST.'text'": both lists give code "3", reached by texts that differ by a
    // full stop.
    EXPECT_STREQ(
        "3",
        classification(p.getClassificationByValue("#ART_DER_BEHANDLUNG.'keine Behandlung zu Lasten der UV.'"))
            ->getCode()
            ->asString());
    EXPECT_STREQ("3",
                 classification(p.getClassificationByValue(
                                    "#ART_DER_BEHANDLUNG_BESONDERE.'keine Behandlung zu Lasten der ges. UV'"))
                     ->getCode()
                     ->asString());
    // The special list's text asked in the general list gives a value that is not valid, which
    // isValid is called on.
    EXPECT_FALSE(p.getClassificationByValue("#ART_DER_BEHANDLUNG.'keine Behandlung zu Lasten der ges. UV'")
                     ->isValid());

    // A by-code lookup with only the list name gives the whole list, so contains can test for a
    // code.
    pl::Value* diagnosis = p.getClassificationByCode("#DIAGNOSESCHLUESSEL");
    pl::StringValue code1("1");
    EXPECT_FALSE(diagnosis->contains(&code1));
}

// The segments declare their members in byte order, helpers among them;
// wbe's type carries its own display name.
TEST(DabeConstruction, TopicTree)
{
    RecordRun run("DABE");
    // getElement needs a runtime context over the run's context and rule set.
    pl::RuntimeContext context(&run.context(), &run.plausi());
    auto* root = static_cast<kavrel::Root*>(run.plausi().getRootTopic());
    auto* body = static_cast<kavrel::Body*>(root->bodyArray()->getElement(&context, 1, 0));
    EXPECT_STREQ("Weitere Befunde", body->array("wbe")->getTypeDescriptor()->getFieldNameDisplay());
    EXPECT_STREQ("vav", body->array("vav")->getTypeDescriptor()->getFieldNameDisplay());
    auto* wbe = static_cast<kavrel::Segment*>(body->array("wbe")->getElement(&context, 1, 0));
    pl::TypeDescriptor* wbe6 = wbe->field("wbe_6")->getTypeDescriptor();
    EXPECT_EQ(pl::FT_INTEGER, wbe6->getFieldType());
    EXPECT_EQ(nullptr, wbe6->getMask());
    EXPECT_STREQ("Weitere Befunde", wbe->getTypeDescriptor()->getFieldNameDisplay());

    auto* beh = static_cast<kavrel::Segment*>(body->array("beh")->getElement(&context, 1, 0));
    std::string order;
    // Members come out in their declared order; the expected text shows byte order, "beh_10"
    // before "beh_2", with the helper ik_nummer last.
    for (int i = 0; i < beh->info().memberCount; ++i) {
        order += std::string(beh->info().members[i].name) + " ";
    }
    EXPECT_EQ("beh_1 beh_10 beh_11 beh_14 beh_15 beh_2 beh_3 beh_6 beh_7 beh_8 beh_9 ik_nummer ", order);
    EXPECT_STREQ("keine Behandlung, weil", beh->field("beh_15")->getTypeDescriptor()->getFieldNameDisplay());
    // A field's hierarchy is its dotted path from the message type down.
    EXPECT_EQ("dabe.vin.vin_1", static_cast<kavrel::Segment*>(body->array("vin")->getElement(&context, 1, 0))
                                    ->field("vin_1")
                                    ->getTypeDescriptor()
                                    ->getHierarchy());
}

TEST(DabeConstruction, ProblemFactory)
{
    RecordRun run("DABE");
    pl::RuntimeContext context(&run.context(), &run.plausi());
    const auto& tables = kavtest::composedTables("DABE").all;
    // Each id, the empty one and the lowercase "aba_1" included, must throw an invalid-argument
    // exception with the same message; ADD_FAILURE flags one that returned.
    for (const char* id : {"SRI_1", "", "aba_1", "ALL50_tab"}) {
        try {
            kavrel::createProblem(&context, tables, id);
            ADD_FAILURE() << id << " accepted";
        } catch (const pl::PlausiException& e) {
            EXPECT_EQ(pl::EXCEPTION_INVALID_ARGUMENT, e.getType());
            EXPECT_STREQ("Ungueltiger Pruefschluessel.", e.getMessage());
        }
    }
    // Rejected ids add no problem to the run's context.
    EXPECT_EQ(0, run.context().getNumOfProblems());

    pl::PlausiProblem* unh = kavrel::createProblem(&context, tables, "ALL15_unh_2_1");
    // This problem's long description differs from its short one and lists the message types it
    // accepts.
    EXPECT_NE(std::string(unh->getShortDescription()), unh->getLongDescription());
    EXPECT_NE(nullptr, std::strstr(unh->getLongDescription(), "'ABGA', 'ABRZ'"));
    pl::PlausiProblem* vav2 = kavrel::createProblem(&context, tables, "vav_2");
    EXPECT_EQ(pl::FT_INTEGER, vav2->getFieldType());
    EXPECT_EQ(2, vav2->getFieldLength());
    EXPECT_EQ(nullptr, vav2->getFieldMask());
    EXPECT_STREQ("1 <= x <= 11", vav2->getFieldValueSpace());
    // wbe_6 is an integer field too but, unlike vav_2 with "1 <= x <= 11", has no value space.
    EXPECT_EQ(nullptr, kavrel::createProblem(&context, tables, "wbe_6")->getFieldValueSpace());
    EXPECT_STREQ("BED_1#2 Die Eingabe muß eine einstellige Zahl sein..",
                 kavrel::createProblem(&context, tables, "bed_1")->getShortDescription());
    EXPECT_STREQ("Fortlaufende Nummer des Berichts",
                 kavrel::createProblem(&context, tables, "unb_6")->getFieldDisplayName());
    EXPECT_EQ(9, kavrel::createProblem(&context, tables, "ALL01_uvt_4")->getWeight());
    // The same id twice makes two problems; the 8 are the six created above plus these two.
    kavrel::createProblem(&context, tables, "ALL50_kto");
    kavrel::createProblem(&context, tables, "ALL50_kto");
    EXPECT_EQ(8, run.context().getNumOfProblems());
}

}  // namespace
