// The module frame: names, stamps, dispatchers, the exports of the library.
#include <dlfcn.h>

#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include <pl/exception.h>
#include <pl/loader.h>
#include <pl/value.h>

#include "abrz/abrz.h"
#include "common/ruleset.h"
#include "record.h"

// Declared by hand and called directly: it copies the text of string id into buffer, bounded by
// bufferSize, and returns the number of characters copied.
extern "C" int kavrelLoadString(unsigned int id, char* buffer, int bufferSize);

namespace {

using kavtest::RecordRun;

// Passes only if call throws a PlausiException with exactly this type and message; returning
// normally adds a failure, and any other exception type is not caught here.
void expectException(const std::function<void()>& call, int type, const char* message)
{
    try {
        call();
        ADD_FAILURE() << "no exception";
    } catch (const pl::PlausiException& e) {
        EXPECT_EQ(type, e.getType());
        EXPECT_STREQ(message, e.getMessage());
    }
}

TEST(AbrzFrame, NamesStampAndVersion)
{
    RecordRun run("ABRZ", 0, RecordRun::Start::Empty);
    EXPECT_STREQ("ABRZ_22_2_01", run.plausi().getRuleSetName());
    EXPECT_EQ(1.0, run.plausi().getRuntimeVersion());
    // The form is eight digits, an underscore and six digits, as in 20220615_101500.
    EXPECT_TRUE(std::regex_match(run.plausi().getBuildStamp(), std::regex("[0-9]{8}_[0-9]{6}")));
    // The check keys of stored messages depend on it: it never changes.
    EXPECT_STREQ("20220615_101500", run.plausi().getBuildStamp());
}

TEST(AbrzFrame, StringTableHoldsTheVersionOnly)
{
    char buffer[32];
    EXPECT_EQ(7, kavrelLoadString(1, buffer, sizeof buffer));
    EXPECT_STREQ("22_2_01", buffer);
    // A 4-byte buffer takes three characters plus the terminator, and 3 is returned; an unknown id
    // or a zero size returns 0.
    EXPECT_EQ(3, kavrelLoadString(1, buffer, 4));
    EXPECT_STREQ("22_", buffer);
    EXPECT_EQ(0, kavrelLoadString(2, buffer, sizeof buffer));
    EXPECT_EQ(0, kavrelLoadString(1, buffer, 0));
}

TEST(AbrzFrame, StructureDescriptionIsTheOnlyFunction)
{
    RecordRun run("ABRZ", 0, RecordRun::Start::Empty);
    std::unique_ptr<pl::Value> text(run.plausi().performFunction("strukturbeschreibung", &run.context()));
    const std::string structure = text->asString();
    // find returning 0 checks the prefix; rfind landing at size minus tail length checks that the
    // text ends with the tail.
    EXPECT_EQ(0u, structure.find("<!DOCTYPE abrz_file [<!ELEMENT abrz_file (unb, abrz)>"));
    const std::string tail = "<!ELEMENT swi (swi_1?,swi_2?)>]>";
    EXPECT_EQ(structure.size() - tail.size(), structure.rfind(tail));

    // Names match exactly: other case, a trailing blank, the empty name or another procedure's
    // name all throw UNKNOWN_PROCEDURE with the name as message, while a null name is an invalid
    // argument instead.
    for (const char* name : {"Strukturbeschreibung", "rel_5_leer", "", "strukturbeschreibung "}) {
        expectException([&] { delete run.plausi().performFunction(name, &run.context()); },
                        pl::EXCEPTION_UNKNOWN_PROCEDURE, name);
    }
    expectException([&] { delete run.plausi().performFunction(nullptr, &run.context()); },
                    pl::EXCEPTION_INVALID_ARGUMENT, "Kein Funktionsname angegeben.");
}

TEST(AbrzFrame, FlowDispatcherServesOnlyTheStandardFlow)
{
    // The flow is found by name, and a run with no flow set behaves the same; the name with a
    // trailing blank is rejected as an unknown procedure.
    RecordRun byName("ABRZ");
    byName.storeEntries();
    byName.context().setFlow("StandardAblauf");
    EXPECT_TRUE(byName.perform().empty());

    RecordRun standard("ABRZ");
    EXPECT_TRUE(standard.perform().empty());

    RecordRun wrong("ABRZ", 0, RecordRun::Start::Empty);
    wrong.context().setFlow("StandardAblauf ");
    expectException([&] { wrong.plausi().perform(&wrong.context()); },
                    pl::EXCEPTION_UNKNOWN_PROCEDURE, "StandardAblauf ");
}

TEST(AbrzFrame, EveryRegisteredRuleSetExportsItsUnloadFunction)
{
    // RTLD_NOLOAD returns a handle only if the library is already loaded into this process, so the
    // dlsym lookups see the exports the tests link against.
    void* self = dlopen(KAV_RULE_LIBRARY_SONAME, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, self);
    ASSERT_FALSE(kavrel::registeredRuleSets().empty());
    for (const kavrel::RuleSetDefinition* definition : kavrel::registeredRuleSets()) {
        const std::string name = definition->ruleSetName;
        auto load = reinterpret_cast<pl::Plausi* (*)()>(dlsym(self, ("loadPlausi" + name).c_str()));
        auto unload = reinterpret_cast<void (*)(pl::Plausi*)>(dlsym(self, ("unloadPlausi" + name).c_str()));
        ASSERT_NE(nullptr, load) << name;
        ASSERT_NE(nullptr, unload) << name;
        // unload must accept null; unload(load()) then pairs each load with exactly one unload.
        unload(nullptr);
        unload(load());  // deleted through the virtual destructor
    }
    dlclose(self);
}

TEST(AbrzFrame, LoaderBindsTheRuleSetByName)
{
    pl::PlausiLoader loader;
    pl::Plausi* plausi = loader.loadPlausi("kavrel", "ABRZ_22_2_01");
    ASSERT_NE(nullptr, plausi);
    EXPECT_STREQ("ABRZ_22_2_01", plausi->getRuleSetName());
    loader.unloadPlausi(plausi, "ABRZ_22_2_01");
}

}  // namespace
