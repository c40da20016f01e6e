#include "kavplat/whole_file.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iterator>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavplat {
namespace {

// As many symbolic links in a row as the kernel follows.
const int kMaxLinks = 40;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A temporary name of its own rather than the target's name with a suffix:
// a target name near the file system's name limit still gets one.
std::string temporaryPattern(const std::string& path) { return folderOf(path) + "/.kavrel-XXXXXX"; }

// A descriptor this process holds, named by its entry in /proc/<pid>/fd (or
// a thread's /proc/<pid>/task/<tid>/fd), whatever links led there; -1 for
// any other path.
int heldDescriptor(const std::string& path) {
    const std::string name = nameOf(path);
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
    char* real = ::realpath(folderOf(path).c_str(), nullptr);
    if (!real) return -1;
    const std::string folder = real;
    std::free(real);
    const std::string own = "/proc/" + std::to_string(::getpid()) + "/";
    const bool ofAThread = folder.compare(0, own.size() + 5, own + "task/") == 0 &&
                           folder.compare(folder.size() - 3, 3, "/fd") == 0;
    return folder == own + "fd" || ofAThread ? std::atoi(name.c_str()) : -1;
}

// /dev/stdout, /dev/fd/N and /proc/self/fd/N are links that end at a
// descriptor this process holds; the chain is followed whoever owns its links.
int heldDescriptorAlong(std::string path) {
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        const int held = heldDescriptor(path);
        if (held >= 0) return held;
        if (!followLink(path)) return -1;
    }
    return -1;
}

// A sticky folder that everyone may write (/tmp), owned by someone other
// than the link's owner.
bool isInSharedFolder(const std::string& link, uid_t linkOwner) {
    struct stat folder;
    return ::stat(folderOf(link).c_str(), &folder) != 0 ||
           ((folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH) && folder.st_uid != linkOwner);
}

bool isDeviceOrFifo(const struct stat& st) { return S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode); }

enum class Kind {
    New,      // nothing there yet, or another user's link: a new file is renamed there
    Regular,  // an existing regular file
    Direct,   // a character device or FIFO, written as it is
    Held,     // a descriptor this process holds
    Unusable, // a folder, a socket, a block device, a path that cannot be looked at
};

struct Target {
    Kind kind;
    std::string path;
    int descriptor = -1;
};

Target resolve(const std::string& path) {
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st;
        if (::lstat(current.c_str(), &st) != 0) return {errno == ENOENT ? Kind::New : Kind::Unusable, current};
        if (S_ISREG(st.st_mode)) return {Kind::Regular, current};
        if (isDeviceOrFifo(st)) return {Kind::Direct, current};
        if (!S_ISLNK(st.st_mode)) return {Kind::Unusable, current};
        const int held = heldDescriptorAlong(current);
        if (held >= 0) return {Kind::Held, current, held};
        // Another user's link may lead anywhere: it is replaced, not
        // followed. Only to a device or FIFO, which cannot be replaced
        // there, is it followed, and not in a shared folder, where the
        // kernel's protected-symlinks rule would not follow it either.
        const bool ownLink = st.st_uid == ::geteuid();
        struct stat target;
        if ((ownLink || !isInSharedFolder(current, st.st_uid)) && ::stat(current.c_str(), &target) == 0 &&
            isDeviceOrFifo(target))
            return {Kind::Direct, current};
        if (!ownLink) return {Kind::New, current};
        if (!followLink(current)) return {Kind::Unusable, current};
    }
    return {Kind::Unusable, current};
}

