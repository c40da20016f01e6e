// What kavsetup writes, read back by the real kavrun: the exported INI file
// and the saved registry values. kavrun runs on a data file that does not
// exist; its error file and log show which configuration it found. The
// directories have names outside ASCII (u8"..." literals are their UTF-8
// bytes, plain ones ISO-8859-1), one of them beyond ISO-8859-1.
#include "config_controller.h"
#include "fake_view.h"
#include "process.h"
#include "read_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <string>
#include <vector>

namespace kavsetup {
namespace {

using kavtest::fileExists;
using kavtest::readFile;
using kavtest::TempDir;
using kavtest::writeFile;

struct RunResult {
    int exitCode;
    std::string output;
};

class KavrunRoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(scratch_.path().empty());
        programDir_ = scratch_.make(u8"prog-ß");
        inputDir_ = scratch_.make(u8"ein-ä");
        outputDir_ = scratch_.make(u8"aus-€");
        logFile_ = scratch_.path() + u8"/prüf.log";
        setenv("KAVREL_REGISTRY", scratch_.make("registry").c_str(), 1);
    }
    void TearDown() override { unsetenv("KAVREL_REGISTRY"); }

    void fillIn(FakeView& view) {
        view.texts[kEditProgramDir] = programDir_;
        view.texts[kEditInputDir] = inputDir_;
        view.texts[kEditOutputDir] = outputDir_;
        view.texts[kEditLogFile] = logFile_;
        view.selectedLevel = 3;
    }

    // Runs kavrun in the scratch directory, which holds no kavrel.ini.
    RunResult kavrun(const std::vector<std::string>& arguments) {
        const kavtest::ProcessResult run = kavtest::runProgram(kavtest::binDir() + "/kavrun", arguments,
                                                               scratch_.path(), {}, kavtest::StandardError::Captured);
        return {run.exitCode, run.out};
    }

    // kavrun found input and output directory, log file and a log level of 3.
    void expectConfigurationWasRead(const RunResult& run) {
        EXPECT_EQ(run.output.find("Konfigurationsparameter"), std::string::npos) << run.output;
        std::string errorFile = readFile(outputDir_ + "/fehlt.xml_error.xml");
        EXPECT_NE(errorFile.find("<datenquelle>" + scratch_.path() + "/ein-ä/fehlt.xml</datenquelle>"),
                  std::string::npos)
            << errorFile;
        std::string log = readFile(logFile_);
        EXPECT_EQ(log.rfind("START: ", 0), 0u) << log;
        EXPECT_NE(log.substr(0, log.find('\n')).find("WARN"), std::string::npos) << log;
    }

    TempDir scratch_;
    std::string programDir_, inputDir_, outputDir_, logFile_;
};

TEST_F(KavrunRoundTripTest, ExportedIniFileIsReadByKavrun) {
    FakeView view;
    ConfigController controller(view);
    fillIn(view);
    ASSERT_TRUE(controller.exportIni());

    RunResult run = kavrun({"fehlt.xml", "-ini", programDir_});
    EXPECT_EQ(run.exitCode, 255);  // the data file is missing
    expectConfigurationWasRead(run);
}

TEST_F(KavrunRoundTripTest, EmptyLogFileInExportedIniStopsKavrun) {
    FakeView view;
    ConfigController controller(view);
    fillIn(view);
    view.texts[kEditLogFile] = "";
    ASSERT_TRUE(controller.exportIni());

    RunResult run = kavrun({"fehlt.xml", "-ini", programDir_});
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_NE(run.output.find("Konfigurationsparameter wurde nicht angegeben: Log-Datei."), std::string::npos)
        << run.output;
    EXPECT_FALSE(fileExists(outputDir_ + "/fehlt.xml_error.xml"));
}

TEST_F(KavrunRoundTripTest, SavedRegistryValuesAreReadByKavrun) {
    FakeView view;
    ConfigController controller(view);
    fillIn(view);
    ASSERT_TRUE(controller.onCommand(kSave));

    RunResult run = kavrun({"fehlt.xml"});
    EXPECT_EQ(run.exitCode, 255);
    expectConfigurationWasRead(run);
}

// A store an older kavsetup wrote as ISO-8859-1 still configures kavrun.
TEST_F(KavrunRoundTripTest, StoreWrittenAsLatin1IsReadByKavrun) {
    const std::string key = scratch_.make("registry/Software/Kavrel/Checkwerk");
    writeFile(key + "/Eingabeverzeichnis", scratch_.path() + "/ein-ä" + '\0');
    writeFile(key + "/Ausgabeverzeichnis", outputDir_ + '\0');  // "€" needs UTF-8
    writeFile(key + "/Log-Datei", scratch_.path() + "/prüf.log");
    writeFile(key + "/Log-Level", "dword:00000003");

    RunResult run = kavrun({"fehlt.xml"});
    EXPECT_EQ(run.exitCode, 255);
    expectConfigurationWasRead(run);
}

// The dialog counts as kavrun counts: the longest input folder it exports
// (its line 1,023 bytes with the key) is read whole.
TEST_F(KavrunRoundTripTest, LongestExportedValueIsReadWhole) {
    FakeView view;
    ConfigController controller(view);
    fillIn(view);
    const std::string longest = "/" + std::string(1023 - 19 - 1, 'e');
    view.texts[kEditInputDir] = longest;
    ASSERT_TRUE(controller.exportIni());

    RunResult run = kavrun({"fehlt.xml", "-ini", programDir_});
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.exitCode, 255);  // the data file is missing
    EXPECT_NE(readFile(outputDir_ + "/fehlt.xml_error.xml").find("<datenquelle>" + longest + "/fehlt.xml</datenquelle>"),
              std::string::npos);
}

// A folder named in ISO-8859-1 on disk, as the folder chooser returns it, is
// stored as those bytes and is where kavrun reads and writes.
TEST_F(KavrunRoundTripTest, ChosenFolderWhoseNameIsNoUtf8) {
    const std::string folder = scratch_.make("Alt-M\xFCller");
    FakeView view;
    ConfigController controller(view);
    fillIn(view);
    view.chooserAnswers = true;
    view.chooserAnswer = folder;
    controller.onCommand(kChooseInputDir);
    controller.onCommand(kChooseOutputDir);
    ASSERT_TRUE(controller.onCommand(kSave));

    FakeView again;
    ConfigController next(again);
    next.initDialog();
    EXPECT_EQ(again.texts[kEditOutputDir], folder);

    RunResult run = kavrun({"fehlt.xml"});
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.exitCode, 255);
    EXPECT_NE(readFile(folder + "/fehlt.xml_error.xml").find("<datenquelle>" + folder + "/fehlt.xml</datenquelle>"),
              std::string::npos);
}

} // namespace
} // namespace kavsetup
