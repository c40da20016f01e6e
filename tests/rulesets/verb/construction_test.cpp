// VERB's value lists with number codes, as the constructed rule set
// registers them; what every rule set answers besides is in the table
// invariants (tests/rulesets/template).
#include <gtest/gtest.h>

#include <pl/range.h>
#include <pl/value.h>

#include "verb/verb.h"
#include "record.h"

namespace {

using kavtest::RecordRun;

// Two lists have number codes: their roots compare a field's text as a
// number (which keys find an entry is a table invariant).
TEST(VerbConstruction, NumberCodedLists)
{
    RecordRun run("VERB");
    pl::Plausi& p = run.plausi();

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
