#include "pl/dynload.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <gnu/libc-version.h>
#include <iterator>
#include <libintl.h>
#include <link.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/auxv.h>
#include <unistd.h>
#include <vector>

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

// The dynamic linker's words for a file it could not open, in the process's
// message language, as dlerror gives them.
std::string cannotOpen() {
    return dgettext("libc", "cannot open shared object file");
}

// Whether the dynamic linker's search found no file it could take, worded as
// dlerror words it in the process's message language: no such file at all,
// or only files of the other ELF class (32 bits for a 64-bit process), which
// the search passes over and then names in its reason. Only these reasons,
// for the file asked for itself, mean "none found": a file found through an
// empty LD_LIBRARY_PATH entry (the current folder) and refused is named by
// its bare name too, and a missing dependency gets the same words for the
// dependency's name.
bool foundNone(const std::string& file, const std::string& reason) {
    char buffer[256];
    const std::string noFile = file + ": " + cannotOpen() + ": " + strerror_r(ENOENT, buffer, sizeof buffer);
    const char* otherClass = sizeof(void*) == 8 ? "wrong ELF class: ELFCLASS32" : "wrong ELF class: ELFCLASS64";
    return reason == noFile || reason == file + ": " + dgettext("libc", otherClass);
}

// How a file named as the rule library opens for the dynamic linker's search.
enum class Found {
    None,       // no such file, or one that does not open: the search goes on
    PassedOver, // an ELF file of another class or machine: the search goes on
    Library,    // an ELF file this process could load: the search ends there
    Other,      // anything else that opens: the search ends there, refused
};

Found examine(const std::string& path, const ElfW(Ehdr)& own) {
    // Non-blocking, so that a FIFO of that name is not waited for.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return Found::None;
    ElfW(Ehdr) header;
    const bool whole = ::pread(fd, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header);
    ::close(fd);
    if (!whole || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return Found::Other;
    if (header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS] || header.e_machine != own.e_machine)
        return Found::PassedOver;
    return Found::Library;
}

// The subfolders the dynamic linker may try, in its order, before a folder
// of its search list: glibc-hwcaps/<level>/ for the levels this processor
// runs (a tunable can leave some out; a dynamic linker started by name can
// put subfolders of any name before them), and before glibc 2.37 the legacy
// ones, every combination of tls, the platform and the capability names, in
// the order the linker builds them. Which of them it did try depends on its
// settings, which the process cannot read; so each is only a place it may
// have tried.
std::vector<std::string> searchedSubfolders(const std::string& folder) {
    std::vector<std::string> subfolders;
#if defined(__x86_64__)
    static const char* const levels[] = {"x86-64-v4", "x86-64-v3", "x86-64-v2"};
#if defined(__GNUC__) && !defined(__clang__)
    const bool runs[] = {__builtin_cpu_supports("x86-64-v4") != 0, __builtin_cpu_supports("x86-64-v3") != 0,
                         __builtin_cpu_supports("x86-64-v2") != 0};
#else
    // A compiler that does not know the levels by name (clang 14, which
    // builds the fuzz targets) leaves each level a place the linker may
    // have tried.
    const bool runs[] = {true, true, true};
#endif
    // Without an interpreter of its own (AT_BASE 0) the program was started
    // by the dynamic linker named on the command line, which takes
    // --glibc-hwcaps-prepend: then any subfolder there may have come first.
    if (getauxval(AT_BASE) == 0) {
        std::vector<std::string> named;
        if (DIR* dir = ::opendir((folder + "/glibc-hwcaps").c_str())) {
            while (const dirent* entry = ::readdir(dir)) {
                const std::string name = entry->d_name;
                if (name != "." && name != ".." &&
                    std::find(std::begin(levels), std::end(levels), name) == std::end(levels))
                    named.push_back(name);
            }
            ::closedir(dir);
        }
        std::sort(named.begin(), named.end());
        for (const std::string& name : named) subfolders.push_back("glibc-hwcaps/" + name);
    }
    for (std::size_t i = 0; i < sizeof runs / sizeof runs[0]; ++i)
        if (runs[i]) subfolders.push_back(std::string("glibc-hwcaps/") + levels[i]);
    if (strverscmp(gnu_get_libc_version(), "2.37") < 0) {
        // The names from the most significant: tls, the platform, the
        // capabilities avx512_1 and x86_64. A subfolder takes the names of
        // the bits set, the combinations counted down. The platform is
        // x86_64, or on Intel processors haswell or xeon_phi, which also
        // have avx512_1.
        const bool intel = __builtin_cpu_is("intel");
        std::vector<std::string> platforms = {"x86_64"};
        if (intel) {
            platforms.push_back("haswell");
            platforms.push_back("xeon_phi");
        }
        for (unsigned int bits = 15; bits > 0; --bits) {
            if ((bits & 2) && !intel) continue;
            for (std::size_t p = 0; p < ((bits & 4) ? platforms.size() : 1); ++p) {
                std::string path;
                if (bits & 8) path += "tls/";
                if (bits & 4) path += platforms[p] + "/";
                if (bits & 2) path += "avx512_1/";
                if (bits & 1) path += "x86_64/";
                path.pop_back();
                if (std::find(subfolders.begin(), subfolders.end(), path) == subfolders.end())
                    subfolders.push_back(path);
            }
        }
    }
#else
    (void)folder;
#endif
    return subfolders;
}

