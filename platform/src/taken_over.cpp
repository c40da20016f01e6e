/*
 * Carries extended attributes and user-settable inode flags from one open file to another.
 * copyAttributes removes from the target the names the source lacks, then copies each of the
 * source's values. copyFlags merges the source's user bits into the target's flags and reads them
 * back to confirm. Both stop at the first failure, possibly leaving the target partly changed.
 */
#include "taken_over.h"

#include <algorithm>
#include <cerrno>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/xattr.h>
#include <vector>

namespace kavplat {
namespace {

// Asks for the list's size, then fills it; ERANGE means the list grew in between, so the loop asks
// again. ENOTSUP is an empty list with ok true.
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
    // Names lie back to back, each ending in NUL, which ends each string built here.
    for (std::size_t at = 0; at < list.size();) {
        names.emplace_back(list.data() + at);
        at += names.back().size() + 1;
    }
    ok = true;
    return names;
}

// The flags (chattr) a user can set on a file and a plain write keeps, as
// far as they bear on a file's content or its handling; append-only and
// immutable files are never opened for writing at all.
const int kUserFlags = FS_SECRM_FL | FS_UNRM_FL | FS_COMPR_FL | FS_SYNC_FL | FS_NODUMP_FL | FS_NOATIME_FL |
                       FS_JOURNAL_DATA_FL | FS_NOTAIL_FL | FS_NOCOMP_FL | FS_NOCOW_FL;

} // namespace

bool copyAttributes(int from, int to) {
    bool ok = false;
    const std::vector<std::string> wanted = attributeNames(from, ok);
    if (!ok) return false;
    for (const std::string& name : attributeNames(to, ok))
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end() && ::fremovexattr(to, name.c_str()) != 0)
            return false;
    // `ok` now reports whether the target's list was read.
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

bool copyFlags(int from, int to) {
    int wanted = 0;
    // Where the source's file system keeps no flags, there is nothing to carry.
    if (::ioctl(from, FS_IOC_GETFLAGS, &wanted) != 0) return errno == ENOTTY || errno == EOPNOTSUPP || errno == EINVAL;
    int flags = 0;
    // An unreadable target is fine only when there is nothing to give it.
    if (::ioctl(to, FS_IOC_GETFLAGS, &flags) != 0) return (wanted & kUserFlags) == 0;
    if ((flags & kUserFlags) == (wanted & kUserFlags)) return true;
    flags = (flags & ~kUserFlags) | (wanted & kUserFlags);
    int taken = 0;
    // Success counts only where the target then holds exactly the wanted user bits.
    return ::ioctl(to, FS_IOC_SETFLAGS, &flags) == 0 && ::ioctl(to, FS_IOC_GETFLAGS, &taken) == 0 &&
           (taken & kUserFlags) == (wanted & kUserFlags);
}

} // namespace kavplat
