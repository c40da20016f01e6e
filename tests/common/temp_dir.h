// A scratch directory for a test, removed with everything in it, and
// whole-file writes.
#pragma once
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace kavtest {

// Throws std::runtime_error naming the path when the file cannot be written.
inline void writeFile(const std::string& path, const std::string& content)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        throw std::runtime_error("cannot write " + path);
    const bool written = std::fwrite(content.data(), 1, content.size(), f) == content.size();
    if (std::fclose(f) != 0 || !written)
        throw std::runtime_error("cannot write " + path);
}

// True when the path names anything, a dangling symbolic link included.
inline bool fileExists(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// Made under $TMPDIR (or /tmp) as "<prefix>-XXXXXX"; its removal follows no
// symbolic link, so a link a test plants (to /dev/full, say) goes, not its
// target.
class TempDir {
public:
    explicit TempDir(const std::string& prefix = "kavtest")
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/" + prefix + "-XXXXXX";
        if (::mkdtemp(&pattern[0]) == nullptr)
            throw std::runtime_error("cannot make a directory like " + pattern);
        path_ = pattern;
    }
    ~TempDir()
    {
        ::nftw(path_.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }

    // Makes a subdirectory (and its parents) and returns its path.
    std::string make(const std::string& relative) const
    {
        std::string full = path_;
        for (std::size_t start = 0; start <= relative.size();) {
            const std::size_t slash = relative.find('/', start);
            const std::size_t end = slash == std::string::npos ? relative.size() : slash;
            if (end > start) {
                full += "/" + relative.substr(start, end - start);
                ::mkdir(full.c_str(), 0700);
            }
            start = end + 1;
        }
        return full;
    }

    // Writes a file inside the directory and returns its path.
    std::string write(const std::string& name, const std::string& content) const
    {
        const std::string full = path_ + "/" + name;
        writeFile(full, content);
        return full;
    }

private:
    static int removeEntry(const char* path, const struct stat*, int, struct FTW*)
    {
        std::remove(path);
        return 0;
    }

    std::string path_;
};

} // namespace kavtest
