// Binds the toy rule library (libkavreltoy.so) through the real dynamic loader.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "pl/context.h"
#include "pl/datarecord.h"
#include "pl/dynload.h"
#include "pl/exception.h"
#include "pl/loader.h"
#include "pl/plausi.h"
#include "pl/value.h"
#include "thrown_by.h"

using namespace pl;

namespace {

constexpr const char* kLibrary = "kavreltoy";
constexpr const char* kRuleSet = "TOY_1_0";


// Drops the first line of the log, the START header, so the comparisons do not depend on its
// content, and returns the remaining lines in order. An empty log gives an empty vector.
std::vector<std::string> entries(const std::string& log) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    std::string line;
    std::getline(in, line); // START: ...
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

// One check: record, context with a trace log, loader and the bound toy rule set.
struct Check {
    // Declared before context, because members are built in declaration order and the context
    // keeps a pointer to this record.
    SimpleDataRecord record;
    PlausiContext context{&record};
    std::ostringstream log;
    // Trace level makes every section entry and exit show up in the log, which the flow tests
    // compare line by line.
    std::unique_ptr<Logger> logger = std::make_unique<Logger>(&log, LOG_LEVEL_TRACE);
    PlausiLoader loader;
    // Stays null until the constructor body has bound the rule set; the destructor unloads only
    // when it is set.
    Plausi* plausi = nullptr;

    Check() {
        context.setLogger(logger.get());
        // A failure to bind throws out of the constructor, so the test fails before its body runs.
        plausi = loader.loadPlausi(kLibrary, kRuleSet);
    }
    ~Check() {
        // Runs in the destructor body, before any member is destroyed, so the loader that bound
        // the rule set still exists to unbind it.
        if (plausi) loader.unloadPlausi(plausi, kRuleSet);
    }
};

} // namespace

TEST(PlausiLoader, LoadsAndUnloadsTheNamedRuleSet) {
    PlausiLoader loader;
    Plausi* plausi = loader.loadPlausi(kLibrary, kRuleSet);
    ASSERT_NE(plausi, nullptr);
    // Name and build stamp are the ones the toy library's Plausi_TOY_1_0 returns.
    EXPECT_STREQ(plausi->getRuleSetName(), "TOY_1_0");
    EXPECT_STREQ(plausi->getBuildStamp(), "20260101_000000");
    loader.unloadPlausi(plausi, kRuleSet);
}

TEST(PlausiLoader, BindingFailuresCarryTheirTypeAndName) {
    PlausiLoader loader;
    // The message names the library for a library that cannot be bound, and names the rule set for
    // any entry failure below.
    PlausiException e = thrownBy([&] { loader.loadPlausi("kavrelgibtsnicht", kRuleSet); });
    EXPECT_EQ(e.getType(), EXCEPTION_LIBRARY_NOT_LOADABLE);
    EXPECT_STREQ(e.getMessage(), "kavrelgibtsnicht");

    // The toy library binds, but it exports no load entry for this rule set name.
    e = thrownBy([&] { loader.loadPlausi(kLibrary, "ABRZ_22_2_01"); });
    EXPECT_EQ(e.getType(), EXCEPTION_LOAD_ENTRY_MISSING);
    EXPECT_STREQ(e.getMessage(), "ABRZ_22_2_01");

    // An entry that yields no object is reported like a missing one.
    e = thrownBy([&] { loader.loadPlausi(kLibrary, "LEER_1_0"); });
    EXPECT_EQ(e.getType(), EXCEPTION_LOAD_ENTRY_MISSING);
    EXPECT_STREQ(e.getMessage(), "LEER_1_0");

    // The library of LEER_1_0 was bound, but it exports no unload entry.
    e = thrownBy([&] { loader.unloadPlausi(nullptr, "LEER_1_0"); });
    EXPECT_EQ(e.getType(), EXCEPTION_UNLOAD_ENTRY_MISSING);
    EXPECT_STREQ(e.getMessage(), "LEER_1_0");
}

// A rule library is asked for by its soname, so an installed tree needs no
// development link; a failure names every file tried with the linker's reason.
TEST(DynamicLoading, AsksForTheSonameAndSaysWhyNot) {
    std::string failure;
    EXPECT_EQ(dynload::loadLibrary("kavrelgibtsnicht", &failure), nullptr);
    // rfind with position 0 tests a prefix: the first attempt uses the soname, with the version
    // suffix .so.1, and is followed by the linker's reason.
    EXPECT_EQ(failure.rfind("libkavrelgibtsnicht.so.1: ", 0), 0u) << failure;
    // After the normal search, the runtime's own folder.
    const size_t second = failure.find("; /");
    ASSERT_NE(second, std::string::npos) << failure;
    EXPECT_NE(failure.find("/libkavrelgibtsnicht.so.1: ", second), std::string::npos) << failure;
    // The reason after the second ": " must not be empty.
    EXPECT_GT(failure.size(), failure.find(": ", second) + 2) << failure;

    // Sentinel text: a successful load must leave the failure string untouched.
    failure = "unberührt";
    EXPECT_NE(dynload::loadLibrary(kLibrary, &failure), nullptr);
    EXPECT_EQ(failure, "unberührt");
}

