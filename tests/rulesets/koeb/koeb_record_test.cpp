// KOEB rule runs on records filled from the clean example: the checks that
// the structure check keeps a data file from reaching, the guards of the
// body flow and the rule functions of the body.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"
#include "ruleset_extras.h"
#include "koeb/koeb.h"

namespace {

class KoebRun : public kavtest::RecordRun {
public:
    KoebRun() : RecordRun(kavtest::examplePath("KOEB"), loadPlausiKOEB_22_2_01) {}
};

using Problems = std::vector<std::string>;

TEST(KoebRecord, CleanRecordHasNoProblem) { EXPECT_EQ(Problems{}, KoebRun().perform()); }

}  // namespace
