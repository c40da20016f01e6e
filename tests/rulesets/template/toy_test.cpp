// The template without ABRZ: the toy rule set composed from shared and own
// parts, run on records, overridden, and broken in every way that must stop
// a rule set from loading.
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pl/context.h>
#include <pl/datarecord.h>
#include <pl/exception.h>
#include <pl/logger.h>

#include "common/compose.h"
#include "common/segments.h"
#include "common/shapes.h"
#include "common/topics.h"
#include "toy.h"

namespace {

using kavrel::tables::FieldRow;
using kavrel::tables::ProblemRow;

// One run of the toy rule set on the clean record with changes.
class ToyRun {
public:
    // Building the RuleSet loads the definition, so a broken one throws here; the trace-level
    // logger lets tests search the log for sections.
    explicit ToyRun(const kavrel::RuleSetDefinition& definition = toy::definition())
        : logger_(&log_, pl::LOG_LEVEL_TRACE), context_(&record_), plausi_(new kavrel::RuleSet(definition))
    {
        context_.setLogger(&logger_);
        // The clean record is kept in maps, so set, remove and count can change it before perform
        // writes it.
        for (const auto& value : toy::cleanValues()) {
            values_.insert(value);
        }
        for (const auto& size : toy::cleanCounts()) {
            counts_.insert(size);
        }
    }

    // set adds or replaces a text, remove leaves the field out of the record, and count overrides
    // an element count.
    void set(const std::string& path, const std::string& text) { values_[path] = text; }
    void remove(const std::string& path) { values_.erase(path); }
    void count(const std::string& path, int n) { counts_[path] = n; }

    // The problems as "id|info type|weight", in their order.
    std::vector<std::string> perform()
    {
        // Values are written in the maps' path order, then the counts, and only then does the rule
        // set run.
        for (const auto& value : values_) {
            record_.setValue(value.first.c_str(), value.second.c_str());
        }
        for (const auto& size : counts_) {
            record_.setSize(size.first.c_str(), size.second);
        }
        plausi_->perform(&context_);
        std::vector<std::string> problems;
        // Field-bound ids carry the element path before "#", for example
        // "toyx[0].toy[0].toy_4#ALL26_toy_4|0|1"; body checks give "#ALL50_toy".
        for (pl::Long i = 0; i < context_.getNumOfProblems(); ++i) {
            pl::PlausiProblem* p = context_.getProblem(i);
            problems.push_back(std::string(p->getId()) + "|" + std::to_string(p->getInfoType()) + "|" +
                               std::to_string(p->getWeight()));
        }
        return problems;
    }

