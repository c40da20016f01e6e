// A check made while the process ends, from an atexit handler or the
// destructor of a static or thread-local object made before the first check
// (when the library's own objects of the earlier checks are gone, or going),
// or a first check made then, gives what the same check gives in main; so
// does a check from the thread-local destructor of a worker thread that
// checked before it ended. The program ends as it should: no crash, and
// under the sanitizers no report.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "harness.h"
#include "process.h"
#include "read_file.h"
#include "temp_dir.h"

namespace {

// The lines a run printed for the checks `when` ("main", "end"), without that word.
std::vector<std::string> linesOf(const std::string& out, const std::string& when)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < out.size()) {
        const std::size_t end = out.find('\n', at);
        const std::string line = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (line.rfind(when + " ", 0) == 0)
            lines.push_back(line.substr(when.size() + 1));
        at = end == std::string::npos ? out.size() : end + 1;
    }
    return lines;
}

TEST(CheckAtExit, GivesWhatTheSameCheckGivesInMain)
{
    kavtest::TempDir scratch("kavcheck-at-exit");
    std::string faulty = kavtest::readFile(kavtest::examplePath("ABRZ"));
    const std::string date = "<rel_1>08.03.2022</rel_1>";
    ASSERT_NE(faulty.find(date), std::string::npos);
    faulty.replace(faulty.find(date), date.size(), "<rel_1>8.3.2022</rel_1>");
    std::vector<std::string> files{scratch.write("abrz-datum.xml", faulty)};
    for (const char* type : {"ABRZ", "DABE", "KNEB", "KOEB", "MAHB", "RE13", "SUEB", "VEEB", "VERB"})
        files.push_back(kavtest::examplePath(type));

    const auto run = [&](const char* when) {
        std::vector<std::string> args{when};
        args.insert(args.end(), files.begin(), files.end());
        return kavtest::runProgram(kavtest::binDir() + "/kavcheck_check_at_exit", args, "", {},
                                   kavtest::StandardError::Captured);
    };
    const kavtest::ProcessResult first = run("atexit");
    const std::vector<std::string> inMain = linesOf(first.out, "main");
    ASSERT_EQ(inMain.size(), files.size() + 2) << first.out;
    // The checks in main are right: the faulty file and the first field have
    // their one date error, the second field its number error, each example
    // its check key.
    EXPECT_NE(inMain[0].find(": 2 1 [abrz[0].rel[1].rel_1#rel_1 ALL03 "), std::string::npos) << inMain[0];
    EXPECT_NE(inMain[files.size()].find(": 2 - [abrz[0].rel[1].rel_1#rel_1 ALL03 "), std::string::npos)
        << inMain[files.size()];
    EXPECT_NE(inMain.back().find(": 2 - [abrz[0].kto[0].kto_1#kto_1 ALL03 "), std::string::npos) << inMain.back();
    for (std::size_t i = 1; i < files.size(); ++i)
        EXPECT_EQ(inMain[i].size(), files[i].size() + 2 + 2 + 30) << inMain[i];

    for (const char* when : {"atexit", "static", "thread_local", "only_at_exit", "worker_thread_local"}) {
        SCOPED_TRACE(when);
        const kavtest::ProcessResult ended = std::string(when) == "atexit" ? first : run(when);
        EXPECT_EQ(ended.exitCode, 0) << ended.out;
        const bool checkedInMain = std::string(when) != "only_at_exit";
        EXPECT_EQ(linesOf(ended.out, "main"), checkedInMain ? inMain : std::vector<std::string>());
        EXPECT_EQ(linesOf(ended.out, "end"), inMain) << ended.out;
    }
}

} // namespace