// Writes everything at the descriptor's position or, fromStart, from the
// file's start on.
bool writeAll(int fd, const std::string& content, bool fromStart = false) {
    std::size_t done = 0;
    while (done < content.size()) {
        const char* rest = content.data() + done;
        const std::size_t size = content.size() - done;
        const ssize_t written =
            fromStart ? ::pwrite(fd, rest, size, static_cast<off_t>(done)) : ::write(fd, rest, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// Programs that write these files run one thread when they do, so reading
// the umask by setting it back at once races with no other file creation.
mode_t currentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// The temporary file that exists now, for the signal handler; nullptr when
// none does.
std::atomic<const char*> g_temporary{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "read by a signal handler");

const int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP};

// Only async-signal-safe calls: the temporary file goes, then the signal
// ends the process as it would have.
void removeTemporaryAndEnd(int signal) {
    if (const char* name = g_temporary.load()) ::unlink(name);
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : kEndingSignals) sigaddset(&set, signal);
    return set;
}

// While a file is written: a file-size limit makes the write fail instead
// of ending the process, and a signal that would end the process removes the
// temporary file first. A signal the process ignores or handles itself stays
// as it is.
class WriteGuard {
public:
    WriteGuard() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sizeLimitSaved_ = ::sigaction(SIGXFSZ, &ignore, &sizeLimit_) == 0;

        struct sigaction remove {};
        remove.sa_handler = removeTemporaryAndEnd;
        remove.sa_mask = endingSignals();
        remove.sa_flags = SA_RESTART;
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
            struct sigaction current;
            installed_[i] = ::sigaction(kEndingSignals[i], nullptr, &current) == 0 &&
                            !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL &&
                            ::sigaction(kEndingSignals[i], &remove, &previous_[i]) == 0;
        }
    }
    ~WriteGuard() {
        for (std::size_t i = 0; i < std::size(kEndingSignals); ++i)
            if (installed_[i]) ::sigaction(kEndingSignals[i], &previous_[i], nullptr);
        if (sizeLimitSaved_) ::sigaction(SIGXFSZ, &sizeLimit_, nullptr);
    }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

private:
    struct sigaction sizeLimit_ {};
    bool sizeLimitSaved_ = false;
    struct sigaction previous_[std::size(kEndingSignals)] {};
    bool installed_[std::size(kEndingSignals)] = {};
};

