#include "kavplat/whole_file.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kavplat {
namespace {

// A temporary name of its own rather than the target's name with a suffix:
// a target name near the file system's name limit still gets one.
std::string temporaryPattern(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "./" : path.substr(0, slash + 1);
    return folder + ".kavrel-XXXXXX";
}

bool mayBeReplaced(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode) || S_ISLNK(st.st_mode);
}

bool writeAll(int fd, const std::string& content) {
    std::size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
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

} // namespace

WholeFile writeWholeFile(const std::string& path, const std::string& content, unsigned permissions) {
    if (!mayBeReplaced(path)) return WholeFile::NotCreated;
    std::string temporary = temporaryPattern(path);
    const int fd = ::mkostemp(&temporary[0], O_CLOEXEC);
    if (fd < 0) return WholeFile::NotCreated;
    bool ok = ::fchmod(fd, static_cast<mode_t>(permissions) & ~currentUmask()) == 0 && writeAll(fd, content) &&
              ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (ok && std::rename(temporary.c_str(), path.c_str()) == 0) return WholeFile::Written;
    ::unlink(temporary.c_str());
    return WholeFile::NotWritten;
}

} // namespace kavplat
