#include "kavplat/open_file.h"
#include "lease.h"
#include "read_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace kavplat {
namespace {

using kavtest::readFile;
using kavtest::writeFile;

class OpenJudgedTest : public ::testing::Test {
protected:
    const kavtest::TempDir scratch_{"kavopen"};
    const std::string file_ = scratch_.path() + "/datei";
    const std::string fifo_ = scratch_.path() + "/fifo";
};

bool waitsOnReads(int fd) { return (::fcntl(fd, F_GETFL) & O_NONBLOCK) == 0; }

// What is not taken is never opened, and says why; what is taken opens
// through its links and reads and writes as a plain descriptor does.
TEST_F(OpenJudgedTest, OpensOnlyTheKindsItTakes) {
    writeFile(file_, "inhalt");
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("datei", (scratch_.path() + "/verweis").c_str()), 0);

    errno = 0;
    EXPECT_EQ(openJudged(scratch_.path(), O_RDONLY, RegularFiles | FifosAndDevices), -1);
    EXPECT_EQ(errno, EISDIR);
    for (const std::string& other : {fifo_, std::string("/dev/null")}) {
        errno = 0;
        EXPECT_EQ(openJudged(other, O_RDONLY, RegularFiles), -1) << other;
        EXPECT_EQ(errno, ENXIO) << other;
    }
    errno = 0;
    EXPECT_EQ(openJudged(file_, O_WRONLY, FifosAndDevices), -1);
    EXPECT_EQ(errno, ENXIO);
    EXPECT_EQ(openJudged(scratch_.path() + "/fehlt", O_RDONLY, RegularFiles), -1);
    EXPECT_EQ(errno, ENOENT);

    const int fd = openJudged(scratch_.path() + "/verweis", O_RDONLY, RegularFiles);
    ASSERT_GE(fd, 0);
    char got[6];
    EXPECT_EQ(::read(fd, got, sizeof got), 6);
    EXPECT_EQ(std::string(got, 6), "inhalt");
    EXPECT_TRUE(waitsOnReads(fd));
    EXPECT_NE(::fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    ::close(fd);

    const int made = openJudged(scratch_.path() + "/neu", O_WRONLY | O_CREAT, RegularFiles, 0600);
    ASSERT_GE(made, 0);
    ::close(made);
    EXPECT_TRUE(kavtest::fileExists(scratch_.path() + "/neu"));
}

// A FIFO with no reader cannot be written and the open says so at once; with
// a reader it opens, and writes wait for the reader as plain ones do.
TEST_F(OpenJudgedTest, AFifoIsOpenedWithoutWaiting) {
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    for (const int flags : {O_WRONLY, O_WRONLY | O_CREAT}) {
        errno = 0;
        EXPECT_EQ(openJudged(fifo_, flags, RegularFiles | FifosAndDevices), -1);
        EXPECT_EQ(errno, ENXIO);
    }

    const int reader = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    const int fd = openJudged(fifo_, O_WRONLY | O_CREAT, RegularFiles | FifosAndDevices);
    ASSERT_GE(fd, 0);
    EXPECT_TRUE(waitsOnReads(fd));
    EXPECT_EQ(::write(fd, "x", 1), 1);
    char got = 0;
    EXPECT_EQ(::read(reader, &got, 1), 1);
    EXPECT_EQ(got, 'x');
    ::close(fd);
    ::close(reader);

    // Read from, a FIFO with no writer opens at once too.
    const int readSide = openJudged(fifo_, O_RDONLY, FifosAndDevices);
    EXPECT_GE(readSide, 0);
    ::close(readSide);
}

// A leased file is opened once its holder gives the lease back, as a plain
// open waits for it; it never fails for the lease.
TEST_F(OpenJudgedTest, ALeaseIsWaitedFor) {
    writeFile(file_, "alt");
    struct Case {
        int lease;
        int flags;
    };
    for (const Case c : {Case{F_RDLCK, O_WRONLY | O_CREAT}, Case{F_RDLCK, O_WRONLY}, Case{F_WRLCK, O_RDONLY}}) {
        kavtest::LeaseHolder holder(file_, c.lease);
        if (!holder.held()) GTEST_SKIP() << "[ row not run ] no lease can be taken here (fs.leases-enable)";
        const int fd = openJudged(file_, c.flags, RegularFiles);
        EXPECT_GE(fd, 0) << c.flags;
        EXPECT_TRUE(holder.broken()) << c.flags;
        if (fd >= 0) ::close(fd);
    }
    EXPECT_EQ(readFile(file_), "alt");
}

} // namespace
} // namespace kavplat
