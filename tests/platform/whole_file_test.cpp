#include "kavplat/whole_file.h"
#include "acl.h"
#include "allocation_control.h"
#include "child.h"
#include "ext2_disk.h"
#include "failing_calls.h"
#include "read_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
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

std::size_t openDescriptors() { return namesIn("/proc/self/fd").size(); }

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

// Links are followed as a plain write follows them, whoever owns them; a
// dangling one leads to where the new file is made.
TEST_F(WholeFileTest, LinksAreFollowedAsAPlainWriteFollowsThem) {
    const std::string target = scratch_.path() + "/ziel-der-verknuepfung.txt";
    writeFile(target, "alt");
    ASSERT_EQ(symlink("ziel-der-verknuepfung.txt", path_.c_str()), 0);
    ASSERT_EQ(writeWholeFile(path_, "eigen"), WholeFile::Written);
    EXPECT_EQ(readFile(target), "eigen");
    if (kavtest::runsAsRoot()) {
        ASSERT_EQ(lchown(path_.c_str(), kavtest::kUnprivilegedUser, kavtest::kUnprivilegedGroup), 0);
        ASSERT_EQ(writeWholeFile(path_, "fremd"), WholeFile::Written);
        EXPECT_EQ(readFile(target), "fremd");
    }
    struct stat st;
    ASSERT_EQ(lstat(path_.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));

    const std::string dangling = scratch_.path() + "/ins-leere";
    ASSERT_EQ(symlink("neu.txt", dangling.c_str()), 0);
    ASSERT_EQ(writeWholeFile(dangling, "neu"), WholeFile::Written);
    EXPECT_EQ(readFile(scratch_.path() + "/neu.txt"), "neu");
    ASSERT_EQ(lstat(dangling.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(namesIn(scratch_.path()), (std::set<std::string>{"ins-leere", "neu.txt", "ziel-der-verknuepfung.txt",
                                                                "ziel.txt"}));
}

// What another user put into a shared sticky folder (/tmp) is written where
// a plain write by root is allowed to write it and refused where it is
// refused: the machine's fs.protected_symlinks, protected_fifos and
// protected_regular decide, whatever they are set to here.
TEST_F(WholeFileTest, InASharedFolderRefusesWhatAPlainWriteRefuses) {
    if (!kavtest::runsAsRoot()) GTEST_SKIP() << "only root can give files to another user";
    const std::string shared = scratch_.make("geteilt");
    ASSERT_EQ(chmod(shared.c_str(), 01777), 0);
    const std::string outside = scratch_.path() + "/ausserhalb.txt";
    const std::string planted = shared + "/ziel.txt";
    struct Case {
        const char* what;
        void (*plant)(const std::string& planted, const std::string& outside);
    };
    const Case cases[] = {
        {"a link to a file",
         [](const std::string& p, const std::string& o) { ASSERT_EQ(symlink(o.c_str(), p.c_str()), 0); }},
        {"a FIFO", [](const std::string& p, const std::string&) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }},
        {"a regular file", [](const std::string& p, const std::string&) { writeFile(p, "alt"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(outside, "alt");
        c.plant(planted, outside);
        ASSERT_EQ(lchown(planted.c_str(), kavtest::kUnprivilegedUser, kavtest::kUnprivilegedGroup), 0);
        // A reader, so that neither write waits for one.
        const int reader = open(planted.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        const int plain = open(planted.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
        const bool allowed = plain >= 0;
        if (plain >= 0) close(plain);
        struct stat before;
        ASSERT_EQ(lstat(planted.c_str(), &before), 0);

        EXPECT_EQ(writeWholeFile(planted, "neu"), allowed ? WholeFile::Written : WholeFile::NotCreated);
        struct stat after;
        ASSERT_EQ(lstat(planted.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
        EXPECT_EQ(after.st_uid, kavtest::kUnprivilegedUser);
        // Where the content went: what the link leads to, the FIFO's reader
        // or the file.
        std::string written;
        if (S_ISLNK(after.st_mode)) {
            written = readFile(outside);
        } else if (S_ISREG(after.st_mode)) {
            written = readFile(planted);
        } else {
            char buffer[16];
            written.assign(buffer, static_cast<std::size_t>(std::max<ssize_t>(read(reader, buffer, sizeof buffer), 0)));
        }
        EXPECT_EQ(written, allowed ? "neu" : S_ISFIFO(after.st_mode) ? "" : "alt");
        if (reader >= 0) close(reader);
        EXPECT_EQ(namesIn(shared), std::set<std::string>{"ziel.txt"});
        ASSERT_EQ(unlink(planted.c_str()), 0);
    }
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

// On a file system that cannot reserve space (ext2), a full disk still leaves
// a file rewritten in place (here: one with a second hard link) as it was:
// what needs blocks the file does not hold is written first, and that fails
// before the earlier content is touched, also where the content fits in the
// memory pages of the earlier one and the writer cannot read the file back
// (mode 0200, another user's). A file with a hole holds blocks enough for a
// shorter content but none where it meets the hole: the write stops there,
// and what it wrote before is put back. A shorter content needs no new space.
TEST_F(WholeFileTest, AFullDiskThatCannotReserveSpaceLeavesTheEarlierFileWhole) {
    const std::string disk = scratch_.make("platte");
    const kavtest::MountedExt2 mounted(scratch_.path() + "/ext2.img", disk);
    if (!mounted.missing().empty()) GTEST_SKIP() << mounted.missing();
    struct Case {
        const char* what;
        std::string name;
        std::string earlier;
        std::string content;
        bool writtenByAnotherUser;  // who may write the file (mode 0200) but not read it
        std::size_t hole = 0;  // where a hole of one block lies in the earlier file; 0 for none
    };
    // One page of the page cache, written whole before the next one fails;
    // a file of five blocks whose content grows past them within its second
    // page; and a file whose second page begins with a hole.
    const std::string withHole = std::string(4096, 'e') + std::string(1024, '\0') + std::string(7168, 'e');
    const Case cases[] = {
        {"past the earlier pages", "bericht.txt", std::string(4096, 'a'), std::string(10000, 'b'), false},
        {"within the earlier pages, past the blocks", "fehler.xml", std::string(4200, 'c'), std::string(7400, 'd'),
         true},
        {"a hole in the second page", "mit-loch.txt", withHole, std::string(6000, 'f'), false, 4096},
    };
    // The other user reaches the disk (mkdtemp made the scratch folder 0700).
    ASSERT_EQ(chmod(scratch_.path().c_str(), 0711), 0);
    std::set<std::string> names = {"lost+found"};
    for (const Case& c : cases) {
        const std::string path = disk + "/" + c.name;
        if (c.hole) {
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            const std::size_t after = c.hole + 1024;
            ASSERT_EQ(pwrite(fd, c.earlier.data(), c.hole, 0), static_cast<ssize_t>(c.hole));
            ASSERT_EQ(pwrite(fd, c.earlier.data() + after, c.earlier.size() - after, static_cast<off_t>(after)),
                      static_cast<ssize_t>(c.earlier.size() - after));
            close(fd);
        } else {
            writeFile(path, c.earlier);
        }
        ASSERT_EQ(link(path.c_str(), (path + ".link").c_str()), 0);
        if (c.writtenByAnotherUser) {
            ASSERT_EQ(chown(path.c_str(), kavtest::kUnprivilegedUser, kavtest::kUnprivilegedGroup), 0);
            ASSERT_EQ(chmod(path.c_str(), 0200), 0);
        }
        names.insert({c.name, c.name + ".link", "fuellung-" + c.name});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = disk + "/" + c.name;
        // Full again: the short content of the case before freed blocks.
        ASSERT_TRUE(kavtest::fillUp(disk + "/fuellung-" + c.name));
        const kavtest::ChildSetup writer = c.writtenByAnotherUser ? kavtest::unprivileged() : kavtest::ChildSetup{};
        const auto write = [&](const std::string& content) {
            return kavtest::inChild(writer, [&] { return static_cast<int>(writeWholeFile(path, content)); });
        };
        EXPECT_EQ(write(c.content), static_cast<int>(WholeFile::NotWritten));
        EXPECT_EQ(readFile(path), c.earlier);
        ASSERT_EQ(write("kurz"), static_cast<int>(WholeFile::Written));
        EXPECT_EQ(readFile(path + ".link"), "kurz");
    }
    EXPECT_EQ(namesIn(disk), names);
}

// A new file gets the mode and ACL that a plain write gives it there (a
// folder's default ACL wins over the umask); a replaced file keeps its ACL
// and extended attributes.
TEST_F(WholeFileTest, NewFileGetsWhatAPlainWriteGivesAReplacedOneKeepsItsAttributes) {
    const std::string acl = kavtest::defaultAclSharingWith(kavtest::kUnprivilegedUser);
    if (setxattr(scratch_.path().c_str(), "system.posix_acl_default", acl.data(), acl.size(), 0) != 0)
        GTEST_SKIP() << "the scratch folder's file system keeps no ACL";
    const std::string plain = scratch_.path() + "/einfach.txt";
    ASSERT_EQ(close(open(plain.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)), 0);
    ASSERT_EQ(writeWholeFile(path_, "neu"), WholeFile::Written);
    EXPECT_EQ(modeOf(path_), modeOf(plain));
    EXPECT_EQ(kavtest::attributeOf(path_, "system.posix_acl_access"),
              kavtest::attributeOf(plain, "system.posix_acl_access"));

    // Its own ACL (the other user reads only) and an attribute of the user's.
    const std::string own = kavtest::aclBytes({{kavtest::kAclOwner, 6, kavtest::kAclNoId},
                                               {kavtest::kAclUser, 4, kavtest::kUnprivilegedUser},
                                               {kavtest::kAclOwningGroup, 0, kavtest::kAclNoId},
                                               {kavtest::kAclMask, 4, kavtest::kAclNoId},
                                               {kavtest::kAclOthers, 0, kavtest::kAclNoId}});
    ASSERT_EQ(setxattr(path_.c_str(), "system.posix_acl_access", own.data(), own.size(), 0), 0);
    ASSERT_EQ(setxattr(path_.c_str(), "user.herkunft", "praxis", 6, 0), 0);
    struct stat before;
    ASSERT_EQ(stat(path_.c_str(), &before), 0);
    ASSERT_EQ(writeWholeFile(path_, "neuer"), WholeFile::Written);
    struct stat after;
    ASSERT_EQ(stat(path_.c_str(), &after), 0);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced, not rewritten in place";
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(kavtest::attributeOf(path_, "system.posix_acl_access"), own);
    EXPECT_EQ(kavtest::attributeOf(path_, "user.herkunft"), "praxis");
    EXPECT_EQ(readFile(path_), "neuer");
    EXPECT_EQ(namesIn(scratch_.path()), (std::set<std::string>{"einfach.txt", "ziel.txt"}));
}

// Bytes that differ from their neighbours, so that a part out of place shows.
std::string pattern(std::size_t size, char first) {
    std::string text(size, ' ');
    for (std::size_t i = 0; i < size; ++i) text[i] = static_cast<char>(first + i % 26);
    return text;
}

// A file with a second hard link is rewritten in place. Each call that
// rewrite makes on it (each write, the cut, each sync) fails in turn, and a
// write also stops half way before the next call fails: the content growing
// within the blocks the file holds and past them, as long, shrinking and
// emptied. The file is then the earlier content, whole, under both names;
// but where a shorter content cuts off more than is read back (1 MiB), a
// failed sync after the cut leaves the new content, whole.
TEST_F(WholeFileTest, ARewriteInPlaceThatFailsAtAnyCallLeavesTheEarlierFile) {
    const std::size_t mebibyte = 1 << 20;
    const struct {
        const char* what;
        std::size_t earlier;
        std::size_t now;
        bool tailReadBack = true;
    } rows[] = {
        {"growing within its blocks", 100, 300},
        {"growing past its blocks", 100, 20000},
        {"as long", 300, 300},
        {"shrinking within a block", 3000, 249},
        {"shrinking over blocks", 20000, 5000},
        {"emptied", 3000, 0},
        {"shrinking by 1 MiB", mebibyte + 5000, 5000},
        {"shrinking by more than 1 MiB", mebibyte + 5001, 5000, false},
    };
    const std::string second = scratch_.path() + "/zweiter-name.txt";
    for (const auto& row : rows) {
        const std::string earlier = pattern(row.earlier, 'a');
        const std::string now = pattern(row.now, 'A');
        writeFile(path_, earlier);
        ASSERT_EQ(link(path_.c_str(), second.c_str()), 0);
        kavtest::watchFileCalls(path_, 0);
        ASSERT_EQ(writeWholeFile(path_, now), WholeFile::Written) << row.what;
        const int calls = kavtest::stopWatchingFileCalls();
        ASSERT_EQ(readFile(second), now) << row.what;
        for (const auto how : {kavtest::CallFailure::Fails, kavtest::CallFailure::WritesHalfFirst}) {
            for (int nth = 1; nth <= calls; ++nth) {
                writeFile(path_, earlier);
                kavtest::watchFileCalls(path_, nth, how);
                const WholeFile result = writeWholeFile(path_, now);
                kavtest::stopWatchingFileCalls();
                const std::string left = readFile(second);
                if (how == kavtest::CallFailure::WritesHalfFirst && result == WholeFile::Written) continue;
                EXPECT_EQ(result, WholeFile::NotWritten) << row.what << ", call " << nth;
                // The last call is the sync after the cut.
                const bool keepsTheNew = !row.tailReadBack && nth == calls;
                EXPECT_TRUE(left == (keepsTheNew ? now : earlier))
                    << row.what << ", call " << nth << " of " << calls
                    << (how == kavtest::CallFailure::Fails ? "" : " (half written)") << ": " << left.size()
                    << " bytes, " << std::count(left.begin(), left.end(), '\0') << " of them NUL";
            }
        }
        EXPECT_EQ(namesIn(scratch_.path()), (std::set<std::string>{"zweiter-name.txt", "ziel.txt"})) << row.what;
        ASSERT_EQ(unlink(second.c_str()), 0);
    }
}

// The same rewrite in place where the earlier content cannot be read back:
// each read of it fails in turn, or comes short, and memory runs out at each
// allocation of the write in turn, with the last sync failing and without.
// Nothing is thrown, no temporary file or descriptor is left; the file is
// the earlier content or the new one, whole. A read that comes short is read on, and the
// earlier content put back.
TEST_F(WholeFileTest, ARewriteInPlaceThatCannotReadTheEarlierFileLeavesOneOrTheOtherWhole) {
    const struct {
        const char* what;
        std::size_t earlier;
        std::size_t now;
    } rows[] = {
        {"growing past its blocks", 100, 20000},
        {"shrinking over blocks", 20000, 5000},
        {"emptied", 3000, 0},
    };
    const std::string second = scratch_.path() + "/zweiter-name.txt";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string earlier = pattern(row.earlier, 'a');
        const std::string now = pattern(row.now, 'A');
        writeFile(path_, earlier);
        ASSERT_EQ(link(path_.c_str(), second.c_str()), 0);
        kavtest::watchFileCalls(path_, 0);
        kavtest::resetPeakHeap();
        ASSERT_EQ(writeWholeFile(path_, now), WholeFile::Written);
        const std::size_t allocations = kavtest::allocationsSinceReset();
        const int reads = kavtest::fileReadsSoFar();
        const int calls = kavtest::stopWatchingFileCalls();
        ASSERT_GT(reads, 0);

        const auto rewrite = [&](const std::function<void()>& failAlso, int failingCall) {
            writeFile(path_, earlier);
            const std::size_t descriptors = openDescriptors();
            kavtest::watchFileCalls(path_, failingCall);
            failAlso();
            WholeFile result = WholeFile::Written;
            bool thrown = false;
            try {
                result = writeWholeFile(path_, now);
            } catch (...) {
                thrown = true;
            }
            kavtest::failAllocation(0);
            kavtest::stopWatchingFileCalls();
            EXPECT_FALSE(thrown);
            EXPECT_EQ(openDescriptors(), descriptors);
            EXPECT_EQ(namesIn(scratch_.path()), (std::set<std::string>{"zweiter-name.txt", "ziel.txt"}));
            return result;
        };
        for (int read = 1; read <= reads; ++read) {
            EXPECT_EQ(rewrite([&] { kavtest::failFileRead(read, kavtest::ReadFailure::Fails); }, calls),
                      WholeFile::NotWritten);
            EXPECT_TRUE(readFile(second) == now) << "read " << read << " failed";
            EXPECT_EQ(rewrite([&] { kavtest::failFileRead(read, kavtest::ReadFailure::ReadsHalf); }, calls),
                      WholeFile::NotWritten);
            EXPECT_TRUE(readFile(second) == earlier) << "read " << read << " came short";
        }
        for (std::size_t allocation = 1; allocation <= allocations; ++allocation) {
            for (const int failingCall : {0, calls}) {
                const WholeFile result = rewrite([&] { kavtest::failAllocation(allocation); }, failingCall);
                const std::string left = readFile(second);
                EXPECT_TRUE(left == earlier || left == now)
                    << "allocation " << allocation << ": " << left.size() << " bytes";
                if (result == WholeFile::Written) {
                    EXPECT_TRUE(left == now) << "allocation " << allocation;
                }
                if (failingCall != 0) {
                    EXPECT_EQ(result, WholeFile::NotWritten) << "allocation " << allocation;
                }
            }
        }
        ASSERT_EQ(unlink(second.c_str()), 0);
    }
}

// Memory that runs out at any allocation of a write made another way than a
// rewrite in place (a new file, a file replaced by a renamed copy, the mark
// rewritten in place where the new content stays) throws nothing. The file
// is the earlier one or the new one, whole, and no temporary file or
// descriptor is left.
TEST_F(WholeFileTest, MemoryRunningOutAtAnyAllocationThrowsNothing) {
    const struct {
        const char* what;
        const char* earlier;  // nullptr: no file there
        bool mark;            // rewriteExistingInPlace, else writeWholeFile
    } rows[] = {
        {"a new file", nullptr, false},
        {"a file replaced by a copy", "alt", false},
        {"a mark rewritten in place", "0\r\n", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        const std::string now = row.mark ? "-1" : "neu";
        std::size_t allocations = 0;  // those of the last write
        const auto write = [&](std::size_t failingAllocation) {
            if (row.earlier) {
                writeFile(path_, row.earlier);
            } else {
                unlink(path_.c_str());
            }
            const std::size_t descriptors = openDescriptors();
            WholeFile result = WholeFile::Written;
            bool thrown = false;
            kavtest::resetPeakHeap();
            kavtest::failAllocation(failingAllocation);
            try {
                result = row.mark ? rewriteExistingInPlace(path_, now) : writeWholeFile(path_, now);
            } catch (...) {
                thrown = true;
            }
            kavtest::failAllocation(0);
            allocations = kavtest::allocationsSinceReset();
            EXPECT_FALSE(thrown);
            EXPECT_EQ(openDescriptors(), descriptors);
            return result;
        };
        ASSERT_EQ(write(0), WholeFile::Written);
        const std::size_t made = allocations;
        ASSERT_GT(made, 0u);
        for (std::size_t allocation = 1; allocation <= made; ++allocation) {
            SCOPED_TRACE("allocation " + std::to_string(allocation));
            const WholeFile result = write(allocation);
            const std::set<std::string> names = namesIn(scratch_.path());
            const bool there = names.count("ziel.txt") == 1;
            EXPECT_EQ(names.size(), there ? 1u : 0u) << "a temporary file is left";
            const std::string left = there ? readFile(path_) : std::string();
            EXPECT_TRUE(left == now || (row.earlier ? there && left == row.earlier : !there)) << left;
            if (result == WholeFile::Written) {
                EXPECT_EQ(left, now);
            }
        }
    }
}

// The mark a program sets at its start goes into an existing file only, in
// place; nothing is made where there is none.
TEST_F(WholeFileTest, RewriteExistingInPlaceMakesNothingNew) {
    EXPECT_EQ(rewriteExistingInPlace(path_, "-1"), WholeFile::NotCreated);
    EXPECT_EQ(namesIn(scratch_.path()), std::set<std::string>{});
    writeFile(path_, "0\r\n");
    const std::string second = scratch_.path() + "/zweiter-name.txt";
    ASSERT_EQ(link(path_.c_str(), second.c_str()), 0);
    EXPECT_EQ(rewriteExistingInPlace(path_, "-1"), WholeFile::Written);
    EXPECT_EQ(readFile(second), "-1");
    EXPECT_EQ(rewriteExistingInPlace("/dev/null", "-1"), WholeFile::NotCreated);
}

// In a PID namespace of its own that sees another namespace's /proc, a
// process is not the number getpid() gives it there: its descriptors are
// still written where they stand, and another process's, named as
// /proc/1/fd/N from the namespace's first process, is not taken for one of
// them.
TEST_F(WholeFileTest, HeldDescriptorsInAPidNamespaceOfItsOwn) {
    if (!kavtest::runsAsRoot()) GTEST_SKIP() << "only root makes a PID namespace";
    const std::string held = scratch_.path() + "/gehalten.txt";
    const std::string parents = scratch_.path() + "/des-elternprozesses.txt";
    writeFile(held, "vorher");
    writeFile(parents, "alt");
    struct stat before;
    ASSERT_EQ(stat(held.c_str(), &before), 0);
    constexpr int kNoNamespace = 99;
    constexpr int kHeld = 40;  // the descriptor number every process below uses

    // The first process of a PID namespace that sees this one's /proc.
    const auto inANewPidNamespace = [](const std::function<int()>& body) {
        if (unshare(CLONE_NEWPID) != 0) return kNoNamespace;
        const pid_t first = fork();
        if (first == 0) _exit(body());
        int status = 0;
        return first > 0 && waitpid(first, &status, 0) == first && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const int result = kavtest::inChild({}, [&] {
        return inANewPidNamespace([&] {
            if (getpid() != 1) return 2;
            const int fd = open(held.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            if (fd < 0 || dup2(fd, kHeld) != kHeld || dup2(fd, STDOUT_FILENO) != STDOUT_FILENO) return 3;
            const bool written = writeWholeFile("/dev/stdout", "1") == WholeFile::Written &&
                                 writeWholeFile("/dev/fd/" + std::to_string(kHeld), "2") == WholeFile::Written &&
                                 writeWholeFile("/proc/self/fd/" + std::to_string(kHeld), "3") == WholeFile::Written;
            return written ? 0 : 4;
        });
    });
    if (result == kNoNamespace) GTEST_SKIP() << "no PID namespace can be made here";
    EXPECT_EQ(result, 0);
    EXPECT_EQ(readFile(held), "vorher123");
    struct stat after;
    ASSERT_EQ(stat(held.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "written where the descriptor stands, not replaced";

    // A namespace with /proc of its own, whose first process holds the
    // parent's file, and in it a namespace of its own whose first process
    // holds the other file under the same number: there, /proc/1 is the
    // parent.
    const int nested = kavtest::inChild({}, [&] {
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/proc", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return kNoNamespace;
        return inANewPidNamespace([&] {
            const int parentsFd = open(parents.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
            if (mount("proc", "/proc", "proc", 0, nullptr) != 0 || parentsFd < 0 || dup2(parentsFd, kHeld) != kHeld)
                return kNoNamespace;
            return inANewPidNamespace([&] {
                const int fd = open(held.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
                if (getpid() != 1 || fd < 0 || dup2(fd, kHeld) != kHeld) return 2;
                return writeWholeFile("/proc/1/fd/" + std::to_string(kHeld), "neu") == WholeFile::Written ? 0 : 4;
            });
        });
    });
    if (nested == kNoNamespace) GTEST_SKIP() << "no /proc of a PID namespace's own can be mounted here";
    EXPECT_EQ(nested, 0);
    EXPECT_EQ(readFile(held), "vorher123");
    EXPECT_EQ(readFile(parents), "neu");
}

} // namespace
} // namespace kavplat
