#include "kavplat/whole_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <iterator>
#include <pthread.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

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
// descriptor this process holds. Only asked once the kernel has followed the
// path, so its rules for links have had their say.
int heldDescriptorAlong(std::string path) {
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        const int held = heldDescriptor(path);
        if (held >= 0) return held;
        if (!followLink(path)) return -1;
    }
    return -1;
}

bool isDeviceOrFifo(const struct stat& st) { return S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode); }

// Writes everything at `offset`, or at the descriptor's position when it is
// negative.
bool writeAll(int fd, const char* data, std::size_t size, off_t offset = -1) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = offset < 0 ? ::write(fd, data + done, size - done)
                                           : ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool writeAll(int fd, const std::string& content) { return writeAll(fd, content.data(), content.size()); }

// A FIFO, a terminal or /dev/null keeps nothing to sync: they say so with
// EINVAL (or EROFS), which is no failure.
bool synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == EROFS; }

// A file system that reports a delayed write error (NFS) reports it here.
// Closed after the sync, an interrupted close has nothing left to write.
bool closed(int fd) { return ::close(fd) == 0 || errno == EINTR; }

// Every signal whose default action ends the process, with or without a core
// dump; SIGKILL cannot be caught, and SIGXFSZ is ignored while a file is
// written.
bool endsTheProcess(int signal) {
    static const int kStandard[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGILL,    SIGTRAP,   SIGABRT, SIGBUS,
                                    SIGFPE,  SIGUSR1, SIGSEGV, SIGUSR2,   SIGPIPE,   SIGALRM, SIGTERM,
                                    SIGSTKFLT, SIGXCPU, SIGVTALRM, SIGPROF, SIGIO, SIGPWR,  SIGSYS};
    return std::find(std::begin(kStandard), std::end(kStandard), signal) != std::end(kStandard) ||
           (signal >= SIGRTMIN && signal <= SIGRTMAX);
}

// The temporary file that exists now, for the signal handler; nullptr when
// none does.
std::atomic<const char*> g_temporary{nullptr};
static_assert(std::atomic<const char*>::is_always_lock_free, "read by a signal handler");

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
    for (int signal = 1; signal < NSIG; ++signal)
        if (endsTheProcess(signal)) sigaddset(&set, signal);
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
        for (int signal = 1; signal < NSIG; ++signal) {
            struct sigaction current;
            installed_[signal] = endsTheProcess(signal) && ::sigaction(signal, nullptr, &current) == 0 &&
                                 !(current.sa_flags & SA_SIGINFO) && current.sa_handler == SIG_DFL &&
                                 ::sigaction(signal, &remove, &previous_[signal]) == 0;
        }
    }
    ~WriteGuard() {
        for (int signal = 1; signal < NSIG; ++signal)
            if (installed_[signal]) ::sigaction(signal, &previous_[signal], nullptr);
        if (sizeLimitSaved_) ::sigaction(SIGXFSZ, &sizeLimit_, nullptr);
    }
    WriteGuard(const WriteGuard&) = delete;
    WriteGuard& operator=(const WriteGuard&) = delete;

private:
    struct sigaction sizeLimit_ {};
    bool sizeLimitSaved_ = false;
    struct sigaction previous_[NSIG] {};
    bool installed_[NSIG] = {};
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

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return closed(fd);
    }

private:
    int fd_;
};

// Six letters or digits; from the clock where the kernel's random source is
// not ready yet.
std::string randomSuffix() {
    static const char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[6];
    if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
        struct timespec now {};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        unsigned long long mix = static_cast<unsigned long long>(now.tv_nsec) * 2654435761u ^
                                 static_cast<unsigned long long>(::getpid()) << 20;
        for (unsigned char& byte : bytes) {
            byte = static_cast<unsigned char>(mix);
            mix = mix >> 8 | mix << 56;
        }
    }
    std::string suffix;
    for (const unsigned char byte : bytes) suffix += kCharacters[byte % (sizeof kCharacters - 1)];
    return suffix;
}

std::vector<std::string> attributeNames(int fd, bool& ok) {
    std::vector<std::string> names;
    std::vector<char> list;
    for (;;) {
        const ssize_t size = ::flistxattr(fd, nullptr, 0);
        if (size < 0) {
            ok = errno == ENOTSUP;
            return names;
        }
        list.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::flistxattr(fd, list.data(), list.size());
        if (got >= 0) {
            list.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) {
            ok = false;
            return names;
        }
    }
    for (std::size_t at = 0; at < list.size();) {
        names.emplace_back(list.data() + at);
        at += names.back().size() + 1;
    }
    ok = true;
    return names;
}