// Keeps the ending signals waiting: while a temporary file comes into being
// or goes, so that the handler knows of every one that exists, and while a
// file is rewritten in place, which a signal must not cut halfway.
class EndingSignalsWait {
public:
    EndingSignalsWait() {
        const sigset_t set = endingSignals();
        ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~EndingSignalsWait() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsWait(const EndingSignalsWait&) = delete;
    EndingSignalsWait& operator=(const EndingSignalsWait&) = delete;

private:
    sigset_t previous_;
};

// A temporary file beside `path`, removed unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& path) : name_(temporaryPattern(path)) {
        const EndingSignalsWait wait;
        fd_ = ::mkostemp(&name_[0], O_CLOEXEC);
        made_ = fd_ >= 0;
        if (made_) g_temporary.store(name_.c_str());
    }
    ~TemporaryFile() {
        if (fd_ >= 0) ::close(fd_);
        if (made_ && !placed_) {
            const EndingSignalsWait wait;
            ::unlink(name_.c_str());
            g_temporary.store(nullptr);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool made() const { return made_; }
    int fd() const { return fd_; }

    // Mode, owner and group of the file it replaces; false where the owner
    // or group cannot be given to it.
    bool takeOver(const struct stat& existing) {
        struct stat st;
        if (::fstat(fd_, &st) != 0) return false;
        if ((st.st_uid != existing.st_uid || st.st_gid != existing.st_gid) &&
            ::fchown(fd_, existing.st_uid, existing.st_gid) != 0)
            return false;
        return ::fchmod(fd_, existing.st_mode & 07777) == 0;
    }

    // Content on disk before the rename, so that a crash leaves either file.
    bool fill(const std::string& content) {
        const bool ok = writeAll(fd_, content) && ::fsync(fd_) == 0;
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0 && ok;
    }

    bool renameTo(const std::string& path) {
        const EndingSignalsWait wait;
        if (::rename(name_.c_str(), path.c_str()) != 0) return false;
        placed_ = true;
        g_temporary.store(nullptr);
        return true;
    }

private:
    std::string name_;
    int fd_ = -1;
    bool made_ = false;
    bool placed_ = false;
};

WholeFile writeNew(const std::string& path, const std::string& content, mode_t mode) {
    TemporaryFile temporary(path);
    if (!temporary.made()) return WholeFile::NotCreated;
    if (::fchmod(temporary.fd(), mode) != 0 || !temporary.fill(content) || !temporary.renameTo(path))
        return WholeFile::NotWritten;
    return WholeFile::Written;
}

bool fitsTheFileSizeLimit(std::size_t size) {
    struct rlimit limit;
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || size <= limit.rlim_cur;
}

// As a plain write would, but with the space reserved first and the old
// content cut off last, so that a full disk or a file-size limit leaves the
// earlier file as it was.
WholeFile rewriteInPlace(int fd, const std::string& content) {
    const EndingSignalsWait wait;
    if (!fitsTheFileSizeLimit(content.size())) return WholeFile::NotWritten;
    if (!content.empty() && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        return WholeFile::NotWritten;
    const bool ok = writeAll(fd, content, true) && ::ftruncate(fd, static_cast<off_t>(content.size())) == 0;
    return ok ? WholeFile::Written : WholeFile::NotWritten;
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// O_NONBLOCK: a FIFO put there since the path was looked at does not stop
// the process; on a regular file it changes nothing.
int openExistingRegular(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
}

WholeFile rewrite(const std::string& path, const std::string& content) {
    // Opening it for writing, before anything else, refuses a file the user
    // may not write, as a plain write refuses it.
    const Descriptor file(openExistingRegular(path));
    struct stat st;
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return WholeFile::NotCreated;
    if (st.st_nlink == 1) {
        TemporaryFile temporary(path);
        if (temporary.made() && temporary.takeOver(st)) {
            if (!temporary.fill(content)) return WholeFile::NotWritten;
            if (temporary.renameTo(path)) return WholeFile::Written;
        }
    }
    return rewriteInPlace(file.get(), content);
}

WholeFile writeDirectly(const std::string& path, const std::string& content) {
    const Descriptor device(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (device.get() < 0) return WholeFile::NotCreated;
    return writeAll(device.get(), content) ? WholeFile::Written : WholeFile::NotWritten;
}

} // namespace

WholeFile writeWholeFile(const std::string& path, const std::string& content, unsigned permissions) {
    const WriteGuard guard;
    const Target target = resolve(path);
    switch (target.kind) {
    case Kind::New:
        return writeNew(target.path, content, static_cast<mode_t>(permissions) & ~currentUmask());
    case Kind::Regular:
        return rewrite(target.path, content);
    case Kind::Direct:
        return writeDirectly(target.path, content);
    case Kind::Held:
        // What this process buffered for the descriptor goes first.
        std::fflush(nullptr);
        return writeAll(target.descriptor, content) ? WholeFile::Written : WholeFile::NotWritten;
    case Kind::Unusable:
        break;
    }
    return WholeFile::NotCreated;
}

bool isWrittenAsItIs(const std::string& path) {
    const Kind kind = resolve(path).kind;
    return kind == Kind::Direct || kind == Kind::Held;
}

bool followLink(std::string& path) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), &target[0], target.size());
        if (n < 0) return false;
        if (static_cast<std::size_t>(n) < target.size()) {
            target.resize(static_cast<std::size_t>(n));
            break;
        }
        target.resize(target.size() * 2);
    }
    path = !target.empty() && target[0] == '/' ? target : folderOf(path) + "/" + target;
    return true;
}

std::string followLinks(std::string path) {
    for (int hop = 0; hop < kMaxLinks; ++hop)
        if (!followLink(path)) break;
    return path;
}

std::FILE* openRegularFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat st;
    std::FILE* file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::fdopen(fd, "rb") : nullptr;
    if (!file) ::close(fd);
    return file;
}

void emptyInPlace(const std::string& path) {
    const Target target = resolve(path);
    if (target.kind != Kind::Regular) return;
    const Descriptor file(openExistingRegular(target.path));
    struct stat st;
    if (file.get() >= 0 && ::fstat(file.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        (void)::ftruncate(file.get(), 0);
}

} // namespace kavplat
