// End to end through performPlausi: the clean KNEB example and one-fault
// edits of it, compared with the exact report errors in their order.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support.h"

namespace {

using abrztest::checkFile;
using abrztest::ReportedError;
using Errors = std::vector<ReportedError>;

std::string examplePath() { return abrztest::sourcePath("examples/kneb-beispiel.xml"); }

TEST(KnebFiles, ExampleIsClean)
{
    const auto result = checkFile(examplePath());
    EXPECT_EQ(0, result.returnCode);
    EXPECT_EQ(Errors{}, result.errors);
    EXPECT_EQ(30u, result.checkKey.size()) << result.checkKey;
}

}  // namespace
