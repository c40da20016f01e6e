// VERB's value lists with number codes, as the constructed rule set
// registers them; what every rule set answers besides is in the table
// invariants (tests/rulesets/template).
#include <gtest/gtest.h>

#include <pl/range.h>
#include <pl/value.h>

#include "verb/verb.h"
#include "verb_support.h"

namespace {

using verbtest::RecordRun;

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

}  // namespace