TEST(PlausiLoader, UnloadOfANameThisLoaderNeverLoaded) {
    PlausiLoader owner;
    Plausi* plausi = owner.loadPlausi(kLibrary, kRuleSet);
    PlausiLoader fresh;
    // The second loader has not bound this rule set itself, so it reports a missing unload entry
    // even though the library exports one.
    PlausiException e = thrownBy([&] { fresh.unloadPlausi(plausi, kRuleSet); });
    EXPECT_EQ(e.getType(), EXCEPTION_UNLOAD_ENTRY_MISSING);
    EXPECT_STREQ(e.getMessage(), "TOY_1_0");
    // The owning loader still has to unbind, or the object would stay alive.
    owner.unloadPlausi(plausi, kRuleSet);
}

TEST(Plausi, PerformRunsTheStandardFlowAndLogsEverySection) {
    Check check;
    // One toy element with two seg elements, where only seg[0] has seg_1 set. So only seg[1]
    // yields a problem.
    check.record.setSize("toy", 1);
    check.record.setSize("toy[0].seg", 2);
    check.record.setValue("toy[0].seg[0].seg_1", "da");
    check.plausi->perform(&check.context);

    ASSERT_EQ(check.context.getNumOfProblems(), 1);
    PlausiProblem* problem = check.context.getProblem(0);
    EXPECT_STREQ(problem->getId(), "toy[0].seg[1].seg_1#TOY01_seg_1");
    // Sections are listed innermost first: rule check, then flow, then the run's root section.
    ASSERT_EQ(problem->getNumOfPlausiSections(), 3);
    EXPECT_STREQ(problem->getPlausiSection(0), "Prüfung TOY01_seg_1");
    EXPECT_STREQ(problem->getPlausiSection(1), "Ablauf StandardAblauf");
    EXPECT_STREQ(problem->getPlausiSection(2), "Plausi");
    ASSERT_EQ(problem->getNumOfAccessedFields(), 1);
    EXPECT_EQ(problem->getAccessedField(0), problem->getReferenceField());

    // The rule check section is entered once per seg element. The problem trace falls inside the
    // second pass, the one for seg[1].
    std::vector<std::string> lines = entries(check.log.str());
    std::vector<std::string> expected = {
        "TRACE: --> Plausi",
        "TRACE:   --> Ablauf StandardAblauf",
        "TRACE:     --> Prüfung TOY01_seg_1",
        "TRACE:     <-- Prüfung TOY01_seg_1",
        "TRACE:     --> Prüfung TOY01_seg_1",
        "TRACE: FehlerID angeschrieben: toy[0].seg[1].seg_1#TOY01_seg_1",
        "TRACE:     <-- Prüfung TOY01_seg_1",
        "TRACE:   <-- Ablauf StandardAblauf",
        "TRACE: <-- Plausi",
    };
    EXPECT_EQ(lines, expected);
}

TEST(Plausi, UnknownFlowPassesAfterTheRunEnded) {
    Check check;
    // The trailing space makes the name differ from "StandardAblauf", so the toy rule set throws
    // for an unknown flow.
    check.context.setFlow("StandardAblauf ");
    PlausiException e = thrownBy([&] { check.plausi->perform(&check.context); });
    EXPECT_EQ(e.getType(), EXCEPTION_UNKNOWN_PROCEDURE);
    EXPECT_STREQ(e.getMessage(), "StandardAblauf ");
    // The root section is still closed, even though the flow threw.
    EXPECT_EQ(entries(check.log.str()).back(), "TRACE: <-- Plausi");
}

TEST(Plausi, ExceptionOutOfNestedSectionsLeavesEveryOne) {
    Check check;
    check.context.setFlow("Ausnahme");
    // The two SectionScope objects in the toy flow unwind inner before outer, so the leaves appear
    // in reverse order of the entries.
    PlausiException e = thrownBy([&] { check.plausi->perform(&check.context); });
    EXPECT_EQ(e.getType(), EXCEPTION_CONVERSION);
    EXPECT_STREQ(e.getMessage(), "Kaputt.");
    std::vector<std::string> expected = {
        "TRACE: --> Plausi",
        "TRACE:   --> Ablauf Ausnahme",
        "TRACE:     --> Prüfung TOY99",
        "TRACE:     <-- Prüfung TOY99",
        "TRACE:   <-- Ablauf Ausnahme",
        "TRACE: <-- Plausi",
    };
    EXPECT_EQ(entries(check.log.str()), expected);
}

