// A small ext2 file system on a loop device, for tests of a full disk where
// space cannot be reserved beforehand (fallocate is not supported there, as
// on ext4 without extents or NFSv3). It is mounted in a mount namespace of
// the test process's own, which no other process sees.
#pragma once
#include "process.h"
#include "temp_dir.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <initializer_list>
#include <string>

namespace kavtest {

// A fresh ext2 of 256 KiB, blocks of 1,024 bytes, made in the file `image`
// and mounted on `folder` for the object's lifetime.
class MountedExt2 {
public:
    MountedExt2(const std::string& image, const std::string& folder) : folder_(folder)
    {
        missing_ = mount(image);
    }
    ~MountedExt2()
    {
        if (missing_.empty())
            ::umount2(folder_.c_str(), 0);
    }
    MountedExt2(const MountedExt2&) = delete;
    MountedExt2& operator=(const MountedExt2&) = delete;

    // "" when it is mounted, else why it is not (no root, no mkfs.ext2, no
    // loop device).
    const std::string& missing() const { return missing_; }

private:
    std::string mount(const std::string& image) const
    {
        if (::geteuid() != 0)
            return "only root mounts a file system";
        static const std::string privateMounts = []() -> std::string {
            if (::unshare(CLONE_NEWNS) != 0)
                return "this test process cannot have a mount namespace of its own";
            if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                return "its mounts cannot be kept from other processes (/ is no mount point, as in a chroot)";
            return "";
        }();
        if (!privateMounts.empty())
            return privateMounts;
        std::string mkfs;
        for (const char* candidate : {"/usr/sbin/mkfs.ext2", "/sbin/mkfs.ext2"})
            if (mkfs.empty() && ::access(candidate, X_OK) == 0)
                mkfs = candidate;
        if (mkfs.empty())
            return "mkfs.ext2 is not installed";
        writeFile(image, "");
        if (::truncate(image.c_str(), 256 * 1024) != 0 ||
            runProgram(mkfs, {"-q", "-F", "-b", "1024", image}, "", {}, StandardError::Discarded).exitCode != 0)
            return "mkfs.ext2 failed";
        if (runProgram("mount", {"-t", "ext2", "-o", "loop", image, folder_}, "", {}, StandardError::Discarded)
                .exitCode != 0)
            return "the image does not mount (no loop device, or no mount program)";
        return "";
    }

    std::string folder_;
    std::string missing_;
};

// Writes a new file at `path` until the file system is full; false when it
// cannot be made.
inline bool fillUp(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const std::string block(1024, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
    return true;
}

} // namespace kavtest
