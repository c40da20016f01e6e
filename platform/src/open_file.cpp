#include "kavplat/open_file.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

namespace kavplat {
namespace {

bool isAccepted(const struct stat& st, unsigned kinds) {
    if (S_ISREG(st.st_mode)) return kinds & RegularFiles;
    return (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) && (kinds & FifosAndDevices);
}

int refuse(const struct stat& st) {
    errno = S_ISDIR(st.st_mode) ? EISDIR : ENXIO;
    return -1;
}

int closeKeepingErrno(int fd) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
}

bool isObject(const struct stat& st, const struct stat& judged) {
    return st.st_dev == judged.st_dev && st.st_ino == judged.st_ino;
}

// A descriptor opened with O_NONBLOCK so that the open could not wait: its
// kind judged once more (the path may have changed since it was looked at),
// and its reads and writes made to wait as a plain descriptor's do.
int keptIfAccepted(int fd, unsigned kinds) {
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0) return closeKeepingErrno(fd);
    if (!isAccepted(st, kinds)) {
        ::close(fd);
        return refuse(st);
    }
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return closeKeepingErrno(fd);
    return fd;
}

// What the calling thread's own view of its descriptors does for an open:
// it opened the object (fd), the kernel refused it (errno says why), or it
// cannot serve and the path must (not mounted: a chroot, a jail; another
// PID namespace's /proc that does not show this thread; anything but procfs
// put there).
struct ThroughProc {
    enum Outcome { Opened, Refused, CannotServe } outcome;
    int fd;
};

// Whether /proc/thread-self/fd is procfs, asked before anything there is
// opened: only procfs reopens the object behind a descriptor.
bool procShowsOwnDescriptors() {
    struct statfs fs;
    return ::statfs("/proc/thread-self/fd", &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC;
}

// The very object behind an O_PATH descriptor, opened for real through the
// calling thread's own view of its descriptors (/proc/self/fd of a process
// whose main thread has ended is empty).
ThroughProc reopenThroughProc(int judgedFd, const struct stat& judged, int flags) {
    if (!procShowsOwnDescriptors()) return {ThroughProc::CannotServe, -1};
    // Made without allocating: where memory runs out, the descriptor judged
    // must not be left open.
    char own[48];
    std::snprintf(own, sizeof own, "/proc/thread-self/fd/%d", judgedFd);
    const int fd = ::open(own, flags & ~(O_CREAT | O_EXCL | O_NOFOLLOW));
    // No entry where statfs found the folder: /proc was taken away meanwhile.
    if (fd < 0) return {errno == ENOENT ? ThroughProc::CannotServe : ThroughProc::Refused, -1};
    struct stat st;
    if (::fstat(fd, &st) != 0 || !isObject(st, judged)) {
        ::close(fd);
        return {ThroughProc::CannotServe, -1};
    }
    return {ThroughProc::Opened, fd};
}

bool stillRegularFile(const std::string& path, const struct stat& judged) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && isObject(st, judged);
}

// Opens the path itself without waiting (O_NONBLOCK among `flags`), so that
// a FIFO put there meanwhile cannot hold the open. A lease on the regular
// file judged makes such an open give up with EWOULDBLOCK, having asked its
// holder to give it back: it is tried again, as long as the path names that
// file, until the holder has given it back or the kernel has broken it (after
// fs.lease-break-time), which is as long as a plain open waits.
int openPathWithoutWaiting(const std::string& path, int flags, const struct stat& judged) {
    struct timespec pause = {0, 1000000};
    for (;;) {
        const int fd = ::open(path.c_str(), flags);
        if (fd >= 0 || errno != EWOULDBLOCK || !S_ISREG(judged.st_mode) || !stillRegularFile(path, judged))
            return fd;
        ::nanosleep(&pause, nullptr);
        if (pause.tv_nsec < 64000000) pause.tv_nsec *= 2;
    }
}

// Where /proc cannot reopen the object judged: the path itself, opened as a
// plain open would but without waiting, and taken only when it is still that
// very object.
int reopenByPath(const std::string& path, int flags, const struct stat& judged, unsigned kinds) {
    const int fd = openPathWithoutWaiting(path, (flags | O_NONBLOCK) & ~(O_CREAT | O_EXCL), judged);
    if (fd < 0) return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0) return closeKeepingErrno(fd);
    if (!isObject(st, judged)) {
        // Something else has been put at the path since it was looked at.
        ::close(fd);
        errno = EAGAIN;
        return -1;
    }
    return keptIfAccepted(fd, kinds);
}

// The object judged, opened with `flags`: through /proc where it can serve,
// else by its path. A FIFO or device is opened without waiting either way.
int reopen(const std::string& path, int judgedFd, const struct stat& judged, int flags, unsigned kinds) {
    const bool regular = S_ISREG(judged.st_mode);
    const ThroughProc through = reopenThroughProc(judgedFd, judged, regular ? flags : flags | O_NONBLOCK);
    switch (through.outcome) {
    case ThroughProc::Opened:
        return regular ? through.fd : keptIfAccepted(through.fd, kinds);
    case ThroughProc::Refused:
        return -1;
    case ThroughProc::CannotServe:
        break;
    }
    return reopenByPath(path, flags, judged, kinds);
}

} // namespace

int openJudged(const std::string& path, int flags, unsigned kinds, mode_t permissions) {
    flags |= O_NOCTTY | O_CLOEXEC;
    const int judgedFd = ::open(path.c_str(), O_PATH | O_CLOEXEC | (flags & O_NOFOLLOW));
    if (judgedFd < 0) {
        if (errno != ENOENT || !(flags & O_CREAT)) return -1;
        return keptIfAccepted(::open(path.c_str(), flags | O_NONBLOCK, permissions), kinds);
    }
    struct stat judged;
    if (::fstat(judgedFd, &judged) != 0) return closeKeepingErrno(judgedFd);
    if (!isAccepted(judged, kinds)) {
        ::close(judgedFd);
        return refuse(judged);
    }
    int fd;
    if (!(flags & O_CREAT)) {
        fd = reopen(path, judgedFd, judged, flags, kinds);
    } else {
        // Without waiting: a FIFO swapped in meanwhile cannot hold the open.
        fd = keptIfAccepted(::open(path.c_str(), flags | O_NONBLOCK, permissions), kinds);
        // Only a lease being broken makes the open of a regular file give up;
        // the kernel's rules for the path have allowed it by then, so the
        // file judged is opened once more, now waiting for the lease.
        if (fd < 0 && errno == EWOULDBLOCK && S_ISREG(judged.st_mode))
            fd = reopen(path, judgedFd, judged, flags, kinds);
    }
    if (fd < 0) return closeKeepingErrno(judgedFd);
    ::close(judgedFd);
    return fd;
}

} // namespace kavplat
