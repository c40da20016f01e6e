#include "kavplat/whole_file.h"

#include "kavplat/open_file.h"
#include "taken_over.h"
#include "write_guard.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <memory>
#include <new>
#include <sys/random.h>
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

// Where /proc shows this process: "/proc/<number>/", the number being the
// one that /proc gives it (/proc/self), which in a PID namespace of its own
// seeing another namespace's /proc is not getpid(); "" where /proc does not
// show it (not mounted, another namespace's that does not hold it).
std::string ownProcFolder() {
    char number[32];
    const ssize_t n = ::readlink("/proc/self", number, sizeof number - 1);
    if (n <= 0) return "";
    return "/proc/" + std::string(number, static_cast<std::size_t>(n)) + "/";
}

// A descriptor this process holds, named by its entry in its /proc folder's
// fd (or a thread's task/<tid>/fd), whatever links led there; -1 for any
// other path.
int heldDescriptor(const std::string& path) {
    const std::string name = nameOf(path);
    if (name.empty() || name.size() > 9 || name.find_first_not_of("0123456789") != std::string::npos) return -1;
    const std::unique_ptr<char, decltype(&std::free)> real(::realpath(folderOf(path).c_str(), nullptr), &std::free);
    if (!real) return -1;
    const std::string folder = real.get();
    const std::string own = ownProcFolder();
    if (own.empty()) return -1;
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

// Writes at `offset`, or at the descriptor's position when it is negative;
// how much was written, all of it unless a write failed (errno says why).
std::size_t writeOut(int fd, const char* data, std::size_t size, off_t offset = -1) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = offset < 0 ? ::write(fd, data + done, size - done)
                                           : ::pwrite(fd, data + done, size - done, offset + static_cast<off_t>(done));
        if (written < 0) {
            if (errno == EINTR) continue;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
    return done;
}

bool writeAll(int fd, const char* data, std::size_t size, off_t offset = -1) {
    return writeOut(fd, data, size, offset) == size;
}

bool writeAll(int fd, const std::string& content) { return writeAll(fd, content.data(), content.size()); }

// A FIFO, a terminal or /dev/null keeps nothing to sync and says so with
// EINVAL or EROFS; a folder says EINVAL where its file system cannot sync
// folders (the file in it was synced itself). From a regular file, or a
// folder otherwise, an error means the write is not on disk: EROFS is what a
// file system gives once it has aborted its journal.
bool synced(int fd) {
    if (::fsync(fd) == 0) return true;
    const int error = errno;
    struct stat st;
    const bool excused = ::fstat(fd, &st) == 0 && !S_ISREG(st.st_mode) &&
                         (S_ISDIR(st.st_mode) ? error == EINVAL : error == EINVAL || error == EROFS);
    errno = error;
    return excused;
}

// A folder the user may write but not read cannot be opened to sync it: its
// whole file system is synced instead, through `onIt`, a file there.
bool syncFolder(const std::string& folder, int onIt) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return ::syncfs(onIt) == 0;
    const bool ok = synced(fd);
    ::close(fd);
    return ok;
}

// A folder where a file can be made but not renamed or removed (chattr +a,
// or +i, which refuses making one too): no temporary file may be made there.
// Asked without opening it, so a folder the user may not read is told too.
bool keepsEveryName(const std::string& folder) {
    struct statx st;
    return ::statx(AT_FDCWD, folder.c_str(), 0, 0, &st) == 0 &&
           (st.stx_attributes & st.stx_attributes_mask & (STATX_ATTR_APPEND | STATX_ATTR_IMMUTABLE));
}

// A file system that reports a delayed write error (NFS) reports it here.
// Closed after the sync, an interrupted close has nothing left to write.
bool closed(int fd) { return ::close(fd) == 0 || errno == EINTR; }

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

