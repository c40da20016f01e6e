#include "kavplat/whole_file.h"
#include "child.h"
#include "read_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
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

mode_t modeOf(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// A new file gets the permissions less the umask (a store value 0600); an
// existing one keeps its mode.
TEST_F(WholeFileTest, NewFileTakesThePermissionsAnExistingOneKeepsItsMode) {
    const mode_t mask = umask(0);
    umask(mask);
    ASSERT_EQ(writeWholeFile(path_, "neu\r\n"), WholeFile::Written);
    EXPECT_EQ(readFile(path_), "neu\r\n");
    EXPECT_EQ(modeOf(path_), 0666 & ~mask);
    const std::string value = scratch_.path() + "/wert";
    ASSERT_EQ(writeWholeFile(value, "v", 0600), WholeFile::Written);
    EXPECT_EQ(modeOf(value), 0600 & ~mask);

    ASSERT_EQ(chmod(path_.c_str(), 0640), 0);
    ASSERT_EQ(writeWholeFile(path_, std::string(5000, 'x'), 0666), WholeFile::Written);
    EXPECT_EQ(readFile(path_), std::string(5000, 'x'));
    EXPECT_EQ(modeOf(path_), 0640u);
    EXPECT_EQ(namesIn(scratch_.path()), (std::set<std::string>{"wert", "ziel.txt"}));
}

// The user's own link leads to the file written; a link another user put
// into a shared folder is replaced, its target stays.
TEST_F(WholeFileTest, OwnLinkIsFollowedAnotherUsersLinkReplaced) {
    const std::string target = scratch_.path() + "/ziel-der-verknuepfung.txt";
    writeFile(target, "alt");
    ASSERT_EQ(symlink("ziel-der-verknuepfung.txt", path_.c_str()), 0);
    ASSERT_EQ(writeWholeFile(path_, "eigen"), WholeFile::Written);
    EXPECT_EQ(readFile(target), "eigen");
    struct stat st;
    ASSERT_EQ(lstat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    if (geteuid() != 0) {
        std::cout << "[  SKIPPED ] another user's link: only root can give a link to another user\n";
        return;
    }
    ASSERT_EQ(lchown(path_.c_str(), 65534, 65534), 0);
    ASSERT_EQ(writeWholeFile(path_, "neu"), WholeFile::Written);
    EXPECT_EQ(readFile(target), "eigen");
    ASSERT_EQ(lstat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(readFile(path_), "neu");

    // Not even to a device where everyone may plant a link (/dev/watchdog
    // would start a reboot).
    const std::string shared = scratch_.make("geteilt");
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string planted = shared + "/ziel.txt";
    ASSERT_EQ(symlink("/dev/null", planted.c_str()), 0);
    ASSERT_EQ(lchown(planted.c_str(), 65534, 65534), 0);
    ASSERT_EQ(writeWholeFile(planted, "neu"), WholeFile::Written);
    ASSERT_EQ(lstat(planted.c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

// A device, a FIFO and a descriptor the process holds are written as they
// are, never replaced.
TEST_F(WholeFileTest, DevicesFifosAndHeldDescriptorsAreWrittenDirectly) {
    EXPECT_EQ(writeWholeFile("/dev/null", "weg"), WholeFile::Written);
    const std::string toNull = scratch_.path() + "/nichts";
    ASSERT_EQ(symlink("/dev/null", toNull.c_str()), 0);
    EXPECT_EQ(writeWholeFile(toNull, "weg"), WholeFile::Written);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const std::string fifo = scratch_.path() + "/fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const int fifoReader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(fifoReader, 0);
    EXPECT_EQ(writeWholeFile(fifo, "in den fifo"), WholeFile::Written);
    EXPECT_EQ(writeWholeFile("/proc/self/fd/" + std::to_string(fds[1]), "gehalten"), WholeFile::Written);
    EXPECT_EQ(writeWholeFile("/dev/fd/" + std::to_string(fds[1]), "+"), WholeFile::Written);
    char buffer[64];
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(read(fifoReader, buffer, sizeof buffer))), "in den fifo");
    EXPECT_EQ(std::string(buffer, static_cast<std::size_t>(read(fds[0], buffer, sizeof buffer))), "gehalten+");
    close(fifoReader);
    close(fds[0]);
    close(fds[1]);
    EXPECT_EQ(namesIn(scratch_.path()), (std::set<std::string>{"fifo", "nichts"}));
}

TEST_F(WholeFileTest, WhatCannotBeMadeOrFilledLeavesTheEarlierFile) {
    EXPECT_EQ(writeWholeFile(scratch_.path() + "/fehlt/ziel.txt", "neu"), WholeFile::NotCreated);
    scratch_.make("ordner");
    EXPECT_EQ(writeWholeFile(scratch_.path() + "/ordner", "neu"), WholeFile::NotCreated);
    EXPECT_EQ(namesIn(scratch_.path() + "/ordner"), std::set<std::string>{});

    // A full disk: the earlier file stays whole and nothing is left beside it.
    const std::string earlier(100, 'a');
    writeFile(path_, earlier);
    const int result = kavtest::inChild(kavtest::fileSizeLimited(16), [&] {
        return static_cast<int>(writeWholeFile(path_, std::string(4096, 'b')));
    });
    EXPECT_EQ(result, static_cast<int>(WholeFile::NotWritten));
    EXPECT_EQ(readFile(path_), earlier);
    EXPECT_EQ(namesIn(scratch_.path()), (std::set<std::string>{"ordner", "ziel.txt"}));

    // A file with a second hard link is rewritten in place: a longer content
    // that does not fit leaves it as it was too, a shorter one replaces it
    // for both names.
    const std::string second = scratch_.path() + "/zweiter-name.txt";
    ASSERT_EQ(link(path_.c_str(), second.c_str()), 0);
    EXPECT_EQ(kavtest::inChild(kavtest::fileSizeLimited(200), [&] {
                  return static_cast<int>(writeWholeFile(path_, std::string(4096, 'b')));
              }),
              static_cast<int>(WholeFile::NotWritten));
    EXPECT_EQ(readFile(second), earlier);
    ASSERT_EQ(writeWholeFile(path_, "kurz"), WholeFile::Written);
    EXPECT_EQ(readFile(second), "kurz");
    EXPECT_EQ(namesIn(scratch_.path()), (std::set<std::string>{"ordner", "zweiter-name.txt", "ziel.txt"}));
}

} // namespace
} // namespace kavplat
