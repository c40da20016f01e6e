/*
 * Interposes write, pwrite, pread, ftruncate and fsync for this program, each reaching the kernel
 * through a raw syscall rather than through these wrappers. The watched file is known by device
 * and inode, checked with fstat on every call, so any descriptor to it counts, whatever path
 * opened it. Writes, ftruncate and fsync advance one shared counter through nextCall, and pread
 * keeps its own.
 */
#include "failing_calls.h"

#include <cerrno>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// While false every wrapper passes its call through untouched.
bool watching = false;
dev_t watchedDevice = 0;
ino_t watchedInode = 0;
// The call count and the call to fail; failingCall 0 lets every call pass.
int callsSoFar = 0;
int failingCall = 0;
kavtest::CallFailure failure = kavtest::CallFailure::Fails;
int readsSoFar = 0;
int failingRead = 0;
kavtest::ReadFailure readFailure = kavtest::ReadFailure::Fails;

bool isWatched(int fd)
{
    struct stat st;
    // A descriptor of another file, or one whose fstat fails, is not watched.
    return watching && ::fstat(fd, &st) == 0 && st.st_dev == watchedDevice && st.st_ino == watchedInode;
}

enum class Outcome { AsItIs, Fail, WriteHalf };

// With failingCall 3 and WritesHalfFirst, calls 1 and 2 pass; call 3 writes half if it is a write,
// else passes; call 4 fails only if it is a write; every later call passes. With Fails, only call
// 3 fails.
Outcome nextCall(int fd, bool writes)
{
    if (!isWatched(fd))
        return Outcome::AsItIs;
    const int call = ++callsSoFar;
    if (failingCall == 0 || call < failingCall)
        return Outcome::AsItIs;
    if (failure == kavtest::CallFailure::WritesHalfFirst) {
        if (call == failingCall)
            return writes ? Outcome::WriteHalf : Outcome::AsItIs;
        return call == failingCall + 1 && writes ? Outcome::Fail : Outcome::AsItIs;
    }
    return call == failingCall ? Outcome::Fail : Outcome::AsItIs;
}

long failed()
{
    errno = EIO;
    return -1;
}

} // namespace

namespace kavtest {

void watchFileCalls(const std::string& path, int nth, CallFailure how)
{
    struct stat st;
    // A path that does not exist leaves nothing watched, though the counters are still reset.
    watching = ::stat(path.c_str(), &st) == 0;
    watchedDevice = st.st_dev;
    watchedInode = st.st_ino;
    callsSoFar = 0;
    failingCall = nth;
    failure = how;
    // Clears any read failure, so failFileRead must come after watchFileCalls.
    readsSoFar = 0;
    failingRead = 0;
}

int stopWatchingFileCalls()
{
    watching = false;
    // The count is kept until the next watchFileCalls resets it.
    return callsSoFar;
}

void failFileRead(int nth, ReadFailure how)
{
    failingRead = nth;
    readFailure = how;
}

int fileReadsSoFar()
{
    return readsSoFar;
}

} // namespace kavtest

extern "C" {

ssize_t write(int fd, const void* data, size_t size)
{
    switch (nextCall(fd, true)) {
    case Outcome::Fail: return failed();
    // Half rounds down: a 5-byte write sends 2 bytes.
    case Outcome::WriteHalf: size /= 2; break;
    case Outcome::AsItIs: break;
    }
    return ::syscall(SYS_write, fd, data, size);
}

ssize_t pwrite(int fd, const void* data, size_t size, off_t offset)
{
    switch (nextCall(fd, true)) {
    case Outcome::Fail: return failed();
    case Outcome::WriteHalf: size /= 2; break;
    case Outcome::AsItIs: break;
    }
    return ::syscall(SYS_pwrite64, fd, data, size, offset);
}

ssize_t pread(int fd, void* data, size_t size, off_t offset)
{
    // Only reads of the watched file count; the nth fails or asks for half, and counting goes on
    // after it.
    if (isWatched(fd) && ++readsSoFar == failingRead) {
        if (readFailure == kavtest::ReadFailure::Fails)
            return failed();
        size /= 2;
    }
    return ::syscall(SYS_pread64, fd, data, size, offset);
}

int ftruncate(int fd, off_t length) noexcept
{
    // These never write half: under WritesHalfFirst the nth call passes and the one after it
    // passes too.
    return nextCall(fd, false) == Outcome::Fail ? static_cast<int>(failed())
                                               : static_cast<int>(::syscall(SYS_ftruncate, fd, length));
}

int fsync(int fd)
{
    return nextCall(fd, false) == Outcome::Fail ? static_cast<int>(failed())
                                               : static_cast<int>(::syscall(SYS_fsync, fd));
}

} // extern "C"
