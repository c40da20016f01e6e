// The library's frame: ABRZ's build stamp, the string table, the exports and
// the loader.
#include <dlfcn.h>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include <pl/loader.h>

#include "abrz/abrz.h"
#include "record.h"

extern "C" int kavrelLoadString(unsigned int id, char* buffer, int bufferSize);

namespace {

using kavtest::RecordRun;

// The check keys of stored messages depend on the build stamp: it never
// changes. (Its form and the rest of each rule set's frame are invariants of
// every rule set, tests/rulesets/template.)
TEST(AbrzFrame, BuildStampNeverChanges)
{
    RecordRun run("ABRZ", 0, RecordRun::Start::Empty);
    EXPECT_STREQ("20220615_101500", run.plausi().getBuildStamp());
}

TEST(AbrzFrame, StringTableHoldsTheVersionOnly)
{
    char buffer[32];
    EXPECT_EQ(7, kavrelLoadString(1, buffer, sizeof buffer));
    EXPECT_STREQ("22_2_01", buffer);
    EXPECT_EQ(3, kavrelLoadString(1, buffer, 4));
    EXPECT_STREQ("22_", buffer);
    EXPECT_EQ(0, kavrelLoadString(2, buffer, sizeof buffer));
    EXPECT_EQ(0, kavrelLoadString(1, buffer, 0));
}

TEST(AbrzFrame, OneUnloadFunctionServesAllNineNames)
{
    void* self = dlopen(KAV_RULE_LIBRARY_SONAME, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(nullptr, self);
    void* unload = dlsym(self, "unloadPlausiABRZ_22_2_01");
    ASSERT_NE(nullptr, unload);
    for (const char* type : {"DABE", "KNEB", "KOEB", "MAHB", "RE13", "SUEB", "VEEB", "VERB"}) {
        const std::string name = std::string("unloadPlausi") + type + "_22_2_01";
        EXPECT_EQ(unload, dlsym(self, name.c_str())) << name;
    }
    auto function = reinterpret_cast<void (*)(pl::Plausi*)>(dlsym(self, "unloadPlausiVERB_22_2_01"));
    function(nullptr);
    function(loadPlausiABRZ_22_2_01());  // deleted through the virtual destructor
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