// Gives `to` the extended attributes of `from`, its ACL among them, and no
// others.
bool copyAttributes(int from, int to) {
    bool ok = false;
    const std::vector<std::string> wanted = attributeNames(from, ok);
    if (!ok) return false;
    for (const std::string& name : attributeNames(to, ok))
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() && ::fremovexattr(to, name.c_str()) != 0)
            return false;
    if (!ok) return false;
    std::vector<char> value;
    for (const std::string& name : wanted) {
        ssize_t size;
        for (;;) {
            size = ::fgetxattr(from, name.c_str(), nullptr, 0);
            if (size < 0) return false;
            value.resize(static_cast<std::size_t>(size));
            size = ::fgetxattr(from, name.c_str(), value.data(), value.size());
            if (size >= 0 || errno != ERANGE) break;
        }
        if (size < 0 || ::fsetxattr(to, name.c_str(), value.data(), static_cast<std::size_t>(size), 0) != 0)
            return false;
    }
    return true;
}

enum class Placed { Yes, No, NotOnDisk };

// A temporary file `.kavrel-XXXXXX` in a folder, made as a plain write makes
// a file there (the permissions under the umask or the folder's default ACL,
// the folder's rules on who may create), and removed unless it was renamed
// into place.
class TemporaryFile {
public:
    TemporaryFile(const std::string& folder, mode_t permissions) {
        const EndingSignalsWait wait;
        for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
            name_ = folder + "/.kavrel-" + randomSuffix();
            fd_ = ::open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, permissions);
            if (fd_ < 0 && errno != EEXIST) break;
        }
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

    bool fill(const std::string& content) { return writeAll(fd_, content); }

    // Owner, group, extended attributes (the ACL among them) and mode of the
    // file it replaces, in this order: a new owner drops the set-user-ID
    // bits and file capabilities, which come back after. False where any of
    // them cannot be given to it.
    bool takeOver(int existing, const struct stat& st) {
        struct stat own;
        if (::fstat(fd_, &own) != 0) return false;
        if ((own.st_uid != st.st_uid || own.st_gid != st.st_gid) && ::fchown(fd_, st.st_uid, st.st_gid) != 0)
            return false;
        return copyAttributes(existing, fd_) && ::fchmod(fd_, st.st_mode & 07777) == 0;
    }

    // The content is on disk before the rename, so that a crash leaves one
    // file or the other; the rename is on disk before this returns Yes.
    Placed placeAt(const std::string& path) {
        if (!synced(fd_)) return Placed::No;
        {
            const EndingSignalsWait wait;
            if (::rename(name_.c_str(), path.c_str()) != 0) return Placed::No;
            placed_ = true;
            g_temporary.store(nullptr);
        }
        const bool renameSynced = syncFolder(folderOf(path));
        const int fd = fd_;
        fd_ = -1;
        return closed(fd) && renameSynced ? Placed::Yes : Placed::NotOnDisk;
    }

private:
    // A folder the user may write but not read cannot be opened to sync it:
    // its whole file system is synced instead.
    bool syncFolder(const std::string& folder) const {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) return ::syncfs(fd_) == 0;
        const bool ok = synced(fd);
        ::close(fd);
        return ok;
    }

    std::string name_;
    int fd_ = -1;
    bool made_ = false;
    bool placed_ = false;
};

bool fitsTheFileSizeLimit(std::size_t size) {
    struct rlimit limit;
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || size <= limit.rlim_cur;
}

// As a plain write would, but so that a full disk or a file-size limit leaves
// the earlier file as it was: space is reserved first where the file system
// can; where it cannot, what lies beyond the earlier end is written first
// (running out of space there, the file is cut back to its earlier size),
// then the head over the earlier content, which takes no new space, and the
// rest of the earlier content is cut off last.
WholeFile rewriteInPlace(int fd, const std::string& content) {
    const EndingSignalsWait wait;
    struct stat st;
    if (!fitsTheFileSizeLimit(content.size()) || ::fstat(fd, &st) != 0) return WholeFile::NotWritten;
    const off_t size = static_cast<off_t>(content.size());
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        return WholeFile::NotWritten;
    const off_t head = std::min(size, st.st_size);
    if (head < size && !writeAll(fd, content.data() + head, content.size() - static_cast<std::size_t>(head), head)) {
        // The write has failed either way: a tail that cannot be cut off
        // stays, and nothing more can be done about it.
        if (::ftruncate(fd, st.st_size) != 0) {
        }
        return WholeFile::NotWritten;
    }
    const bool ok = writeAll(fd, content.data(), static_cast<std::size_t>(head), 0) && ::ftruncate(fd, size) == 0 &&
                    synced(fd);
    return ok ? WholeFile::Written : WholeFile::NotWritten;
}

