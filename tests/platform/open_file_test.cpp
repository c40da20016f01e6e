#include "kavplat/open_file.h"
#include "child.h"
#include "lease.h"
#include "read_file.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace kavplat {
namespace {

using kavtest::readFile;
using kavtest::writeFile;

// Each test runs as this process sees /proc, and again in a child that sees
// none of it (a chroot or jail without /proc), where the same files open the
// same way.
class OpenJudgedTest : public ::testing::TestWithParam<kavtest::ProcView> {
protected:
    void inView(const std::function<void()>& body) {
        if (GetParam() == kavtest::ProcView::Shown) return body();
        kavtest::ChildSetup setup;
        setup.proc = GetParam();
        const int result = kavtest::inChild(setup, [&] {
            body();
            return IsSkipped() ? kSkipped : HasFailure() ? 1 : 0;
        });
        if (result == kavtest::kNoMountNamespace) GTEST_SKIP() << "no mount namespace of its own can be made here";
        if (result == kSkipped) GTEST_SKIP() << "skipped where /proc is not mounted, as where it is";
        EXPECT_EQ(result, 0) << "failed where /proc is not mounted";
    }

    static constexpr int kSkipped = 77;
    const kavtest::TempDir scratch_{"kavopen"};
    const std::string file_ = scratch_.path() + "/datei";
    const std::string fifo_ = scratch_.path() + "/fifo";
};

INSTANTIATE_TEST_SUITE_P(ProcViews, OpenJudgedTest,
                         ::testing::Values(kavtest::ProcView::Shown, kavtest::ProcView::Unmounted),
                         [](const ::testing::TestParamInfo<kavtest::ProcView>& info) {
                             return info.param == kavtest::ProcView::Shown ? "WithProc" : "WithoutProc";
                         });

bool waitsOnReads(int fd) { return (::fcntl(fd, F_GETFL) & O_NONBLOCK) == 0; }

// What is not taken is never opened, and says why; what is taken opens
// through its links and reads and writes as a plain descriptor does.
TEST_P(OpenJudgedTest, OpensOnlyTheKindsItTakes) {
    inView([&] {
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
    });
}

// A FIFO with no reader cannot be written and the open says so at once; with
// a reader it opens, and writes wait for the reader as plain ones do.
TEST_P(OpenJudgedTest, AFifoIsOpenedWithoutWaiting) {
    inView([&] {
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
    });
}

// A leased file is opened once its holder gives the lease back, as a plain
// open waits for it; it never fails for the lease.
TEST_P(OpenJudgedTest, ALeaseIsWaitedFor) {
    inView([&] {
        writeFile(file_, "alt");
        struct Case {
            int lease;
            int flags;
        };
        for (const Case c : {Case{F_RDLCK, O_WRONLY | O_CREAT}, Case{F_RDLCK, O_WRONLY}, Case{F_WRLCK, O_RDONLY}}) {
            kavtest::LeaseHolder holder(file_, c.lease);
            if (!holder.held()) GTEST_SKIP() << "no lease can be taken here (fs.leases-enable is 0, or no root)";
            const int fd = openJudged(file_, c.flags, RegularFiles);
            EXPECT_GE(fd, 0) << c.flags;
            EXPECT_TRUE(holder.broken()) << c.flags;
            if (fd >= 0) ::close(fd);
        }
        EXPECT_EQ(readFile(file_), "alt");
    });
}

} // namespace
} // namespace kavplat
