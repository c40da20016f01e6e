// The ABRZ rule set through the console program, as a separate process.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support.h"

namespace {

std::string binDir()
{
    const char* dir = std::getenv("KAV_BIN_DIR");
    return dir != nullptr && *dir != '\0' ? dir : KAV_DEFAULT_BIN_DIR;
}

class AbrzKavrun : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (access((binDir() + "/kavrun").c_str(), X_OK) != 0) {
            GTEST_SKIP() << "kavrun is not built";
        }
        char pattern[] = "/tmp/abrz-kavrun-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        dir_ = pattern;
        std::ofstream(dir_ + "/kavrel.ini") << "Eingabeverzeichnis=" << abrztest::dataPath("") << "\n"
                                            << "Ausgabeverzeichnis=" << dir_ << "\n"
                                            << "Log-Datei=" << dir_ << "/kavrel.log\n"
                                            << "Log-Level=3\n";
    }

    void TearDown() override
    {
        if (!dir_.empty()) {
            std::system(("rm -rf '" + dir_ + "'").c_str());
        }
    }

    // Exit code of kavrun on a data file of the test data folder. The rule
    // library is found beside kavrun through LD_LIBRARY_PATH, as for any
    // rule library a caller points the checker at.
    int run(const std::string& file)
    {
        const std::string command = "LD_LIBRARY_PATH='" + binDir() + "' '" + binDir() + "/kavrun' '" +
                                    file + "' -ini '" + dir_ + "' >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string errorLog(const std::string& file)
    {
        std::ifstream in(dir_ + "/" + file + "_error.xml", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::string dir_;
};

TEST_F(AbrzKavrun, CleanFileExitsWithZeroAndItsKey)
{
    // A clean file of the data folder: aba_1 at its maximum length.
    EXPECT_EQ(0, run("fc_aba_1_max_length.xml"));
    const std::string log = errorLog("fc_aba_1_max_length.xml");
    const auto start = log.find("<pruefschluessel>");
    ASSERT_NE(std::string::npos, start) << log;
    const auto end = log.find("</pruefschluessel>", start);
    EXPECT_EQ(30u, end - start - std::string("<pruefschluessel>").size()) << log;
    EXPECT_EQ(std::string::npos, log.find("<fehler>"));
}

TEST_F(AbrzKavrun, RuleProblemExitsWithTwo)
{
    EXPECT_EQ(2, run("rc_three_kto.xml"));
    const std::string log = errorLog("rc_three_kto.xml");
    EXPECT_NE(std::string::npos, log.find("#ALL50_kto")) << log;
    EXPECT_NE(std::string::npos, log.find("Das Segment Konto (kto) muss 1 bis 2 Mal vorkommen.")) << log;
}

TEST_F(AbrzKavrun, StructureErrorExitsWithOne)
{
    EXPECT_EQ(1, run("st_two_tab.xml"));
}

}  // namespace