// The object whose search list the dynamic linker used for our dlopen: the
// one that called it. That is this runtime, unless a sanitizer intercepts
// dlopen: then it is the sanitizer's library, and this runtime's RUNPATH
// is not searched.
void* searchingObject() {
    Dl_info called, libc;
    if (dladdr(reinterpret_cast<void*>(&dlopen), &called) == 0 || !called.dli_fname ||
        dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &libc) == 0)
        return nullptr;
    if (called.dli_fbase != libc.dli_fbase) return dlopen(called.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    Dl_info own;
    if (dladdr(reinterpret_cast<void*>(&loadLibrary), &own) == 0 || !own.dli_fname) return nullptr;
    return dlopen(own.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
}

// The files the dynamic linker may have tried for `file` and refused: those
// of that name that this process could load, in the folders of the search
// list it used (LD_LIBRARY_PATH unless the process runs setuid, an empty
// entry as ".", the caller's RUNPATH, the system's folders) and in the
// subfolders it may try there, in its order. The search ends at the first
// file that it must have reached, one in a folder itself; those after it
// were not tried. `complete` is false where none such lies before the
// system's folders: the linker's cache, consulted before them, may have
// named a file elsewhere.
std::vector<std::string> triedFiles(const std::string& file, bool& complete) {
    std::vector<std::string> found;
    complete = false;
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&loadLibrary), &info) == 0 || !info.dli_fbase) return found;
    const ElfW(Ehdr)& own = *static_cast<const ElfW(Ehdr)*>(info.dli_fbase);
    void* searching = searchingObject();
    if (!searching) return found;
    Dl_serinfo size;
    if (dlinfo(searching, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::unique_ptr<Dl_serinfo, void (*)(void*)> list(static_cast<Dl_serinfo*>(std::malloc(size.dls_size)),
                                                         std::free);
        if (list && dlinfo(searching, RTLD_DI_SERINFOSIZE, list.get()) == 0 &&
            dlinfo(searching, RTLD_DI_SERINFO, list.get()) == 0) {
            bool cacheAsked = false;
            for (unsigned int i = 0; i < list->dls_cnt && !complete; ++i) {
                const std::string folder = list->dls_serpath[i].dls_name;
                if (list->dls_serpath[i].dls_flags == LA_SER_DEFAULT) cacheAsked = true;
                for (const std::string& subfolder : searchedSubfolders(folder)) {
                    const std::string path = folder + "/" + subfolder + "/" + file;
                    if (examine(path, own) == Found::Library) found.push_back(path);
                }
                const std::string path = folder + "/" + file;
                const Found what = examine(path, own);
                if (what == Found::Library) found.push_back(path);
                complete = what == Found::Library || what == Found::Other;
            }
            complete = complete && !cacheAsked;
        }
    }
    // Only the reference this lookup took is given back.
    dlclose(searching);
    return found;
}

// Whether the dynamic linker's reason names `file` as the object that
// needs what is missing ("... (required by <path>)"), by its path or bare.
bool namesRequiring(const std::string& file, const std::string& reason) {
    const std::string tag = "(required by ";
    const std::size_t at = reason.rfind(tag);
    if (at == std::string::npos || reason.back() != ')') return false;
    const std::string object = reason.substr(at + tag.size(), reason.size() - at - tag.size() - 1);
    return object == file ||
           (object.size() > file.size() &&
            object.compare(object.size() - file.size() - 1, std::string::npos, "/" + file) == 0);
}

// A file the search found and refused, named as the dynamic linker named it:
// by its path, or bare where it was found through an empty LD_LIBRARY_PATH
// entry, that is in the current folder, in front of its reason or after
// "required by". Where the reason names only a dependency, the linker does
// not say which file it tried; then the files it may have tried are given,
// without a claim which one it was.
std::string refused(const std::string& file, const std::string& reason) {
    const std::string object = reason.substr(0, reason.find(": "));
    if (object.size() > file.size() && object.compare(object.size() - file.size() - 1, std::string::npos,
                                                      "/" + file) == 0)
        return named(file, reason);
    if (object == file) {
        // No file was opened where the linker could not open one: nothing to name.
        const std::string notOpened = file + ": " + cannotOpen() + ": ";
        return reason.compare(0, notOpened.size(), notOpened) == 0 ? reason : file + ": ./" + reason;
    }
    if (namesRequiring(file, reason)) return named(file, reason);
    bool complete = false;
    const std::vector<std::string> found = triedFiles(file, complete);
    if (found.empty()) return file + ": vom Linker versuchte Datei nicht bekannt: " + reason;
    std::string candidates;
    for (const std::string& path : found) candidates += (candidates.empty() ? "" : ", ") + path;
    if (!complete) candidates += " oder eine Datei, die der Cache des Linkers nennt";
    return file + ": vom Linker versucht (Kandidaten: " + candidates + "): " + reason;
}

// The normal search first. Only when it finds no file it could take (none,
// or only files of the other ELF class) is the runtime's own folder tried:
// a file it found but could not load fails with its reason, so another
// library never stands in for the one LD_LIBRARY_PATH (or the system) points
// at.
void* openLibrary(const std::string& file, std::string* failure) {
    if (void* handle = dlopen(file.c_str(), RTLD_NOW)) return handle;
    const std::string reason = lastError();
    if (!foundNone(file, reason)) {
        if (failure) *failure = refused(file, reason);
        return nullptr;
    }
    std::string reasons = reason;
    const std::string dir = ownDirectory();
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
