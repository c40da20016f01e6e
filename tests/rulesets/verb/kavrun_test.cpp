// The VERB example through the console program, as a separate process.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "verb_support.h"

namespace {

std::string binDir()
{
    const char* dir = std::getenv("KAV_BIN_DIR");
    return dir != nullptr && *dir != '\0' ? dir : KAV_DEFAULT_BIN_DIR;
}

// Exit code of kavrun on a file of the scratch folder, and its error log.
// The rule library is found beside kavrun through LD_LIBRARY_PATH.
int runKavrun(const std::string& name, std::string& errorLog)
{
    const std::string folder = verbtest::scratchPath("");
    std::ofstream(folder + "kavrel.ini") << "Eingabeverzeichnis=" << folder << "\n"
                                         << "Ausgabeverzeichnis=" << folder << "\n"
                                         << "Log-Datei=" << folder << "kavrel.log\n"
                                         << "Log-Level=3\n";
    const std::string command = "LD_LIBRARY_PATH='" + binDir() + "' '" + binDir() + "/kavrun' '" + name +
                                "' -ini '" + folder + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(folder + name + "_error.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    errorLog = text.str();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(VerbKavrun, ExampleExitsWithZeroAndItsKey)
{
    if (access((binDir() + "/kavrun").c_str(), X_OK) != 0) {
        GTEST_SKIP() << "kavrun is not built";
    }
    verbtest::editedExample("verb-beispiel.xml", {});
    std::string log;
    EXPECT_EQ(0, runKavrun("verb-beispiel.xml", log));
    const std::string open = "<pruefschluessel>";
    const auto start = log.find(open);
    ASSERT_NE(std::string::npos, start) << log;
    EXPECT_EQ(30u, log.find("</pruefschluessel>", start) - start - open.size()) << log;
    EXPECT_NE(std::string::npos, log.find("<pl_version>VERB_22_2_01</pl_version>")) << log;

    verbtest::editedExample("kto_without_rel.xml", {{"<rel>", "<!--"}, {"</rel>", "-->"}});
    EXPECT_EQ(2, runKavrun("kto_without_rel.xml", log));
    EXPECT_NE(std::string::npos, log.find("#ALL50_kto_sri_rel")) << log;
}

}  // namespace
