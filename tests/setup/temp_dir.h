// A scratch directory that is removed with everything in it, and whole-file
// writes and reads.
#pragma once
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "read_file.h"

namespace kavsetup {

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/kavsetup-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        // mkdtemp fills in the X's of the writable array in place; if it fails, path_ stays empty
        // and the destructor removes nothing.
        path_ = made ? made : "";
    }
    ~TempDir() {
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Makes only one level below the scratch directory; an existing folder or a failed mkdir is
    // ignored, and the path is returned either way.
    std::string sub(const std::string& name) const {
        std::string p = path_ + "/" + name;
        mkdir(p.c_str(), 0700);
        return p;
    }

private:
    std::string path_;
};

using kavtest::readFile;

inline void writeFile(const std::string& path, const std::string& bytes) {
    // Truncates any earlier content; an open or write failure goes unreported.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// True for any entry, folders included.
inline bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

} // namespace kavsetup