    std::string log() const { return log_.str(); }
    // The last problem written (after perform).
    const pl::PlausiProblem& lastProblem() const { return *context_.getProblem(context_.getNumOfProblems() - 1); }

private:
    std::ostringstream log_;
    pl::Logger logger_;
    pl::SimpleDataRecord record_;
    pl::PlausiContext context_;
    std::unique_ptr<kavrel::RuleSet> plausi_;
    std::map<std::string, std::string> values_;
    std::map<std::string, int> counts_;
};

// A linear search by id; an unknown id throws logic_error with that id, which fails the test.
const ProblemRow& problem(const kavrel::ComposedRuleSet& composed, const std::string& id)
{
    for (const ProblemRow& row : composed.problems) {
        if (id == row.id) {
            return row;
        }
    }
    throw std::logic_error(id);
}

const kavrel::ComposedSegmentRules& rulesOf(const kavrel::ComposedRuleSet& composed, const std::string& segment)
{
    for (const auto& rules : composed.segmentRules) {
        if (segment == rules.segment) {
            return rules;
        }
    }
    throw std::logic_error(segment);
}

// A flow as text: field checks by name, checks by id, chained ones with "+".
std::vector<std::string> flowOf(const kavrel::ComposedRuleSet& composed, const std::string& segment)
{
    std::vector<std::string> steps;
    for (const kavrel::FlowStep& step : rulesOf(composed, segment).flow) {
        // Chained checks get a "+" prefix, so "+ALL15_toy_4" runs only behind the check before it.
        steps.push_back((step.kind == kavrel::StepKind::ChainedCheck ? "+" : "") + std::string(step.name));
    }
    return steps;
}

TEST(ToyRuleSet, ComposesSharedAndOwnRowsInTableOrder)
{
    const auto composed = kavrel::composedRuleSetOf(toy::definition());
    std::vector<std::string> segments;
    for (const auto& row : composed->segments) {
        segments.push_back(row.name);
    }
    // The expected segment order is swh, toy, unh, unb, and the toy's helper member ik_nummer
    // comes first among its members although it is added last.
    EXPECT_EQ((std::vector<std::string>{"swh", "toy", "unh", "unb"}), segments);
    std::vector<std::string> toyMembers;
    for (const FieldRow& row : composed->fields) {
        if (std::string(row.segment) == "toy") {
            toyMembers.push_back(row.name);
        }
    }
    EXPECT_EQ((std::vector<std::string>{"ik_nummer", "toy_1", "toy_2", "toy_3", "toy_4", "toy_5"}), toyMembers);

    // Rule ids by topic and id, then field ids; body and root topics named.
    EXPECT_STREQ("swh", composed->problems.front().referenceTopic);
    EXPECT_STREQ("ALL15_swh_8", composed->problems.front().id);
    EXPECT_STREQ("unh_3", composed->problems.back().id);
}

// A field problem gets type, length and mask from its field row unless it sets them: toy_2 keeps
// its own display name and value space, toy_3 takes the date mask and length 10, and unb_6 takes
// its name from the shared row.
TEST(ToyRuleSet, FieldProblemsTakeTheirFieldRowUnlessTheySayOtherwise)
{
    const auto composed = kavrel::composedRuleSetOf(toy::definition());
    const ProblemRow& colour = problem(*composed, "toy_2");
    EXPECT_EQ(kavrel::tables::kCodedType, colour.fieldType);
    EXPECT_STREQ("Farbe des Spielzeugs", colour.fieldDisplayName);
    EXPECT_EQ(1, colour.fieldLength);
    EXPECT_STREQ("r, g", colour.valueSpace);
    const ProblemRow& date = problem(*composed, "toy_3");
    EXPECT_STREQ(kavrel::tables::kDateMask, date.fieldMask);
    EXPECT_EQ(10, date.fieldLength);
    EXPECT_STREQ("Datum", date.fieldDisplayName);
    EXPECT_STREQ("Fortlaufende Nummer des Berichts", problem(*composed, "unb_6").fieldDisplayName);
    // kBodyTopic resolves to the body "toyx", kRootTopic to "toyx_file".
    EXPECT_STREQ("toyx", problem(*composed, "ALL50_toy").referenceTopic);
    EXPECT_STREQ("toyx", problem(*composed, "ALL50_unh").referenceTopic);
    EXPECT_STREQ("toyx_file", problem(*composed, "ALL50_unb").referenceTopic);
    EXPECT_STREQ("toyx_file", problem(*composed, "ALL50_toyx").referenceTopic);
}

TEST(ToyRuleSet, DerivesFlowsInStructureOrderWithChains)
{
    const auto composed = kavrel::composedRuleSetOf(toy::definition());
    // Each field step is followed by the checks on that field, chains behind their head;
    // TOY15_toy_2 comes after toy_5 because of runAfter, not after toy_2.
    EXPECT_EQ((std::vector<std::string>{"toy_1", "toy_2", "toy_3", "ALL01_toy_3", "toy_4", "ALL03_toy_4",
                                        "+ALL15_toy_4", "+ALL26_toy_4", "toy_5", "TOY15_toy_2"}),
              flowOf(*composed, "toy"));
    EXPECT_EQ((std::vector<std::string>{"swh_4", "swh_5", "swh_6", "swh_7", "swh_8", "ALL15_swh_8"}),
              flowOf(*composed, "swh"));
    EXPECT_EQ((std::vector<std::string>{"unb_2", "ALL03_unb_2", "+ALL15_unb_2", "+ALL26_unb_2", "unb_3",
                                        "ALL03_unb_3", "+ALL15_unb_3", "+ALL26_unb_3", "unb_4", "unb_5",
                                        "ALL03_unb_5", "unb_6", "ALL03_unb_6", "+ALL15_unb_6", "unb_9",
                                        "ALL03_unb_9", "+ALL15_unb_9"}),
              flowOf(*composed, "unb"));
}

// A condition that always reports, so a check using it reports on every run.
bool always(kavrel::CheckScope&) { return true; }

// A body step is guarded by ALL50_<segment> where the rule set has that
// check, and runs the body checks placed before and after its loop; without
// body steps the body runs its segments in structure order.
TEST(ToyRuleSet, BodyStepsTakeTheirGuardsAndPlacedChecks)
{
    // Without body steps the body derives its order from the structure; swi joins the structure
    // and parts but has no ALL50_swi check, so its step has no guard.
    toy::Rows rows = toy::rows();
    rows.bodyFlow.clear();
    rows.structure[3] = "<!ELEMENT toyx (unh, toy+, swh, swi*)>";
    rows.structure.insert(rows.structure.end() - 1, kavrel::common::kSwiDeclaration);
    rows.extraParts = {&kavrel::common::kSwi};
    rows.bodyChecks.push_back(kavrel::currentFieldCheck("ALL01_toy_8", always).runAfterLoopOf("toy"));
    rows.bodyChecks.push_back(kavrel::currentFieldCheck("ALL01_toy_7", always).runBeforeLoopOf("toy"));
    const toy::Definition definition(rows);
    const auto composed = kavrel::composeRuleSet(definition.get());
    std::vector<std::string> steps;
    for (const kavrel::ComposedBodyStep& step : composed->bodyFlow) {
        std::string text = step.segment;
        // Each step becomes "segment:guards <before >after", for example "toy:ALL50_toy
        // <ALL01_toy_7 >ALL01_toy_8".
        for (const auto& ids : {std::make_pair(":", &step.guards), std::make_pair(" <", &step.before),
                                std::make_pair(" >", &step.after)}) {
            for (const char* id : *ids.second) {
                text += ids.first + std::string(id);
            }
        }
        steps.push_back(text);
    }
    EXPECT_EQ((std::vector<std::string>{"unh:ALL50_unh", "toy:ALL50_toy <ALL01_toy_7 >ALL01_toy_8",
                                        "swh:ALL50_swh", "swi"}),
              steps);
}

// Texts composed from the run are cut to what the report keeps; a composer
// that fails leaves the catalogue's text.
TEST(ToyRuleSet, ComposedProblemTextsFitTheReport)
{
    const std::string catalogue = "TOY15#2 Grün braucht ein Datum.";
    const kavrel::RuleCheck toy15 = kavrel::mainFieldCheck("TOY15_toy_2", "toy_2", always).runAfter("toy_5");
    // The checks are static arrays because Rows<RuleCheck> only points at them; the composer
    // replaces both texts with toy_1 ("Ball") plus 3000 "x".
    static const kavrel::RuleCheck longText[] = {toy15.withText([](kavrel::CheckScope& s, pl::PlausiProblem* p) {
        kavrel::rewriteDescriptions(p, kavrel::Descriptions::ShortAndLong,
                                    [&] { return s.value("toy_1")->asString() + std::string(3000, 'x'); });
    })};
    // This composer throws, so both descriptions keep the catalogue text.
    static const kavrel::RuleCheck failing[] = {toy15.withText([](kavrel::CheckScope&, pl::PlausiProblem* p) {
        kavrel::rewriteDescriptions(p, kavrel::Descriptions::Short,
                                    []() -> std::string { throw std::runtime_error("no text"); });
    })};
    // The kept text is kProblemTextSize - 1 characters: the four of "Ball" and the rest "x".
    const std::string cut = "Ball" + std::string(kavrel::kProblemTextSize - 1 - 4, 'x');
    const struct {
        const kavrel::RuleCheck* check;
        std::string shortText;
        std::string longText;
    } cases[] = {{longText, cut, cut}, {failing, catalogue, catalogue}};
    for (const auto& c : cases) {
        toy::Rows rows = toy::rows();
        // The override replaces TOY15_toy_2 with the always-reporting version, so even the clean
        // record gives one problem with weight 3.
        rows.overrideRules = {kavrel::derivedFlow("toy", kavrel::Rows<kavrel::RuleCheck>(c.check, 1))};
        const toy::Definition definition(rows);
        ToyRun run(definition.get());
        // ASSERT ends the case if the run gives anything else, because lastProblem needs that
        // problem.
        ASSERT_EQ((std::vector<std::string>{"toyx[0].toy[0].toy_2#TOY15_toy_2|0|3"}), run.perform());
        EXPECT_EQ(c.shortText, run.lastProblem().getShortDescription());
        EXPECT_EQ(c.longText, run.lastProblem().getLongDescription());
    }
}

// A change of the clean record and the problems it must give.
struct RunCase {
    const char* name;
    std::function<void(ToyRun&)> change;
    std::vector<std::string> problems;
};

TEST(ToyRuleSet, RunsItsChecksInFlowOrder)
{
    // Each case starts from a fresh clean run; "012345678" passes ALL03 and ALL15 but fails ALL26,
    // "12345678X" stops at ALL03 so its chained checks do not run, a removed toy_3 gives ALL01
    // before TOY15 in flow order, and a bad colour or amount gives a field problem with info type
    // 4 and weight 9.
    const RunCase cases[] = {
        {"clean", [](ToyRun&) {}, {}},
        {"IK number 0...", [](ToyRun& r) { r.set("toyx[0].toy[0].toy_4", "012345678"); },
         {"toyx[0].toy[0].toy_4#ALL26_toy_4|0|1"}},
        {"chain stops at its first report", [](ToyRun& r) { r.set("toyx[0].toy[0].toy_4", "12345678X"); },
         {"toyx[0].toy[0].toy_4#ALL03_toy_4|0|1"}},
        {"green without date",
         [](ToyRun& r) { r.remove("toyx[0].toy[0].toy_3"); },
         {"toyx[0].toy[0].toy_3#ALL01_toy_3|0|9", "toyx[0].toy[0].toy_2#TOY15_toy_2|0|3"}},
        {"colour not in list", [](ToyRun& r) { r.set("toyx[0].toy[0].toy_2", "b"); },
         {"toyx[0].toy[0].toy_2#toy_2|4|9"}},
        {"amount outside range", [](ToyRun& r) { r.set("toyx[0].toy[0].toy_5", "100,01"); },
         {"toyx[0].toy[0].toy_5#toy_5|4|9"}},
        {"no toy", [](ToyRun& r) { r.count("toyx[0].toy", 0); }, {"#ALL50_toy|0|1"}},
        {"shared segment", [](ToyRun& r) { r.set("toyx[0].swh[0].swh_8", "2"); }, {"#ALL15_swh_8|0|1"}},
    };
    for (const auto& c : cases) {
        ToyRun run;
        c.change(run);
        EXPECT_EQ(c.problems, run.perform()) << c.name;
    }
}

TEST(ToyRuleSet, OverridesReplaceSharedRowsWithoutForkingTheSegment)
{
    toy::Rows rows = toy::rows();
    // The overrides change ALL50_unh's weight and text, swh_4's field row, the swh flow
    // (ALL15_swh_8 moved after swh_4), the unh flow (explicit, reversed) and ALL50_toy's bounds;
    // omitted drops the unh checks and their problems.
    rows.overrideProblems = {kavrel::tables::ruleProblem("ALL50_unh", 3, kavrel::tables::kBodyTopic, "ALL50#2 anders")};
    rows.overrideFields = {kavrel::tables::textField("swh", "swh_4", "Hersteller", 40).required()};
    static const kavrel::RuleCheck swhChecks[] = {
        kavrel::currentFieldCheck("ALL15_swh_8", always).runAfter("swh_4"),
    };
    static const kavrel::FlowStep unhFlow[] = {kavrel::fieldCheck("unh_3"), kavrel::fieldCheck("unh_2")};
    rows.overrideRules = {kavrel::derivedFlow("swh", swhChecks), kavrel::explicitFlow("unh", unhFlow)};
    rows.overrideBodyChecks = {kavrel::currentFieldCheck("ALL50_toy", kavrel::shapes::countOutside, "toy", 1, 2)};
    rows.omitted = {"ALL15_unh_2_1", "ALL15_unh_2_2", "ALL15_unh_2_3", "ALL15_unh_2_4", "ALL15_unh_2_5",
                    "ALL15_unh_2_6", "ALL15_unh_2_7", "ALL15_unh_2_8", "ALL15_unh_2_9", "ALL03_unh_3",
                    "ALL15_unh_3", "ALL26_unh_3"};
    const toy::Definition definition(rows);
    const auto composed = kavrel::composeRuleSet(definition.get());

    EXPECT_EQ(3, problem(*composed, "ALL50_unh").weight);
    EXPECT_STREQ("ALL50#2 anders", problem(*composed, "ALL50_unh").shortText);
    EXPECT_EQ(40, problem(*composed, "swh_4").fieldLength) << "the field problem follows the new field row";
    EXPECT_STREQ("Hersteller", problem(*composed, "swh_4").fieldDisplayName);
    EXPECT_EQ((std::vector<std::string>{"swh_4", "ALL15_swh_8", "swh_5", "swh_6", "swh_7", "swh_8"}),
              flowOf(*composed, "swh"));
    EXPECT_EQ((std::vector<std::string>{"unh_3", "unh_2"}), flowOf(*composed, "unh"));
    // Every unh check is in omitted, so the composed unh rules keep none.
    EXPECT_TRUE(rulesOf(*composed, "unh").checks.empty());
    for (const ProblemRow& row : composed->problems) {
        // rfind with position 0 tests for the prefix, so no remaining problem id may start with
        // "ALL15_unh_2".
        EXPECT_NE(0, std::string(row.id).rfind("ALL15_unh_2", 0)) << row.id << " omitted";
    }
    for (const kavrel::RuleCheck& check : composed->bodyChecks) {
        if (std::string(check.id) == "ALL50_toy") {
            // The replacing check counts toy between 1 and 2, so its upper bound is 2.
            EXPECT_EQ(2, check.high);
        }
    }
    // The shared part itself is untouched.
    EXPECT_EQ(1, problem(*kavrel::composedRuleSetOf(toy::definition()), "ALL50_unh").weight);
}

// Override rows that say only the difference keep the rest of the row they
// replace: the catalogue row its texts, the field row its type and length
// (and the field problem follows), the check its condition and place.
TEST(ToyRuleSet, OverrideRowsThatSayOnlyTheDifference)
{
    toy::Rows rows = toy::rows();
    // These helpers give partial rows that name only the id and the changed value.
    rows.overrideProblems = {kavrel::tables::weightOf("ALL50_unh", 3)};
    rows.overrideFields = {kavrel::tables::displayNameOf("swh", "swh_4", "Hersteller")};
    // noReferenceFieldOf keeps TOY15's condition and place but drops its reference field, so its
    // problem id has no path: "#TOY15_toy_2".
    static const kavrel::RuleCheck toyChecks[] = {kavrel::noReferenceFieldOf("TOY15_toy_2")};
    rows.overrideRules = {kavrel::derivedFlow("toy", toyChecks)};
    const toy::Definition definition(rows);
    const auto composed = kavrel::composeRuleSet(definition.get());
    const auto shared = kavrel::composedRuleSetOf(toy::definition());

    const ProblemRow& unh = problem(*composed, "ALL50_unh");
    EXPECT_EQ(3, unh.weight);
    EXPECT_STREQ(problem(*shared, "ALL50_unh").shortText, unh.shortText);
    EXPECT_STREQ("toyx", unh.referenceTopic);
    const ProblemRow& swh4 = problem(*composed, "swh_4");
    EXPECT_STREQ("Hersteller", swh4.fieldDisplayName);
    EXPECT_EQ(problem(*shared, "swh_4").fieldLength, swh4.fieldLength);
    for (const FieldRow& row : composed->fields) {
        if (std::string(row.name) == "swh_4") {
            EXPECT_EQ(kavrel::tables::kTextType, row.fieldType);
            EXPECT_TRUE(row.mandatory);
        }
    }
    EXPECT_EQ(flowOf(*shared, "toy"), flowOf(*composed, "toy"));

    ToyRun run(definition.get());
    run.remove("toyx[0].toy[0].toy_3");
    EXPECT_EQ((std::vector<std::string>{"toyx[0].toy[0].toy_3#ALL01_toy_3|0|9", "#TOY15_toy_2|0|3"}),
              run.perform());
}

// The shared rows that only some rule sets take, and the shared checks that
// some rule sets write another way.
TEST(ToyRuleSet, TakesOptionalSharedRowsAndVariants)
{
    namespace common = kavrel::common;
    toy::Rows rows = toy::rows();
    // The extra parts bring uvt, vin, abs and the physician rows of abs; their declarations go
    // before "]>", and their body steps give unh, uvt, vin, toy, abs, swh.
    rows.extraParts = {&common::kUvt, &common::kVin, &common::kAbs, &common::kAbsPhysician};
    rows.structure.insert(rows.structure.end() - 1,
                          {common::kUvtDeclaration, common::kVinDeclaration, common::kAbsDeclaration});
    rows.structure[3] = "<!ELEMENT toyx (unh, uvt, vin, toy+, abs, swh)>";
    rows.bodyFlow.insert(rows.bodyFlow.begin() + 1, {kavrel::bodyStep("uvt"), kavrel::bodyStep("vin")});
    rows.bodyFlow.insert(rows.bodyFlow.end() - 1, kavrel::bodyStep("abs"));
    // The ALL50_uvt variant runs through the property ANZ_UVT_UNGUELTIG, which every case then
    // finds in the log; UVT41 loses its reference field, so its id has no path.
    rows.overrideBodyChecks = {common::kAll50UvtThroughProperty, kavrel::noReferenceFieldOf("UVT41_uvt_4_vin_9")};
    const toy::Definition definition(rows);

    const RunCase cases[] = {
        {"clean", [](ToyRun&) {}, {}},
        {"abs_8 missing", [](ToyRun& r) { r.remove("toyx[0].abs[0].abs_8"); }, {"#ALL01_abs_8|0|1"}},
        {"birth after accident", [](ToyRun& r) { r.set("toyx[0].vin[0].vin_9", "02.03.2022"); },
         {"#UVT41_uvt_4_vin_9|0|1"}},
        {"two uvt", [](ToyRun& r) { r.count("toyx[0].uvt", 2); }, {"#ALL50_uvt|0|1"}},
    };
    for (const auto& c : cases) {
        ToyRun run(definition.get());
        // These texts fill the new segments so the clean case reports nothing; vin_9 "02.03.2022"
        // lies after uvt_4 "01.03.2022", which gives UVT41.
        for (const auto& value : std::vector<std::pair<std::string, std::string>>{
                 {"toyx[0].uvt[0].uvt_1", "BG"}, {"toyx[0].uvt[0].uvt_2", "120390001"},
                 {"toyx[0].uvt[0].uvt_3", "14.03.2022"}, {"toyx[0].uvt[0].uvt_4", "01.03.2022"},
                 {"toyx[0].vin[0].vin_1", "Muster"}, {"toyx[0].vin[0].vin_2", "Eva"},
                 {"toyx[0].vin[0].vin_4", "w"}, {"toyx[0].vin[0].vin_5", "10115"},
                 {"toyx[0].vin[0].vin_6", "Berlin"}, {"toyx[0].vin[0].vin_7", "Weg 1"},
                 {"toyx[0].vin[0].vin_9", "12.08.1985"}, {"toyx[0].vin[0].vin_12", "0"},
                 {"toyx[0].abs[0].abs_1", "Praxis"}, {"toyx[0].abs[0].abs_4", "Berlin"},
                 {"toyx[0].abs[0].abs_7", "Dr. Muster"}, {"toyx[0].abs[0].abs_8", "Dr. Muster"}}) {
            run.set(value.first, value.second);
        }
        // Counts are set before the case's change, so "two uvt" can raise uvt to 2.
        run.count("toyx[0].uvt", 1);
        run.count("toyx[0].vin", 1);
        run.count("toyx[0].abs", 1);
        c.change(run);
        EXPECT_EQ(c.problems, run.perform()) << c.name;
        EXPECT_NE(std::string::npos, run.log().find("Eigenschaft ANZ_UVT_UNGUELTIG")) << c.name;
    }
}

// Every kind of definition fault stops the rule set from loading, with type
// 9 and a message naming the fault.
TEST(ToyRuleSet, BrokenDefinitionsFailToLoad)
{
    using kavrel::tables::fieldProblem;
    using kavrel::tables::ruleProblem;
    using kavrel::tables::textField;
    const struct {
        const char* fault;
        std::function<void(toy::Rows&)> breakIt;
    } cases[] = {
        {"Prüfung in keinem Ablauf: ALL01_toy_3",
         [](toy::Rows& r) {
             // The same flow as the derived one but without ALL01_toy_3, which is then in no flow.
             r.toyFlow = {kavrel::fieldCheck("toy_1"), kavrel::fieldCheck("toy_2"), kavrel::fieldCheck("toy_3"),
                          kavrel::fieldCheck("toy_4"), kavrel::check("ALL03_toy_4"), kavrel::chained("ALL15_toy_4"),
                          kavrel::chained("ALL26_toy_4"), kavrel::fieldCheck("toy_5"), kavrel::check("TOY15_toy_2")};
         }},
        {"Prüfung in keinem Ablauf: ALL01_toy_9",
         [](toy::Rows& r) {
             // The check is placed after the loop of "toys", a segment the body does not have, so
             // it lands in no flow.
             r.bodyChecks.push_back(
                 kavrel::indexedCheck("ALL01_toy_9", "toy", "toy_1", kavrel::shapes::countBelow).runAfterLoopOf("toys"));
         }},
        {"Prüfung in keinem Ablauf: ALL50_xy",
         [](toy::Rows& r) {
             r.rootChecks.push_back(kavrel::currentFieldCheck("ALL50_xy", kavrel::shapes::countBelow, "toyx", 1));
             r.problems.push_back(ruleProblem("ALL50_xy", 1, kavrel::tables::kRootTopic, "ALL50#2 xy"));
         }},
        {"Feld ohne Feldprüfung im Segmentablauf: toy.toy_5",
         [](toy::Rows& r) {
             // This flow has every check but no field step for toy_5.
             r.toyFlow = {kavrel::fieldCheck("toy_1"), kavrel::fieldCheck("toy_2"), kavrel::fieldCheck("toy_3"),
                          kavrel::check("ALL01_toy_3"), kavrel::fieldCheck("toy_4"), kavrel::check("ALL03_toy_4"),
                          kavrel::chained("ALL15_toy_4"), kavrel::chained("ALL26_toy_4"), kavrel::check("TOY15_toy_2")};
         }},
        {"Segment nicht im Rumpfablauf: swh", [](toy::Rows& r) { r.bodyFlow.pop_back(); }},
        {"Fehler-ID doppelt definiert: ALL50_toy",
         [](toy::Rows& r) { r.problems.push_back(ruleProblem("ALL50_toy", 1, "toyx", "ALL50#2 zweimal")); }},
        {"Prüfung doppelt definiert: ALL01_toy_3",
         [](toy::Rows& r) {
             // The body check reuses the id of the toy check ALL01_toy_3.
             r.bodyChecks.push_back(kavrel::currentFieldCheck("ALL01_toy_3", kavrel::shapes::countBelow, "toy", 1));
         }},
        {"Feld doppelt definiert: toy.toy_1", [](toy::Rows& r) { r.fields.push_back(textField("toy", "toy_1", "Name", 5)); }},
        {"Segment doppelt definiert: toy", [](toy::Rows& r) { r.segments.push_back(r.segments[0]); }},
        {"Werteliste doppelt definiert: FARBE",
         [](toy::Rows& r) { r.valueLists.push_back(r.valueLists[0].withBareCodes()); }},
        {"Wertelisten-Schlüssel unbekannt: #FARBEN", [](toy::Rows& r) { r.fields[1].valueListKey = "#FARBEN"; }},
        {"Wertelisten-Schlüssel unbekannt: #FARBE.'gruen'", [](toy::Rows& r) { r.valueKeys = {"#FARBE.'gruen'"}; }},
        {"Wertelisten-Schlüssel unbekannt: #FARBE.'blau'",
         [](toy::Rows& r) { r.toyChecks[1] = kavrel::detailCheck("ALL01_toy_3", "toy_2", "#FARBE.'blau'", "toy_3"); }},
        {"Hilfstyp fehlt für Prüfung: ALL26_toy_4", [](toy::Rows& r) { r.fields.pop_back(); }},
        {"Überschreibung ohne Gegenstück: ALL50_xyz",
         [](toy::Rows& r) { r.overrideProblems.push_back(ruleProblem("ALL50_xyz", 1, "toyx", "ALL50#2 xyz")); }},
        {"Überschreibung ohne Gegenstück: ALL50_xyz",
         [](toy::Rows& r) { r.overrideBodyChecks.push_back(kavrel::noReferenceFieldOf("ALL50_xyz")); }},
        {"Überschreibung unter den Teilen: ALL50_toy",
         [](toy::Rows& r) { r.problems[1] = kavrel::tables::weightOf("ALL50_toy", 3); }},
        {"Überschreibung unter den Teilen: toy_1",
         [](toy::Rows& r) { r.fields[0] = kavrel::tables::displayNameOf("toy", "toy_1", "Titel"); }},
        {"Feldfehler ohne Feld: toy_9", [](toy::Rows& r) { r.problems.push_back(fieldProblem("toy_9", "TOY_9#2 x")); }},
        {"Prüfung ohne Platz im Segmentablauf: ALL03_toy_9",
         [](toy::Rows& r) {
             // toy_9 is no toy field, so the flow has no place for its check.
             r.toyChecks.push_back(kavrel::mainFieldCheck("ALL03_toy_9", "toy_9", kavrel::shapes::notNumeric));
         }},
        {"Prüfung ohne Eintrag im Fehlerkatalog: ALL50_toy",
         [](toy::Rows& r) { r.problems.erase(r.problems.begin() + 1); }},
        {"Segment unbekannt: toys", [](toy::Rows& r) { r.bodyFlow[1].segment = "toys"; }},
    };
    // Each case breaks a fresh copy of the rows; the Definition still builds, and only the RuleSet
    // constructor finds the fault.
    for (const auto& c : cases) {
        toy::Rows rows = toy::rows();
        c.breakIt(rows);
        const toy::Definition definition(rows);
        try {
            kavrel::RuleSet ruleSet(definition.get());
            ADD_FAILURE() << c.fault << ": loaded";
        } catch (const pl::PlausiException& e) {
            EXPECT_EQ(pl::EXCEPTION_INVALID_ARGUMENT, e.getType()) << c.fault;
            // The message must be exactly the fixed prefix followed by the fault text of the case.
            EXPECT_EQ(std::string("Regelwerk fehlerhaft definiert: ") + c.fault, e.getMessage());
        }
    }
}

// A check that no flow runs loads when it says so.
TEST(ToyRuleSet, CheckMarkedAsNeverRunLoads)
{
    toy::Rows rows = toy::rows();
    // notRun exempts the check from the rule that every check needs a flow, but its catalogue row
    // is still added.
    rows.bodyChecks.push_back(
        kavrel::currentFieldCheck("ALL50_xy", kavrel::shapes::countBelow, "toy", 5).notRun());
    rows.problems.push_back(kavrel::tables::ruleProblem("ALL50_xy", 1, kavrel::tables::kBodyTopic, "ALL50#2 xy"));
    const toy::Definition definition(rows);
    EXPECT_NO_THROW(kavrel::RuleSet ruleSet(definition.get()));
}

}  // namespace
