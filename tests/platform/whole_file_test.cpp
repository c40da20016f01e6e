#include "kavplat/whole_file.h"
#include "file_size_limit.h"
#include "read_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>

namespace kavplat {
namespace {

using kavtest::readFile;
using kavtest::writeFile;

std::set<std::string> namesIn(const std::string& folder) {
    std::set<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (const dirent* entry = readdir(dir))
        if (std::string(entry->d_name) != "." && std::string(entry->d_name) != "..") names.insert(entry->d_name);
    closedir(dir);
    return names;
}

class WholeFileTest : public ::testing::Test {
protected:
    const kavtest::TempDir scratch_{"kavwhole"};
    const std::string path_ = scratch_.path() + "/ziel.txt";
};

TEST_F(WholeFileTest, ReplacesTheFileWithPermissionsLessTheUmask) {
    writeFile(path_, std::string(5000, 'x'));
    ASSERT_EQ(writeWholeFile(path_, "neu\r\n"), WholeFile::Written);
    EXPECT_EQ(readFile(path_), "neu\r\n");
    const mode_t mask = umask(0);
    umask(mask);
    struct stat st;
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    ASSERT_EQ(writeWholeFile(path_, "", 0600), WholeFile::Written);
    ASSERT_EQ(stat(path_.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600 & ~mask);
    EXPECT_EQ(namesIn(scratch_.path()), std::set<std::string>{"ziel.txt"});
}

TEST_F(WholeFileTest, ALinkIsReplacedNotFollowed) {
    const std::string target = scratch_.path() + "/fremd.txt";
    writeFile(target, "fremd");
    ASSERT_EQ(symlink(target.c_str(), path_.c_str()), 0);
    ASSERT_EQ(writeWholeFile(path_, "neu"), WholeFile::Written);
    EXPECT_EQ(readFile(target), "fremd");
    struct stat st;
    ASSERT_EQ(lstat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(readFile(path_), "neu");
}

TEST_F(WholeFileTest, WhatCannotBeMadeOrFilledLeavesTheEarlierFile) {
    EXPECT_EQ(writeWholeFile(scratch_.path() + "/fehlt/ziel.txt", "neu"), WholeFile::NotCreated);
    scratch_.make("ordner");
    EXPECT_EQ(writeWholeFile(scratch_.path() + "/ordner", "neu"), WholeFile::NotCreated);
    EXPECT_EQ(namesIn(scratch_.path() + "/ordner"), std::set<std::string>{});

    // A full disk: the earlier file stays whole and nothing is left beside it.
    const std::string earlier(100, 'a');
    writeFile(path_, earlier);
    const int result = kavtest::inChildWithFileSizeLimit(
        16, [&] { return static_cast<int>(writeWholeFile(path_, std::string(4096, 'b'))); });
    EXPECT_EQ(result, static_cast<int>(WholeFile::NotWritten));
    EXPECT_EQ(readFile(path_), earlier);
    EXPECT_EQ(namesIn(scratch_.path()), (std::set<std::string>{"ordner", "ziel.txt"}));
}

} // namespace
} // namespace kavplat
