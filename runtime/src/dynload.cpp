#include "pl/dynload.h"

#include <dlfcn.h>
#include <link.h>
#include <map>
#include <mutex>
#include <string>

namespace pl {
inline namespace rulecore {
namespace dynload {

namespace {

// Directory of this runtime library. A sanitizer that intercepts dlopen hides
// the calling library's RUNPATH from the dynamic linker, so the directory the
// installed libraries share is tried explicitly after the normal search.
std::string ownDirectory() {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&loadLibrary), &info) == 0 || !info.dli_fname) return {};
    std::string path = info.dli_fname;
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string lastError() {
    const char* reason = dlerror();
    return reason ? reason : "";
}

// The dynamic linker's reason begins with the file it was asked for, or with
// the path it found; the file asked for goes first where it does not.
std::string named(const std::string& file, const std::string& reason) {
    return reason.compare(0, file.size(), file) == 0 ? reason : file + ": " + reason;
}

// Whether the dynamic linker's search ended without a file it could use. It
// then names the file as it was asked for, without a folder
// ("libkavrel.so.1: cannot open shared object file: ..."); a file it found
// and could not load it names by the path it found ("x/libkavrel.so.1:
// invalid ELF header", "x/libkavrel.so.1: undefined symbol: ..."), a library
// that file needs by that library's name. Only the names are compared, which
// the reason's language does not change.
bool searchFoundNone(const std::string& file, const std::string& reason) {
    return reason.compare(0, file.size() + 2, file + ": ") == 0;
}

// The normal search first. Only when it finds no such file is the runtime's
// own folder tried: a file it found but could not load fails with its
// reason, so another library never stands in for the one LD_LIBRARY_PATH (or
// the system) points at.
void* openLibrary(const std::string& file, std::string* failure) {
    if (void* handle = dlopen(file.c_str(), RTLD_NOW)) return handle;
    const std::string reason = lastError();
    std::string reasons = named(file, reason);
    const std::string dir = searchFoundNone(file, reason) ? ownDirectory() : std::string();
    if (!dir.empty()) {
        std::string path = dir + "/" + file;
        if (void* handle = dlopen(path.c_str(), RTLD_NOW)) return handle;
        reasons += "; " + named(path, lastError());
    }
    if (failure) *failure = reasons;
    return nullptr;
}

} // namespace

// A library once opened stays loaded (nothing closes one), so its handle is
// kept by name: every check asks for the rule library twice, and opening it
// again only finds the same handle. A library that failed to open is tried
// anew next time. The opening itself is guarded too: a thread that finds the
// handle sees the library's static objects made, whichever thread opened it.
void* loadLibrary(const char* libraryName, std::string* failure) {
    if (!libraryName || !*libraryName) return nullptr;
    static std::mutex guard;
    static std::map<std::string, void*> opened;
    std::string file = std::string("lib") + libraryName + ".so." KAV_LIBRARY_SOVERSION;
    std::lock_guard<std::mutex> lock(guard);
    auto it = opened.find(file);
    if (it != opened.end()) return it->second;
    void* handle = openLibrary(file, failure);
    if (handle) opened.emplace(file, handle);
    return handle;
}

std::string libraryFile(void* library) {
    struct link_map* map = nullptr;
    if (!library || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
    return map->l_name;
}

void* findSymbol(void* library, const char* exportName) {
    if (!library || !exportName) return nullptr;
    return dlsym(library, exportName);
}

int loadString(void* library, unsigned int id, char* buffer, int bufferSize) {
    if (!buffer || bufferSize <= 0) return 0;
    auto fn = reinterpret_cast<LoadStringFunction>(findSymbol(library, kLoadStringExport));
    if (!fn) return 0;
    return fn(id, buffer, bufferSize);
}

} // namespace dynload
} // namespace rulecore
} // namespace pl
