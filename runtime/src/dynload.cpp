#include "pl/dynload.h"

#include <dlfcn.h>
#include <map>
#include <mutex>
#include <string>

PL_NAMESPACE_BEGIN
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

// The dynamic linker's reason begins with the file it was asked for, or with
// the path it found; the file asked for goes first where it does not.
std::string describeFailure(const std::string& file) {
    const char* reason = dlerror();
    std::string text = reason ? reason : "";
    if (text.compare(0, file.size(), file) != 0) text = file + ": " + text;
    return text;
}

void* openLibrary(const std::string& file, std::string* failure) {
    if (void* handle = dlopen(file.c_str(), RTLD_NOW)) return handle;
    std::string reasons = describeFailure(file);
    std::string dir = ownDirectory();
    if (!dir.empty()) {
        std::string path = dir + "/" + file;
        if (void* handle = dlopen(path.c_str(), RTLD_NOW)) return handle;
        reasons += "; " + describeFailure(path);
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
PL_NAMESPACE_END