// NotSynced leaves the sync's error in errno.
enum class Placed { Yes, NotSynced, NotRenamed, NotOnDisk };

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
        if (made_) announceTemporaryFile(name_.c_str());
    }
    ~TemporaryFile() { remove(); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool made() const { return made_; }

    // Gone unless it was renamed into place.
    void remove() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        if (made_ && !placed_) {
            const EndingSignalsWait wait;
            ::unlink(name_.c_str());
            announceTemporaryFile(nullptr);
            made_ = false;
        }
    }

    bool fill(const std::string& content) { return writeAll(fd_, content); }

    // Owner, group, extended attributes (the ACL among them), mode and flags
    // of the file it replaces, in this order: a new owner drops the
    // set-user-ID bits and file capabilities, which come back after. False
    // where any of them cannot be given to it.
    bool takeOver(int existing, const struct stat& st) {
        struct stat own;
        if (::fstat(fd_, &own) != 0) return false;
        if ((own.st_uid != st.st_uid || own.st_gid != st.st_gid) && ::fchown(fd_, st.st_uid, st.st_gid) != 0)
            return false;
        return copyAttributes(existing, fd_) && ::fchmod(fd_, st.st_mode & 07777) == 0 && copyFlags(existing, fd_);
    }

    // The content is on disk before the rename, so that a crash leaves one
    // file or the other; the rename is on disk before this returns Yes.
    Placed placeAt(const std::string& path) {
        if (!synced(fd_)) return Placed::NotSynced;
        {
            const EndingSignalsWait wait;
            if (::rename(name_.c_str(), path.c_str()) != 0) return Placed::NotRenamed;
            placed_ = true;
            announceTemporaryFile(nullptr);
        }
        const bool renameSynced = syncFolder(folderOf(path), fd_);
        const int fd = fd_;
        fd_ = -1;
        return closed(fd) && renameSynced ? Placed::Yes : Placed::NotOnDisk;
    }

private:

    std::string name_;
    int fd_ = -1;
    bool made_ = false;
    bool placed_ = false;
};

bool fitsTheFileSizeLimit(std::size_t size) {
    struct rlimit limit;
    return ::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY || size <= limit.rlim_cur;
}

// The bytes of the blocks the file holds: what a rewrite can put there
// without asking the file system for room. st_blocks counts a file
// system's own blocks of the file too (ext2's indirect blocks), so it is
// bounded by the size rounded up to whole blocks.
off_t heldBytes(const struct stat& st) {
    const off_t block = st.st_blksize > 0 ? static_cast<off_t>(st.st_blksize) : 512;
    const off_t inWholeBlocks = (st.st_size + block - 1) / block * block;
    return std::min(static_cast<off_t>(st.st_blocks) * 512, inWholeBlocks);
}

// Of a shorter content, the tail that the cut drops is read back only up to
// this length, so that what a rewrite holds in memory grows with its new
// content and not with whatever the earlier file held.
const std::size_t kLongestTailReadBack = std::size_t(1) << 20;

