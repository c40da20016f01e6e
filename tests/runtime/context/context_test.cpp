/*
 * Exercises the run-time bookkeeping of a check: PlausiContext with its problem list, logger and
 * named tables; PlausiProblem setters; and RuntimeContext with its nested sections. A
 * RuntimeContext opens a root section named "Plausi" on construction and leaves every still-open
 * section on destruction, writing an indented "-->" or "<--" trace line for each. Objects adopted
 * or created while a section is current are released when that section is left. SectionScope ties
 * a section to a C++ scope, so it is left even when an exception passes. Field accesses are
 * gathered by the outermost check section and copied, together with the section names, into
 * problems by setSectionInfosToProblem.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "pl/array.h"
#include "pl/context.h"
#include "pl/datarecord.h"
#include "pl/exception.h"
#include "pl/field.h"
#include "pl/range.h"
#include "pl/value.h"

using namespace pl;

namespace {

// Counts its destructions, so a test can see when a section released it.
class Tracked : public PlausiObject {
public:
    // Keeps a pointer to a counter owned by the test, which must outlive every Tracked made with
    // it.
    explicit Tracked(int* deaths) : deaths_(deaths) {}
    // Each destruction adds one, so a test can compare the count right after leaving a section to
    // learn which objects that section released.
    ~Tracked() override { ++*deaths_; }

private:
    int* deaths_;
};

// The entries of a log, without the opening line.
std::vector<std::string> entries(const std::ostringstream& log) {
    // Reads the logger's stream back line by line. Entries are compared as whole strings, so the
    // level prefix and indentation must match exactly.
    std::vector<std::string> lines;
    std::istringstream in(log.str());
    std::string line;
    // The header line is discarded so that the expected lists can start with the root section's
    // entry.
    std::getline(in, line); // START: ...
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// Members are built in declaration order: record before plausi, which takes its address, and log
// before logger, which writes to it.
struct Fixture {
    SimpleDataRecord record;
    PlausiContext plausi{&record};
    std::ostringstream log;
    // TRACE level is needed, because the section enter and leave lines are written at that level.
    Logger logger{&log, LOG_LEVEL_TRACE};

    // Until this call the context would write to its own logger, and nothing would reach log.
    Fixture() { plausi.setLogger(&logger); }
};

// A scalar text type with no parent, no mapping and a dimension count of zero, shared by the tests
// that only need some FieldDescriptor to note.
TypeDescriptor textType(nullptr, nullptr, "f", nullptr, FT_TEXT, nullptr, 0);

} // namespace

// A new context has weight level 1, no problems, no flow, no material access, and a logger of its
// own that is not null and has fatal output off.
TEST(PlausiContext, FreshContext) {
    SimpleDataRecord record;
    PlausiContext context(&record);
    EXPECT_EQ(context.getDataRecord(), &record);
    EXPECT_EQ(context.getProblemWeightLevel(), 1);
    EXPECT_EQ(context.getNumOfProblems(), 0);
    EXPECT_EQ(context.getNumOfProblems(PT_ERROR), 0);
    EXPECT_TRUE(context.isOk());
    EXPECT_EQ(context.getFlow(), nullptr);
    EXPECT_EQ(context.getMaterialAccess(), nullptr);
    ASSERT_NE(context.getLogger(), nullptr);
    EXPECT_FALSE(context.getLogger()->isFatalOn());
}

// createProblem returns the stored problem, so getProblem(i) yields the same pointers in creation
// order, and the weight given at creation is kept.
TEST(PlausiContext, ProblemsAreKeptInCreationOrder) {
    SimpleDataRecord record;
    PlausiContext context(&record);
    PlausiProblem* first = context.createProblem(PT_ERROR, 1);
    PlausiProblem* second = context.createProblem(PT_ERROR, 9);
    EXPECT_FALSE(context.isOk());
    EXPECT_EQ(context.getNumOfProblems(), 2);
    EXPECT_EQ(context.getNumOfProblems(PT_ERROR), 2);
    EXPECT_EQ(context.getProblem(0), first);
    EXPECT_EQ(context.getProblem(1), second);
    EXPECT_EQ(second->getWeight(), 9);
}

// A file with a fault in every segment can make a rule run write any number
// of problems; no more than a report can hold are kept.
TEST(PlausiContext, KeepsAReportsWorthOfProblemsAndCountsTheRest) {
    SimpleDataRecord record;
    PlausiContext context(&record);
    PlausiProblem* last = nullptr;
    // Even past the cap createProblem still returns a usable problem, so rule code can fill in
    // whatever it gets back without checking.
    for (int i = 0; i < 100000; ++i) {
        last = context.createProblem(PT_ERROR, 1);
        ASSERT_NE(last, nullptr);
        last->setShortDescription("ALL50#2 Das Segment kommt zu oft vor.");
    }
    // Only kMaxKeptProblems stay in the list, but the count per type still includes every problem,
    // and the dropped count is the difference, 100000 - kMaxKeptProblems.
    EXPECT_EQ(context.getNumOfProblems(), PlausiContext::kMaxKeptProblems);
    EXPECT_EQ(context.getNumOfProblems(PT_ERROR), 100000);
    EXPECT_EQ(context.getNumOfDroppedProblems(), 100000 - PlausiContext::kMaxKeptProblems);
    EXPECT_FALSE(context.isOk());
    // The newest problem is not among those kept, so problems past the cap do not push out earlier
    // ones.
    for (Long i = 0; i < context.getNumOfProblems(); ++i)
        EXPECT_NE(context.getProblem(i), last);
}

// The logger lives in an outer block so it outlives the context, which shows that the context does
// not destroy a logger it was handed.
TEST(PlausiContext, SetLoggerNullReturnsToTheSilentOwnLogger) {
    std::ostringstream log;
    {
        Logger logger(&log, LOG_LEVEL_TRACE);
        {
            SimpleDataRecord record;
            PlausiContext context(&record);
            context.setLogger(&logger);
            EXPECT_EQ(context.getLogger(), &logger);
            // With null the context goes back to its own logger. Even a fatal entry then never
            // reaches the caller's stream.
            context.setLogger(nullptr);
            EXPECT_NE(context.getLogger(), &logger);
            context.getLogger()->fatal() << "verschwindet";
        }
        logger.trace() << "lebt noch"; // the context left the caller's logger alive
    }
    EXPECT_EQ(log.str().find("verschwindet"), std::string::npos);
    EXPECT_NE(log.str().find("TRACE: lebt noch"), std::string::npos);
}

// getInitParam returns the pointer that was stored, not a copy, and names that were never set give
// null.
TEST(PlausiContext, NamedTablesAndFlow) {
    SimpleDataRecord record;
    PlausiContext context(&record);
    StringValue value("x");
    context.setInitParam("a", &value);
    EXPECT_EQ(context.getInitParam("a"), &value);
    EXPECT_EQ(context.getInitParam("b"), nullptr);
    EXPECT_EQ(context.getExternalFunction("f"), nullptr);
    context.setFlow("StandardAblauf");
    EXPECT_STREQ(context.getFlow(), "StandardAblauf");

    // A stand-alone InitParams table: setting a name again replaces its entry, and clear() empties
    // the table, so later lookups give null.
    InitParams params;
    StringValue one("1");
    params.set("p", &one); // replaced below: the table does not own it
    params.set("p", new StringValue("2"));
    EXPECT_STREQ(params.get("p")->asString(), "2");
    params.clear(); // deletes "2"
    EXPECT_EQ(params.get("p"), nullptr);
    params.set("q", &value);
}

// setId copies the text, so changing the source string afterwards does not change the stored id,
// and a later null does not clear it.
TEST(PlausiProblem, SettersKeepCopiesAndIgnoreNull) {
    PlausiProblem problem(PT_ERROR, 3);
    EXPECT_EQ(problem.getId(), nullptr);
    EXPECT_EQ(problem.getInfoType(), PIT_RULE);
    EXPECT_FALSE(problem.isExceptionOccured());
    std::string id = "abrz[0].aba[0].aba_1#aba_1";
    problem.setId(id.c_str());
    id = "geändert";
    problem.setId(nullptr);
    EXPECT_STREQ(problem.getId(), "abrz[0].aba[0].aba_1#aba_1");
    // An empty message still counts as an exception having occurred. Only the call matters, not
    // the text.
    problem.setException("");
    EXPECT_TRUE(problem.isExceptionOccured());
    EXPECT_STREQ(problem.getException(), "");

    // A null section name is stored as a fixed placeholder text, while a null field is not added
    // at all.
    problem.addPlausiSection(nullptr);
    EXPECT_EQ(problem.getNumOfPlausiSections(), 1);
    EXPECT_STREQ(problem.getPlausiSection(0), "Unbekannter Plausi-Abschnitt");
    problem.addAccessedField(nullptr);
    EXPECT_EQ(problem.getNumOfAccessedFields(), 0);

    // The first argument is the count of indices that follow. A count of 0 stores no list, so the
    // getter gives null.
    problem.setReferenceFieldIndices(0);
    EXPECT_EQ(problem.getReferenceFieldIndices(), nullptr);
    // Two indices, 4 and 7, are stored and the list is closed with -1, so readers can find its end
    // without the count.
    problem.setReferenceFieldIndices(2, 4, 7);
    const Long* indices = problem.getReferenceFieldIndices();
    ASSERT_NE(indices, nullptr);
    EXPECT_EQ(indices[0], 4);
    EXPECT_EQ(indices[1], 7);
    EXPECT_EQ(indices[2], -1);
}

// Every nested section adds two spaces of indentation. The root "Plausi" line has none, "Ablauf"
// has two and "Prüfung" has four, on both its enter and its leave line.
TEST(RuntimeContext, SectionTraceLinesAreIndentedPerEnclosingSection) {
    Fixture f;
    {
        RuntimeContext run(&f.plausi, nullptr);
        run.startNewSection("Ablauf StandardAblauf", false);
        run.startNewSection("Prüfung ALL03_aba_6", true);
        run.leaveCurrentSection();
        run.leaveCurrentSection();
    }
    std::vector<std::string> expected = {
        "TRACE: --> Plausi",
        "TRACE:   --> Ablauf StandardAblauf",
        "TRACE:     --> Prüfung ALL03_aba_6",
        "TRACE:     <-- Prüfung ALL03_aba_6",
        "TRACE:   <-- Ablauf StandardAblauf",
        "TRACE: <-- Plausi",
    };
    EXPECT_EQ(entries(f.log), expected);
}

// The string value and the first Tracked belong to the root section. The second Tracked and the
// number value belong to "innen", so leaving "innen" destroys just one Tracked.
TEST(RuntimeContext, ValuesDieWithTheSectionThatMadeThem) {
    Fixture f;
    RuntimeContext run(&f.plausi, nullptr);
    int deaths = 0;
    Value* outer = run.createStringValue("außen");
    run.adopt(new Tracked(&deaths));
    run.startNewSection("innen", false);
    run.adopt(new Tracked(&deaths));
    run.createNumberValue(0);
    run.leaveCurrentSection();
    EXPECT_EQ(deaths, 1);
    EXPECT_STREQ(outer->asString(), "außen"); // still owned by the root section
    EXPECT_EQ(run.getCurrentSection()->getName(), std::string("Plausi"));
}

// Stack unwinding destroys check and then flow, each leaving its section. The Tracked adopted
// inside "Prüfung X" is released, and the current section is the root again by the time the
// handler runs.
TEST(RuntimeContext, ScopeLeavesItsSectionWhenAnExceptionPasses) {
    Fixture f;
    RuntimeContext run(&f.plausi, nullptr);
    int deaths = 0;
    try {
        SectionScope flow(&run, "Ablauf StandardAblauf");
        SectionScope check(&run, "Prüfung X", true);
        run.adopt(new Tracked(&deaths));
        throw PlausiException(EXCEPTION_CONVERSION, "Kaputt.");
    } catch (const PlausiException& e) {
        EXPECT_STREQ(e.getMessage(), "Kaputt.");
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_STREQ(run.getCurrentSection()->getName(), "Plausi");
}

// leave() also closes "vergessen", which was opened inside the scope's section and never left, so
// control returns to the root.
TEST(RuntimeContext, ScopeAlsoLeavesSectionsOpenedInsideIt) {
    Fixture f;
    RuntimeContext run(&f.plausi, nullptr);
    {
        SectionScope scope(&run, "Ablauf");
        run.startNewSection("vergessen", false); // rule code that never leaves
        scope.leave();
        EXPECT_STREQ(run.getCurrentSection()->getName(), "Plausi");
        // A result made after leave() belongs to the enclosing section.
        run.createBoolValue(true);
    }
    EXPECT_STREQ(run.getCurrentSection()->getName(), "Plausi");
}

// The scope only leaves the section it opened. Since "A" was already left, leave() does nothing,
// and "B" stays current until the test leaves it.
TEST(RuntimeContext, ScopeDoesNotLeaveASectionItDidNotOpen) {
    Fixture f;
    RuntimeContext run(&f.plausi, nullptr);
    {
        SectionScope scope(&run, "A");
        run.leaveCurrentSection();            // rule code left A itself
        run.startNewSection("B", false);      // and entered another
        scope.leave();
        EXPECT_STREQ(run.getCurrentSection()->getName(), "B");
    }
    run.leaveCurrentSection();
    EXPECT_STREQ(run.getCurrentSection()->getName(), "Plausi");
}

// Both adopted objects are destroyed, and the log holds three enter lines followed by three leave
// lines, innermost first: "Prüfung" at index 3 and the root at index 5.
TEST(RuntimeContext, DestructorLeavesEverySectionStillOpen) {
    Fixture f;
    int deaths = 0;
    {
        RuntimeContext run(&f.plausi, nullptr);
        run.startNewSection("Ablauf", false);
        run.adopt(new Tracked(&deaths));
        run.startNewSection("Prüfung", true);
        run.adopt(new Tracked(&deaths));
    }
    EXPECT_EQ(deaths, 2);
    std::vector<std::string> lines = entries(f.log);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3], "TRACE:     <-- Prüfung");
    EXPECT_EQ(lines[5], "TRACE: <-- Plausi");
}

// The second leave removes the root section itself, so there is no current section.
TEST(RuntimeContext, LeavingTooOftenNeitherCrashesNorLeaks) {
    Fixture f;
    RuntimeContext run(&f.plausi, nullptr);
    run.leaveCurrentSection();
    run.leaveCurrentSection();
    EXPECT_EQ(run.getCurrentSection(), nullptr);
    // Values and problems can still be made with no section open, and setSectionInfosToProblem
    // accepts that state.
    EXPECT_STREQ(run.createStringValue("ohne Abschnitt")->asString(), "ohne Abschnitt");
    run.setSectionInfosToProblem(run.createProblem(PT_ERROR, 1));
}

// "1.234,50" is kept as written. A tm date uses a zero-based month and years since 1900, so mday
// 3, mon 4, year 120 prints as "03.05.2020".
TEST(RuntimeContext, FactoriesMakeTheirValues) {
    Fixture f;
    RuntimeContext run(&f.plausi, nullptr);
    EXPECT_TRUE(run.createNilValue()->isNil());
    EXPECT_FALSE(run.createInvalidValue()->isValid());
    EXPECT_EQ(run.createInconvertibleValue("x")->getOperatorLevel(), OPERATOR_LEVEL_INCONVERTIBLE);
    EXPECT_TRUE(run.createBoolValue(true)->asBool());
    EXPECT_EQ(run.createNumberValue(static_cast<Integer>(5))->asInteger(), 5);
    EXPECT_STREQ(run.createNumberValue("1.234,50")->asString(), "1.234,50");
    EXPECT_STREQ(run.createDateValue("01.02.2020", nullptr)->asString(), "01.02.2020");
    tm date{};
    date.tm_mday = 3;
    date.tm_mon = 4;
    date.tm_year = 120;
    EXPECT_STREQ(run.createDateValue(&date, nullptr)->asString(), "03.05.2020");

    Value* one = run.createNumberValue(1);
    Value* eleven = run.createNumberValue(11);
    // A closed interval from 1 to 11 prints as "1++11".
    Value* interval = run.createIntervalRange(one, eleven, INTERVAL_CLOSED);
    EXPECT_STREQ(interval->asString(), "1++11");
    // The first argument is the number of values that follow. Each value prints in brackets, and a
    // series of zero prints a fixed text.
    Value* series = run.createRangeSeries(2, run.createStringValue("ABGA"), run.createStringValue("DABE"));
    EXPECT_STREQ(series->asString(), "[ABGA][DABE]");
    EXPECT_STREQ(run.createRangeSeries(0)->asString(), "'lehre Wertebereichs-Reihe'");

    // A sequence given 1, 3 and 9 yields 1, 3, 5, 7 and 9, and those add up to 25.
    Value* sequence = run.createSequenceRange(one, run.createNumberValue(3), run.createNumberValue(9));
    ValueIterator* it = run.createIterator(sequence);
    Integer sum = 0;
    while (it->hasNext()) sum += it->next()->asInteger();
    EXPECT_EQ(sum, 25);

    // createValue makes a distinct object with the same content.
    Value* copy = run.createValue(series);
    EXPECT_NE(copy, series);
    EXPECT_STREQ(copy->asString(), "[ABGA][DABE]");
}

// The RuntimeContext forwards both lookups to the resource it was built with and hands back the
// resource's pointers unchanged.
TEST(RuntimeContext, ClassificationLookupsGoToTheSource) {
    struct Source : ClassificationRessource {
        StringValue code{"c"};
        StringValue value{"v"};
        Value* getClassificationByCode(const char*) override { return &code; }
        Value* getClassificationByValue(const char*) override { return &value; }
    } source;
    Fixture f;
    RuntimeContext run(&f.plausi, &source);
    EXPECT_EQ(run.getClassificationByCode("#X"), &source.code);
    EXPECT_EQ(run.getClassificationByValue("#X"), &source.value);
}

// Accesses noted anywhere inside a check section are kept by that check. A section opened inside
// it keeps none and reports that it is called from a check.
TEST(Section, AccessIsNotedInTheOutermostCheckSection) {
    Fixture f;
    RuntimeContext run(&f.plausi, nullptr);
    FieldDescriptor a(&textType, nullptr), b(&textType, nullptr), c(&textType, nullptr);

    run.startNewSection("Ablauf", false);
    run.startNewSection("Prüfung", true);
    PlausiSection* check = run.getCurrentSection();
    // The check section itself is not inside another check.
    EXPECT_FALSE(check->isCalledFromCheckProc());
    check->noteFieldAccess(&a);
    check->noteFieldAccess(&a);
    check->noteFieldAccess(&a);
    run.startNewSection("Funktion hilfe", false);
    EXPECT_TRUE(run.getCurrentSection()->isCalledFromCheckProc());
    run.getCurrentSection()->noteFieldAccess(&a);
    run.getCurrentSection()->noteFieldAccess(&b);
    EXPECT_EQ(run.getCurrentSection()->getNumOfAccessedFields(), 0);

    // A problem written inside the function sees none of the fields.
    PlausiProblem* inFunction = run.createProblem(PT_ERROR, 1);
    // The problem lists the section names innermost first: "Funktion hilfe", "Prüfung", "Ablauf",
    // "Plausi". It lists no fields, because the function section it was written in holds none.
    run.setSectionInfosToProblem(inFunction);
    EXPECT_EQ(inFunction->getNumOfAccessedFields(), 0);
    ASSERT_EQ(inFunction->getNumOfPlausiSections(), 4);
    EXPECT_STREQ(inFunction->getPlausiSection(0), "Funktion hilfe");
    EXPECT_STREQ(inFunction->getPlausiSection(3), "Plausi");
    run.leaveCurrentSection();

    // The check keeps each field once, in reading order, and so does its problem.
    ASSERT_EQ(check->getNumOfAccessedFields(), 2);
    EXPECT_EQ(check->getAccessedField(0), &a);
    EXPECT_EQ(check->getAccessedField(1), &b);
    PlausiProblem* inCheck = run.createProblem(PT_ERROR, 1);
    run.setSectionInfosToProblem(inCheck);
    ASSERT_EQ(inCheck->getNumOfAccessedFields(), 2);
    EXPECT_EQ(inCheck->getAccessedField(0), &a);
    EXPECT_EQ(inCheck->getAccessedField(1), &b);
    ASSERT_EQ(inCheck->getNumOfPlausiSections(), 3);
    EXPECT_STREQ(inCheck->getPlausiSection(0), "Prüfung");
    EXPECT_STREQ(inCheck->getPlausiSection(1), "Ablauf");
    EXPECT_STREQ(inCheck->getPlausiSection(2), "Plausi");
    run.leaveCurrentSection();

    // Outside any check the innermost section keeps the access.
    run.getCurrentSection()->noteFieldAccess(&c);
    EXPECT_EQ(run.getCurrentSection()->getNumOfAccessedFields(), 1);
}

// Field::get notes the field in the current check section, so a problem written afterwards names
// it.
TEST(Section, FieldReadNotesTheAccess) {
    Fixture f;
    RuntimeContext run(&f.plausi, nullptr);
    Field field(&textType, nullptr);
    run.startNewSection("Prüfung", true);
    field.get(&run);
    PlausiProblem* problem = run.createProblem(PT_ERROR, 1);
    run.setSectionInfosToProblem(problem);
    ASSERT_EQ(problem->getNumOfAccessedFields(), 1);
    EXPECT_EQ(problem->getAccessedField(0), &field);
}
