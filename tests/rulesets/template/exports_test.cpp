// The rule library's frame: its string table, the load and unload exports
// of every registered rule set, and the loader that binds a rule set by its
// name (ABRZ's here).
#include <dlfcn.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <pl/loader.h>

#include "common/registry.h"

extern "C" int kavrelLoadString(unsigned int id, char* buffer, int bufferSize);

namespace {

TEST(RuleLibraryFrame, StringTableHoldsTheVersionOnly)
{
    char buffer[32];
    EXPECT_EQ(7, kavrelLoadString(1, buffer, sizeof buffer));
    EXPECT_STREQ("22_2_01", buffer);
    EXPECT_EQ(3, kavrelLoadString(1, buffer, 4));
    EXPECT_STREQ("22_", buffer);
    EXPECT_EQ(0, kavrelLoadString(2, buffer, sizeof buffer));
    EXPECT_EQ(0, kavrelLoadString(1, buffer, 0));
}

TEST(RuleLibraryFrame, EveryRegisteredRuleSetExportsItsUnloadFunction)
{
    // Opened by its soname as the loader opens it: the linker may leave the
    // library out of this program, whose rule sets come from the objects.
    void* library = dlopen(KAV_RULE_LIBRARY_SONAME, RTLD_NOW);
    ASSERT_NE(nullptr, library) << dlerror();
    ASSERT_FALSE(kavrel::registeredRuleSets().empty());
    for (const kavrel::RuleSetDefinition* definition : kavrel::registeredRuleSets()) {
        const std::string name = definition->ruleSetName;
        auto load = reinterpret_cast<pl::Plausi* (*)()>(dlsym(library, ("loadPlausi" + name).c_str()));
        auto unload = reinterpret_cast<void (*)(pl::Plausi*)>(dlsym(library, ("unloadPlausi" + name).c_str()));
        ASSERT_NE(nullptr, load) << name;
        ASSERT_NE(nullptr, unload) << name;
        unload(nullptr);
        unload(load());  // deleted through the virtual destructor
    }
    dlclose(library);
}

TEST(RuleLibraryFrame, LoaderBindsTheRuleSetByName)
{
    pl::PlausiLoader loader;
    pl::Plausi* plausi = loader.loadPlausi("kavrel", "ABRZ_22_2_01");
    ASSERT_NE(nullptr, plausi);
    EXPECT_STREQ("ABRZ_22_2_01", plausi->getRuleSetName());
    loader.unloadPlausi(plausi, "ABRZ_22_2_01");
}

}  // namespace
