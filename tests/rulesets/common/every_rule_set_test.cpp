// What every registered rule set does with its clean example, a new rule set
// included without an edit: the file passes the check module and kavrun, its
// record passes the standard flow, asked by its name too (another flow name
// is refused), and every rule check of the catalogue either runs or is
// skipped by its weight.
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pl/exception.h>

#include "composed_tables.h"
#include "harness.h"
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

// The clean example by each route that checks it: its file through
// performPlausi and through kavrun (return code 0, no error, a full key),
// its record through the standard flow.
enum class CleanRoute { PerformPlausi, Kavrun, Record };

struct CleanCase {
    std::string messageType;
    CleanRoute route;
};

std::vector<CleanCase> cleanCases()
{
    std::vector<CleanCase> cases;
    for (const kavrel::RuleSetDefinition* definition : kavrel::registeredRuleSets()) {
        for (CleanRoute route : {CleanRoute::PerformPlausi, CleanRoute::Kavrun, CleanRoute::Record}) {
            cases.push_back({definition->messageType, route});
        }
    }
    return cases;
}

std::ostream& operator<<(std::ostream& out, const CleanCase& c)
{
    const char* const routes[] = {"PerformPlausi", "Kavrun", "Record"};
    return out << c.messageType << " " << routes[static_cast<int>(c.route)];
}

class CleanExample : public ::testing::TestWithParam<CleanCase> {};

TEST_P(CleanExample, FindsNothing)
{
    const CleanCase& c = GetParam();
    switch (c.route) {
    case CleanRoute::PerformPlausi:
        kavtest::expectCleanExample(c.messageType);
        break;
    case CleanRoute::Kavrun:
        kavtest::expectCleanExample(c.messageType, kavtest::Route::Kavrun);
        break;
    case CleanRoute::Record:
        EXPECT_EQ(Problems{}, RecordRun(c.messageType).perform());
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(EveryRuleSet, CleanExample, ::testing::ValuesIn(cleanCases()));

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
