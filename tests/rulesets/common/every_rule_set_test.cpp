// What every registered rule set does on the record of its clean example, a
// new rule set included without an edit: the standard flow, asked by its name
// too, finds nothing (another flow name is refused), and every rule check of
// the catalogue either runs or is skipped by its weight.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include <pl/exception.h>

#include "composed_tables.h"
#include "record.h"

namespace {

using kavtest::Problems;
using kavtest::RecordRun;

template <class Body>
void forEachRuleSet(Body body)
{
    ASSERT_FALSE(kavrel::registeredRuleSets().empty());
    for (const kavrel::RuleSetDefinition* definition : kavrel::registeredRuleSets()) {
        SCOPED_TRACE(definition->messageType);
        body(std::string(definition->messageType));
    }
}

// The standard flow is the only one: asked by its name it finds nothing in
// the example, another name is an unknown procedure.
TEST(EveryRuleSet, StandardFlowByNameFindsNothingInTheExample)
{
    forEachRuleSet([](const std::string& type) {
        RecordRun run(type);
        run.storeEntries();
        run.context().setFlow("StandardAblauf");
        EXPECT_EQ(Problems{}, run.perform());

        RecordRun wrong(type, 0, RecordRun::Start::Empty);
        wrong.context().setFlow("StandardAblauf ");
        try {
            wrong.plausi().perform(&wrong.context());
            ADD_FAILURE() << "flow accepted";
        } catch (const pl::PlausiException& e) {
            EXPECT_EQ(pl::EXCEPTION_UNKNOWN_PROCEDURE, e.getType());
            EXPECT_STREQ("StandardAblauf ", e.getMessage());
        }
    });
}

// On the clean record every rule check is reached by some flow; the weight
// level decides, by the catalogue's weight, which of them run and which
// write their skip line instead.
TEST(EveryRuleSet, EveryRuleCheckRunsOrIsSkippedByItsWeight)
{
    const std::string enter = "--> Prüfung ";
    const std::string skip = "TRACE: Pruefung wg. Fehlergewichtsschranke ausgelassen: ";
    auto idsAfter = [](const std::string& log, const std::string& marker) {
        std::set<std::string> ids;
        for (auto at = log.find(marker); at != std::string::npos; at = log.find(marker, at + 1)) {
            const auto begin = at + marker.size();
            ids.insert(log.substr(begin, log.find('\n', begin) - begin));
        }
        return ids;
    };
    forEachRuleSet([&](const std::string& type) {
        const kavtest::ComposedTables tables = kavtest::composedTables(type);
        for (int level : {1, 2, 3, 4, 9, 10}) {
            RecordRun run(type, 5);
            run.setWeightLevel(level);
            EXPECT_EQ(Problems{}, run.perform()) << "level " << level;
            std::set<std::string> running, skipped;
            for (const auto& row : tables.problems) {
                if (!kavrel::tables::isFieldProblem(row)) {
                    (level > row.weight ? skipped : running).insert(row.id);
                }
            }
            ASSERT_FALSE(running.empty() && skipped.empty());
            const std::string log = run.log();
            EXPECT_EQ(running, idsAfter(log, enter)) << "level " << level;
            EXPECT_EQ(skipped, idsAfter(log, skip)) << "level " << level;
        }
    });
}

}  // namespace
