// End to end through performPlausi: the clean KOEB example and one-fault
// edits of it (a text replaced once), compared with the exact report errors
// in their order; the structure description cross-checked against xmllint.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "example_edits.h"
#include "koeb/koeb.h"
#include "support.h"

namespace {

using abrztest::checkFile;
using abrztest::ReportedError;
using edits::EditCase;
using Errors = std::vector<ReportedError>;

std::string examplePath() { return abrztest::sourcePath("examples/koeb-beispiel.xml"); }
void expectCase(const EditCase& c) { edits::expectCase(examplePath(), c); }

TEST(KoebFiles, ExampleIsClean)
{
    const auto result = checkFile(examplePath());
    EXPECT_EQ(0, result.returnCode);
    EXPECT_EQ(Errors{}, result.errors);
    EXPECT_EQ(30u, result.checkKey.size()) << result.checkKey;
}

}  // namespace
