#include "kavplat/open_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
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

// The very object behind an O_PATH descriptor, opened for real.
int reopen(int judged, int flags) {
    const std::string self = "/proc/self/fd/" + std::to_string(judged);
    return ::open(self.c_str(), flags & ~(O_CREAT | O_EXCL | O_NOFOLLOW));
}

} // namespace

int openJudged(const std::string& path, int flags, unsigned kinds, mode_t permissions) {
    flags |= O_NOCTTY | O_CLOEXEC;
    const int judged = ::open(path.c_str(), O_PATH | O_CLOEXEC | (flags & O_NOFOLLOW));
    if (judged < 0) {
        if (errno != ENOENT || !(flags & O_CREAT)) return -1;
        return keptIfAccepted(::open(path.c_str(), flags | O_NONBLOCK, permissions), kinds);
    }
    struct stat st;
    if (::fstat(judged, &st) != 0) return closeKeepingErrno(judged);
    if (!isAccepted(st, kinds)) {
        ::close(judged);
        return refuse(st);
    }
    int fd;
    if (!(flags & O_CREAT)) {
        fd = S_ISREG(st.st_mode) ? reopen(judged, flags) : keptIfAccepted(reopen(judged, flags | O_NONBLOCK), kinds);
    } else {
        // Without waiting: a FIFO swapped in meanwhile cannot hold the open.
        fd = keptIfAccepted(::open(path.c_str(), flags | O_NONBLOCK, permissions), kinds);
        // Only a lease being broken makes the open of a regular file give up;
        // the kernel's rules for the path have allowed it by then, so the
        // file judged is opened once more, now waiting for the lease.
        if (fd < 0 && errno == EWOULDBLOCK && S_ISREG(st.st_mode)) fd = reopen(judged, flags);
    }
    if (fd < 0) return closeKeepingErrno(judged);
    ::close(judged);
    return fd;
}

} // namespace kavplat
