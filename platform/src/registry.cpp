/*
 * Keeps a per-user tree of keys and values as folders and files: each key is a folder under the
 * root that rootDirectory picks, and each value is a regular file named after it. currentUser
 * gives the root key, and makes root/Software first when asked for writing; open and create step
 * one plain name down from a key. A DWORD is stored as the text "dword:" plus eight hex digits,
 * and a string as its bytes. The queries tell the two apart by that text alone, and every write
 * goes through writeWholeFile with mode 0600.
 */
#include "kavplat/registry.h"

#include "kavplat/whole_file.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace kavplat {
namespace {

// sizeof counts the terminating NUL, so the code subtracts one from it to get the six prefix
// characters.
const char kDwordPrefix[] = "dword:";

// Key and value names are single path components.
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

bool isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Makes each missing prefix of `path` with mode 0700, searching from one past the previous slash.
// So "/h/a/b" gives "/h", then "/h/a", then "/h/a/b", and never an empty prefix. EEXIST is
// tolerated, and the final check rejects a path that ends as something other than a folder.
bool makeDirectories(const std::string& path) {
    std::string partial;
    size_t pos = 0;
    while (pos != std::string::npos) {
        pos = path.find('/', pos + 1);
        partial = path.substr(0, pos);
        if (partial.empty() || isDirectory(partial)) continue;
        if (mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return isDirectory(path);
}

// A value is a regular file; anything else there (a FIFO, a device) is no
// value, and reading the store never waits for a writer.
bool readWholeFile(const std::string& path, std::string& out) {
    FILE* f = openRegularFile(path);
    if (!f) return false;
    out.clear();
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0) out.append(chunk, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

// Only the user reads the store, as only the user reads HKEY_CURRENT_USER.
RegStatus writeValue(const std::string& path, const std::string& data) {
    return writeWholeFile(path, data, 0600) == WholeFile::Written ? RegStatus::Ok : RegStatus::Failed;
}

bool isDwordText(const std::string& data) {
    const size_t prefix = sizeof kDwordPrefix - 1;
    // A DWORD is exactly 14 bytes, such as "dword:0000002a"; "dword:2a" or any other text counts
    // as a string.
    if (data.size() != prefix + 8 || data.compare(0, prefix, kDwordPrefix) != 0) return false;
    for (size_t i = prefix; i < data.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(data[i]))) return false;
    return true;
}

} // namespace

std::string RegistryKey::rootDirectory() {
    if (const char* explicitRoot = std::getenv("KAVREL_REGISTRY"); explicitRoot && *explicitRoot)
        return explicitRoot;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg)
        return std::string(xdg) + "/kavrel/registry";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.config/kavrel/registry";
}

std::unique_ptr<RegistryKey> RegistryKey::currentUser(bool forWrite) {
    std::string root = rootDirectory();
    // Only writers make folders; a reader gets the root key even where it does not exist, and open
    // then finds nothing under it.
    if (forWrite && !makeDirectories(root + "/Software")) return nullptr;
    return std::unique_ptr<RegistryKey>(new RegistryKey(root));
}

std::unique_ptr<RegistryKey> RegistryKey::open(const std::string& name) const {
    if (!isPlainName(name)) return nullptr;
    std::string sub = path_ + "/" + name;
    if (!isDirectory(sub)) return nullptr;
    return std::unique_ptr<RegistryKey>(new RegistryKey(sub));
}

std::unique_ptr<RegistryKey> RegistryKey::create(const std::string& name) const {
    if (!isPlainName(name) || !isDirectory(path_)) return nullptr;
    std::string sub = path_ + "/" + name;
    // EEXIST lets create open a key that is already there; the check after it refuses a value file
    // of that name.
    if (mkdir(sub.c_str(), 0700) != 0 && errno != EEXIST) return nullptr;
    if (!isDirectory(sub)) return nullptr;
    return std::unique_ptr<RegistryKey>(new RegistryKey(sub));
}

RegStatus RegistryKey::queryString(const std::string& name, char* buf, uint32_t* size) const {
    if (!isPlainName(name) || !size) return RegStatus::NotFound;
    std::string data;
    if (!readWholeFile(path_ + "/" + name, data)) return RegStatus::NotFound;
    if (isDwordText(data)) return RegStatus::WrongType;
    // *size is the caller's room on entry and the value's length on return. For "abc" with *size
    // 2, this returns MoreData and sets *size to 3, leaving buf untouched. No NUL is appended.
    if (data.size() > *size) {
        *size = static_cast<uint32_t>(data.size());
        return RegStatus::MoreData;
    }
    if (buf) std::memcpy(buf, data.data(), data.size());
    *size = static_cast<uint32_t>(data.size());
    return RegStatus::Ok;
}

RegStatus RegistryKey::queryDword(const std::string& name, uint32_t* value) const {
    if (!isPlainName(name) || !value) return RegStatus::NotFound;
    std::string data;
    if (!readWholeFile(path_ + "/" + name, data)) return RegStatus::NotFound;
    if (!isDwordText(data)) return RegStatus::WrongType;
    *value = static_cast<uint32_t>(std::strtoul(data.c_str() + sizeof kDwordPrefix - 1, nullptr, 16));
    return RegStatus::Ok;
}

RegStatus RegistryKey::setString(const std::string& name, const char* data, uint32_t length) const {
    if (!isPlainName(name) || (!data && length)) return RegStatus::Failed;
    // Exactly `length` bytes are stored, embedded NULs included; a null `data` is taken only with
    // length 0, giving an empty value.
    return writeValue(path_ + "/" + name, std::string(data ? data : "", length));
}

RegStatus RegistryKey::setDword(const std::string& name, uint32_t value) const {
    if (!isPlainName(name)) return RegStatus::Failed;
    char text[32];
    // %08x pads to eight lowercase digits, so the text is always 14 characters and matches
    // isDwordText; 42 becomes "dword:0000002a".
    int n = std::snprintf(text, sizeof text, "%s%08x", kDwordPrefix, value);
    return writeValue(path_ + "/" + name, std::string(text, static_cast<size_t>(n)));
}

RegStatus RegistryKey::queryStored(const std::string& name, std::string* stored) const {
    if (!isPlainName(name) || !stored) return RegStatus::Failed;
    const std::string path = path_ + "/" + name;
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) return errno == ENOENT ? RegStatus::NotFound : RegStatus::Failed;
    // A link that leads nowhere holds no value; a write follows it and makes
    // its end, as a plain write does.
    if (S_ISLNK(st.st_mode) && stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? RegStatus::NotFound : RegStatus::Failed;
    // The raw text, whichever type it holds; a FIFO or other non-regular file here gives Failed,
    // not NotFound.
    return readWholeFile(path, *stored) ? RegStatus::Ok : RegStatus::Failed;
}

RegStatus RegistryKey::setStored(const std::string& name, const std::string& stored) const {
    if (!isPlainName(name)) return RegStatus::Failed;
    return writeValue(path_ + "/" + name, stored);
}

RegStatus RegistryKey::deleteValue(const std::string& name) const {
    if (!isPlainName(name)) return RegStatus::Failed;
    // Where writes follow a link, the value is the file at its end; the link
    // stays, leading nowhere, which holds no value.
    const std::string file = followLinks(path_ + "/" + name);
    // A value already gone counts as deleted.
    return unlink(file.c_str()) == 0 || errno == ENOENT ? RegStatus::Ok : RegStatus::Failed;
}

} // namespace kavplat
