#include "kavplat/same_file.h"

#include "kavplat/whole_file.h"

#include <cstdlib>
#include <sys/stat.h>

namespace kavplat {

namespace {

// A file that does not exist yet is named by its folder's real path and its
// own name.
std::string realPathOfNewFile(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    char* real = ::realpath(folder.c_str(), nullptr);
    if (!real) return path;
    std::string named = std::string(real) + "/" + path.substr(slash == std::string::npos ? 0 : slash + 1);
    std::free(real);
    return named;
}

// The file a path would create once every link on it is followed, a
// dangling one included.
std::string resolvedPath(const std::string& path) { return realPathOfNewFile(followLinks(path)); }

} // namespace

bool isSameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    const bool hasA = ::stat(a.c_str(), &sa) == 0;
    const bool hasB = ::stat(b.c_str(), &sb) == 0;
    if (hasA && hasB)
        return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino && !S_ISCHR(sa.st_mode) && !S_ISFIFO(sa.st_mode);
    return !hasA && !hasB && resolvedPath(a) == resolvedPath(b);
}

} // namespace kavplat