// A device, a FIFO or a descriptor this process holds: the content goes
// where it stands, synced where the file keeps anything.
WholeFile writeAsItIs(int fd, const std::string& content) {
    return writeAll(fd, content) && synced(fd) ? WholeFile::Written : WholeFile::NotWritten;
}

WholeFile writeNew(const std::string& path, const std::string& content, mode_t permissions) {
    TemporaryFile temporary(folderOf(path), permissions);
    if (!temporary.made()) return WholeFile::NotCreated;
    return temporary.fill(content) && temporary.placeAt(path) == Placed::Yes ? WholeFile::Written
                                                                             : WholeFile::NotWritten;
}

// `file` is open for writing. A single-link file, named by the end of the
// links on `path`, is replaced by a temporary file that takes over all it
// carries; otherwise it is rewritten in place.
WholeFile replaceRegular(int file, const struct stat& st, const std::string& path, const std::string& content) {
    const std::string named = followLinks(path);
    struct stat there;
    if (st.st_nlink == 1 && ::lstat(named.c_str(), &there) == 0 && there.st_dev == st.st_dev &&
        there.st_ino == st.st_ino) {
        TemporaryFile temporary(folderOf(named), 0600);
        if (temporary.made()) {
            if (!temporary.fill(content)) return WholeFile::NotWritten;
            if (temporary.takeOver(file, st)) {
                switch (temporary.placeAt(named)) {
                case Placed::Yes:
                    return WholeFile::Written;
                case Placed::NotOnDisk:
                    return WholeFile::NotWritten;
                case Placed::No:
                    break;
                }
            }
        }
    }
    return rewriteInPlace(file, content);
}

// Opens an existing path as a plain write opens it, following links and with
// O_CREAT (which makes the kernel apply its rules for FIFOs and files in
// shared sticky folders), but not truncating. O_NONBLOCK where a regular file
// is expected: a FIFO put there meanwhile does not stop the process.
int openAsAPlainWrite(const std::string& path, const struct stat& st, unsigned permissions) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_NOCTTY | O_CLOEXEC | (S_ISREG(st.st_mode) ? O_NONBLOCK : 0),
                  static_cast<mode_t>(permissions));
}

} // namespace

WholeFile writeWholeFile(const std::string& path, const std::string& content, unsigned permissions) {
    const WriteGuard guard;
    // Looking the path up follows its links as the kernel would for a plain
    // write, and refuses what it refuses (another user's link in a shared
    // sticky folder, a folder that cannot be searched).
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? writeNew(followLinks(path), content, static_cast<mode_t>(permissions))
                               : WholeFile::NotCreated;
    const int held = heldDescriptorAlong(path);
    if (held >= 0) {
        // What this process buffered for the descriptor goes first.
        std::fflush(nullptr);
        return writeAsItIs(held, content);
    }
    // A folder, a socket or a block device is no file to write.
    if (!S_ISREG(st.st_mode) && !isDeviceOrFifo(st)) return WholeFile::NotCreated;
    Descriptor file(openAsAPlainWrite(path, st, permissions));
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0) return WholeFile::NotCreated;
    WholeFile result;
    if (S_ISREG(st.st_mode)) result = replaceRegular(file.get(), st, path, content);
    else if (isDeviceOrFifo(st)) result = writeAsItIs(file.get(), content);
    else return WholeFile::NotCreated;
    return file.close() ? result : WholeFile::NotWritten;
}

bool isWrittenAsItIs(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && (isDeviceOrFifo(st) || heldDescriptorAlong(path) >= 0);
}

bool rewriteExistingInPlace(const std::string& path, const std::string& content) {
    const WriteGuard guard;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || heldDescriptorAlong(path) >= 0) return false;
    Descriptor file(openAsAPlainWrite(path, st, 0666));
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const bool written = rewriteInPlace(file.get(), content) == WholeFile::Written;
    return file.close() && written;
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
    // Judged before it is opened: opening a device can do something of its
    // own (a tape rewinds, a terminal becomes the controlling one).
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return nullptr;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return nullptr;
    // Checked once more: it may have been swapped since it was looked at.
    std::FILE* file = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) ? ::fdopen(fd, "rb") : nullptr;
    if (!file) ::close(fd);
    return file;
}

} // namespace kavplat