// Reads `size` bytes at `offset`, going on where a read returns fewer; false
// where a read fails or the file ends first.
bool readAll(int fd, char* into, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, into + done, size - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// The file `written` describes, which is open for writing only, read into
// `earlier` through a descriptor of its own opened at `path`: its first
// `head` bytes, then on up to `length`. Returns how many of its first bytes
// are held: `length`, `head` or 0. A part that cannot be read whole (mode
// 200, a failed read, no memory for it) is not held.
std::size_t readEarlier(const std::string& path, const struct stat& written, std::size_t head, std::size_t length,
                        std::string& earlier) {
    std::size_t held = 0;
    try {
        const Descriptor reader(openJudged(path, O_RDONLY, RegularFiles));
        struct stat read;
        if (reader.get() < 0 || ::fstat(reader.get(), &read) != 0 || read.st_dev != written.st_dev ||
            read.st_ino != written.st_ino)
            return 0;
        for (const std::size_t part : {head, length}) {
            earlier.resize(part);
            if (!readAll(reader.get(), &earlier[0] + held, part - held, static_cast<off_t>(held))) break;
            held = part;
        }
    } catch (const std::bad_alloc&) {
    }
    return held;
}

// What a rewrite in place does where it fails after the file was touched (a
// write, the cut or a sync that fails): the write has failed either way, but
// readers are to find the earlier content (a report) or the new one (a
// return-code file's "-1", which must not give way to an earlier success).
enum class OnFailure { PutBackTheEarlier, KeepTheNew };

// As a plain write would, but so that a full disk or a file-size limit leaves
// the earlier file as it was: space is reserved first where the file system
// can. Content that fits in the blocks the file holds (a return-code file, a
// short report) takes no new space and is one write. Content that needs new
// blocks, where they could not be reserved, has what lies beyond the earlier
// end written and synced first (running out of space there, the file is cut
// back to its earlier size), then the head over the earlier content, which
// takes no new space: a write-back cache sends pages in the order of their
// offsets, and would find the disk full only after the head had gone out. A shorter
// content has the rest of the earlier content cut off last, so a kill
// between the two leaves the new head before the old tail; a kill between
// the tail and the head leaves the earlier head before the new tail. A file
// with holes can hold blocks enough and still none where its content meets
// a hole: there a full disk stops the write part way. Where the earlier
// content is to be put back, what the rewrite replaces is read first (what
// the head overwrites and, of a shorter content, the tail the cut drops), so
// that a failure from the head on (a write, the cut, a sync) can put it
// back and cut the file to its earlier length; a tail longer than
// kLongestTailReadBack is not read, and stays cut where the sync after the
// cut fails. `path` is where the file was opened.
WholeFile rewriteInPlace(int fd, const std::string& path, const std::string& content, OnFailure onFailure) {
    const EndingSignalsWait wait;
    struct stat st;
    if (!fitsTheFileSizeLimit(content.size()) || ::fstat(fd, &st) != 0) return WholeFile::NotWritten;
    const off_t size = static_cast<off_t>(content.size());
    if (size > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        return WholeFile::NotWritten;
    const bool putBack = onFailure == OnFailure::PutBackTheEarlier;
    const off_t head = size <= heldBytes(st) ? size : std::min(size, st.st_size);
    bool allSynced = true;
    if (head < size) {
        const bool tailWritten =
            writeAll(fd, content.data() + head, content.size() - static_cast<std::size_t>(head), head);
        allSynced = tailWritten && synced(fd);
        if (!tailWritten || (!allSynced && putBack)) {
            // The write has failed either way: a tail that cannot be cut off
            // stays, and nothing more can be done about it.
            if (::ftruncate(fd, st.st_size) != 0) {
            }
            return WholeFile::NotWritten;
        }
    }
    const std::size_t overwritten = static_cast<std::size_t>(std::min(head, st.st_size));
    const bool shrinks = size < st.st_size;
    const std::size_t replaced = shrinks ? static_cast<std::size_t>(st.st_size) : overwritten;
    const std::size_t wanted = replaced - overwritten <= kLongestTailReadBack ? replaced : overwritten;
    std::string earlier;
    const std::size_t held = putBack && wanted > 0 ? readEarlier(path, st, overwritten, wanted, earlier) : 0;
    const std::size_t headWritten = writeOut(fd, content.data(), static_cast<std::size_t>(head), 0);
    const bool headWhole = headWritten == static_cast<std::size_t>(head);
    const bool cut = headWhole && ::ftruncate(fd, size) == 0;
    const bool ok = cut && synced(fd) && allSynced;
    // What the rewrite changed is put back, and the file cut to its earlier
    // length, where readers look; whether that reaches the disk is up to the
    // disk that has just failed. That is the head as far as it was written
    // and, once a shorter content was cut, the whole earlier content; a cut
    // that failed left the tail in place, which is written back too where it
    // is held. Where what was changed is not held (the file cannot be read,
    // a tail too long to read back), the file stays as the failure left it:
    // the new content, whole, where only a sync failed.
    const std::size_t changed = !headWhole                           ? std::min(headWritten, overwritten)
                                : shrinks && (cut || held == replaced) ? replaced
                                                                       : overwritten;
    if (!ok && putBack && changed <= held && writeAll(fd, earlier.data(), changed, 0)) {
        // A cut that fails too leaves what lies past the earlier end.
        if (::ftruncate(fd, st.st_size) != 0) {
        }
        synced(fd);
    }
    return ok ? WholeFile::Written : WholeFile::NotWritten;
}

// A device, a FIFO or a descriptor this process holds: the content goes
// where it stands, synced where the file keeps anything.
WholeFile writeAsItIs(int fd, const std::string& content) {
    return writeAll(fd, content) && synced(fd) ? WholeFile::Written : WholeFile::NotWritten;
}

// Opens an existing path as a plain write opens it, following links and with
// O_CREAT (which makes the kernel apply its rules for FIFOs and files in
// shared sticky folders), but not truncating; a FIFO with no reader is no
// file to write.
int openAsAPlainWrite(const std::string& path, unsigned permissions) {
    return openJudged(path, O_WRONLY | O_CREAT, RegularFiles | FifosAndDevices, static_cast<mode_t>(permissions));
}

WholeFile writeNew(const std::string& path, const std::string& content, mode_t permissions) {
    TemporaryFile temporary(folderOf(path), permissions);
    if (!temporary.made()) return WholeFile::NotCreated;
    return temporary.fill(content) && temporary.placeAt(path) == Placed::Yes ? WholeFile::Written
                                                                             : WholeFile::NotWritten;
}

// `file` is open for writing. A single-link file, named by the end of the
// links on `path`, is replaced by a temporary file that takes over all it
// carries; otherwise, and where the copy cannot take over what the file
// carries or cannot be renamed into place, it is rewritten in place. A copy
// that finds no room (in its writes or its sync) gives way to a rewrite in
// place where that needs no more room than the file holds; any other failure
// of the copy (a sync error) fails the write, the earlier file as it was.
WholeFile replaceRegular(int file, const struct stat& st, const std::string& path, const std::string& content) {
    const std::string named = followLinks(path);
    struct stat there;
    if (st.st_nlink == 1 && ::lstat(named.c_str(), &there) == 0 && there.st_dev == st.st_dev &&
        there.st_ino == st.st_ino && !keepsEveryName(folderOf(named))) {
        TemporaryFile temporary(folderOf(named), 0600);
        const auto copyFailed = [&] {
            const bool noRoom = errno == ENOSPC || errno == EDQUOT;
            if (!noRoom || static_cast<off_t>(content.size()) > st.st_size) return WholeFile::NotWritten;
            temporary.remove();
            return rewriteInPlace(file, path, content, OnFailure::PutBackTheEarlier);
        };
        if (temporary.made()) {
            if (!temporary.fill(content)) return copyFailed();
            if (temporary.takeOver(file, st)) {
                switch (temporary.placeAt(named)) {
                case Placed::Yes:
                    return WholeFile::Written;
                case Placed::NotOnDisk:
                    return WholeFile::NotWritten;
                case Placed::NotSynced:
                    return copyFailed();
                case Placed::NotRenamed:
                    break;
                }
            }
        }
    }
    return rewriteInPlace(file, path, content, OnFailure::PutBackTheEarlier);
}

// Writes what a plain write opens at `path`; `madeNow` when that open makes
// the file, whose name is then synced too.
WholeFile writeOpened(const std::string& path, const std::string& content, unsigned permissions, bool madeNow) {
    // A folder, a socket or a block device is no file to write, and is not
    // opened.
    Descriptor file(openAsAPlainWrite(path, permissions));
    struct stat st;
    if (file.get() < 0 || ::fstat(file.get(), &st) != 0) return WholeFile::NotCreated;
    WholeFile result =
        S_ISREG(st.st_mode) ? replaceRegular(file.get(), st, path, content) : writeAsItIs(file.get(), content);
    if (madeNow && result == WholeFile::Written && S_ISREG(st.st_mode) &&
        !syncFolder(folderOf(followLinks(path)), file.get()))
        result = WholeFile::NotWritten;
    return file.close() ? result : WholeFile::NotWritten;
}

} // namespace

WholeFile writeWholeFile(const std::string& path, const std::string& content, unsigned permissions) try {
    const WriteGuard guard;
    // Looking the path up follows its links as the kernel would for a plain
    // write, and refuses what it refuses (another user's link in a shared
    // sticky folder, a folder that cannot be searched).
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        if (errno != ENOENT) return WholeFile::NotCreated;
        const std::string named = followLinks(path);
        // A temporary file could be neither renamed nor removed there.
        return keepsEveryName(folderOf(named)) ? writeOpened(path, content, permissions, true)
                                                : writeNew(named, content, static_cast<mode_t>(permissions));
    }
    const int held = heldDescriptorAlong(path);
    if (held >= 0) {
        // What this process buffered for the descriptor goes first.
        std::fflush(nullptr);
        return writeAsItIs(held, content);
    }
    return writeOpened(path, content, permissions, false);
} catch (const std::bad_alloc&) {
    return WholeFile::NotWritten;
}

bool isWrittenAsItIs(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && (isDeviceOrFifo(st) || heldDescriptorAlong(path) >= 0);
}

WholeFile rewriteExistingInPlace(const std::string& path, const std::string& content) try {
    const WriteGuard guard;
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || heldDescriptorAlong(path) >= 0)
        return WholeFile::NotCreated;
    Descriptor file(openJudged(path, O_WRONLY | O_CREAT, RegularFiles));
    if (file.get() < 0) return WholeFile::NotCreated;
    const WholeFile written = rewriteInPlace(file.get(), path, content, OnFailure::KeepTheNew);
    return file.close() ? written : WholeFile::NotWritten;
} catch (const std::bad_alloc&) {
    return WholeFile::NotWritten;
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
    const int fd = openJudged(path, O_RDONLY, RegularFiles);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) ::close(fd);
    return file;
}

} // namespace kavplat