TEST(Plausi, SectionLeftOpenByRuleCodeIsClosedWithTheRun) {
    Check check;
    check.context.setFlow("Unbalanciert");
    check.plausi->perform(&check.context);
    std::vector<std::string> lines = entries(check.log.str());
    // Four lines: enter Plausi, enter the flow, then the run closes the flow section that the rule
    // code left open, and finally Plausi.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2], "TRACE:   <-- Ablauf Unbalanciert");
    EXPECT_EQ(lines[3], "TRACE: <-- Plausi");
}

TEST(Plausi, FunctionResultOutlivesTheRun) {
    Check check;
    // Built after the function's own section has closed, so the value survives the run and the
    // caller deletes it.
    Value* structure = check.plausi->performFunction("strukturbeschreibung", &check.context);
    ASSERT_NE(structure, nullptr);
    EXPECT_STREQ(structure->asString(), "<!DOCTYPE toy [<!ELEMENT toy (seg*)>]>");
    delete structure;

    PlausiException e = thrownBy([&] { check.plausi->performFunction(nullptr, &check.context); });
    EXPECT_EQ(e.getType(), EXCEPTION_INVALID_ARGUMENT);
    EXPECT_STREQ(e.getMessage(), "Kein Funktionsname angegeben.");
    // Function names are matched case-sensitively.
    e = thrownBy([&] { check.plausi->performFunction("Strukturbeschreibung", &check.context); });
    EXPECT_EQ(e.getType(), EXCEPTION_UNKNOWN_PROCEDURE);
    EXPECT_STREQ(e.getMessage(), "Strukturbeschreibung");
}

TEST(Plausi, PerformFieldCheckRunsTheFieldsProcedure) {
    Check check;
    // seg_1 of seg[0] has no value, so the registered procedure reports it as missing, with the id
    // made from the field's hierarchy plus "#seg_1".
    check.plausi->performFieldCheck("toy[0].seg[0].seg_1", &check.context);
    ASSERT_EQ(check.context.getNumOfProblems(), 1);
    PlausiProblem* problem = check.context.getProblem(0);
    EXPECT_STREQ(problem->getId(), "toy[0].seg[0].seg_1#seg_1");
    EXPECT_EQ(problem->getInfoType(), PIT_MISSING);

    check.record.setValue("toy[0].seg[1].seg_1", "da");
    check.plausi->performFieldCheck("toy[0].seg[1].seg_1", &check.context);
    // With a value present, no new problem is added and the count stays at 1.
    EXPECT_EQ(check.context.getNumOfProblems(), 1);
}

TEST(Plausi, PerformFieldCheckFailures) {
    Check check;
    PlausiException e = thrownBy([&] { check.plausi->performFieldCheck("toy[0].toy_1", &check.context); });
    EXPECT_EQ(e.getType(), EXCEPTION_UNKNOWN_PROCEDURE);
    // The message drops the indices: the procedure is looked up by the path "toy.toy_1", and none
    // is registered for it.
    EXPECT_STREQ(e.getMessage(), "toy.toy_1");
    EXPECT_EQ(check.context.getNumOfProblems(), 0);

    e = thrownBy([&] { check.plausi->performFieldCheck("toy[0].nix", &check.context); });
    EXPECT_EQ(e.getType(), EXCEPTION_UNKNOWN_FIELD);
    // An unknown field is named only by its last component.
    EXPECT_STREQ(e.getMessage(), "nix");
    EXPECT_EQ(entries(check.log.str()).back(), "TRACE: <-- Plausi");
}

TEST(Plausi, ClassificationsByCodeAndByValue) {
    Check check;
    // Every lookup that misses returns this same invalid object, which the pointer comparisons
    // below rely on.
    Value* missing = check.plausi->getClassificationByCode("#NIX");
    EXPECT_FALSE(missing->isValid());
    EXPECT_EQ(check.plausi->getClassificationByCode("#NIX.'x'"), missing);
    EXPECT_EQ(check.plausi->getClassificationByValue("#NIX"), missing);

    Value* entry = check.plausi->getClassificationByCode("#L.'a'");
    EXPECT_TRUE(entry->isValid());
    EXPECT_STREQ(entry->asString(), "a");
    // The entry was registered under both its code key and its value key, so both lookups give one
    // object.
    EXPECT_EQ(check.plausi->getClassificationByValue("#L.'Alpha'"), entry);

    // The list itself was registered without a value key.
    EXPECT_TRUE(check.plausi->getClassificationByCode("#L")->isValid());
    EXPECT_EQ(check.plausi->getClassificationByValue("#L"), missing);
}
