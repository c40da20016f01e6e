#include "pl/dynload.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <gnu/libc-version.h>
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

// A place where the dynamic linker looks for the file asked for, and whether
// it surely looks there or only may.
struct Place {
    std::string path;
    bool surely;
};

// The places the dynamic linker looks in a folder of its search list, in its
// order, the folder itself last, each spelled as the linker spells the file it
// tries there: `folder` is the linker's prefix for that folder, "" for the
// current one (an empty LD_LIBRARY_PATH entry), else ending in a slash. It
// looks in glibc-hwcaps/<level>/ for the levels this processor runs; a
// glibc.cpu setting in GLIBC_TUNABLES can mask some, and a compiler that does
// not know the levels by name (clang 14, which builds the fuzz targets) cannot
// tell them, so then each level is only a place it may look. Before glibc 2.37
// it also looks in legacy subfolders, which it forms from its own names for
// the processor's platform and capabilities; they are not worked out here,
// every subfolder it could form is a place it may look: a combination, in this
// order, of tls, the platform and the capabilities avx512_1 and x86_64. Only
// on Intel processors does it name a platform of its own (haswell, xeon_phi)
// or avx512_1; elsewhere the platform is the kernel's, x86_64.
std::vector<Place> placesIn(const std::string& folder, const std::string& file) {
    std::vector<Place> places;
#if defined(__x86_64__)
    static const char* const levels[] = {"x86-64-v4", "x86-64-v3", "x86-64-v2"};
#if defined(__GNUC__) && !defined(__clang__)
    const bool runs[] = {__builtin_cpu_supports("x86-64-v4") != 0, __builtin_cpu_supports("x86-64-v3") != 0,
                         __builtin_cpu_supports("x86-64-v2") != 0};
    const char* tunables = std::getenv("GLIBC_TUNABLES");
    const bool known = !tunables || !std::strstr(tunables, "glibc.cpu.");
#else
    const bool runs[] = {true, true, true};
    const bool known = false;
#endif
    for (std::size_t i = 0; i < sizeof runs / sizeof runs[0]; ++i)
        if (runs[i] || !known) places.push_back({folder + "glibc-hwcaps/" + levels[i] + "/" + file, known});
    if (strverscmp(gnu_get_libc_version(), "2.37") < 0) {
        const bool intel = __builtin_cpu_is("intel");
        static const char* const platforms[] = {"x86_64", "haswell", "xeon_phi"};
        for (unsigned int bits = 15; bits > 0; --bits) {
            if ((bits & 2) && !intel) continue;
            for (std::size_t p = 0; p < ((bits & 4) && intel ? 3 : 1); ++p) {
                std::string path = folder;
                if (bits & 8) path += "tls/";
                if (bits & 4) path += std::string(platforms[p]) + "/";
                if (bits & 2) path += "avx512_1/";
                if (bits & 1) path += "x86_64/";
                places.push_back({path + file, false});
            }
        }
    }
#endif
    places.push_back({folder + file, true});
    return places;
}

// The object whose search list the dynamic linker used for our dlopen: the
// one that called it. That is this runtime, unless a sanitizer intercepts
// dlopen: then it is the sanitizer's library, or the program where the
// sanitizer is linked into it (clang's), and this runtime's RUNPATH is not
// searched.
void* searchingObject() {
    Dl_info called, libc;
    struct link_map* caller = nullptr;
    if (dladdr1(reinterpret_cast<void*>(&dlopen), &called, reinterpret_cast<void**>(&caller), RTLD_DL_LINKMAP) == 0 ||
        !called.dli_fname || dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &libc) == 0)
        return nullptr;
    if (caller == _r_debug.r_map) return dlopen(nullptr, RTLD_LAZY);
    if (called.dli_fbase != libc.dli_fbase) return dlopen(called.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    Dl_info own;
    if (dladdr(reinterpret_cast<void*>(&loadLibrary), &own) == 0 || !own.dli_fname) return nullptr;
    return dlopen(own.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
}

// The folders of an object's search list, in the linker's order. Only the
// reference taken to find the object is given back.
std::vector<std::string> searchList(void* object) {
    std::vector<std::string> folders;
    Dl_serinfo size;
    if (object && dlinfo(object, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::unique_ptr<Dl_serinfo, void (*)(void*)> list(static_cast<Dl_serinfo*>(std::malloc(size.dls_size)),
                                                         std::free);
        if (list && dlinfo(object, RTLD_DI_SERINFOSIZE, list.get()) == 0 &&
            dlinfo(object, RTLD_DI_SERINFO, list.get()) == 0)
            for (unsigned int i = 0; i < list->dls_cnt; ++i) folders.push_back(list->dls_serpath[i].dls_name);
    }
    if (object) dlclose(object);
    return folders;
}

// LD_LIBRARY_PATH's folders as the linker read them at start, in its own
// spelling: split at ':' and ';', "" for an empty entry (the current
// folder), else one slash at the end, each folder once.
std::vector<std::string> libraryPathFolders() {
    std::vector<std::string> folders;
    const char* value = std::getenv("LD_LIBRARY_PATH");
    for (const char* at = value && *value ? value : nullptr; at; ) {
        const char* end = std::strpbrk(at, ":;");
        std::string folder(at, end ? end - at : std::strlen(at));
        while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        if (!folder.empty() && folder.back() != '/') folder += '/';
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
        at = end ? end + 1 : nullptr;
    }
    return folders;
}

// Whether a search list, as dlinfo names its folders ("." for the current
// one, no slash at the end but in "/"), begins with these folders in the
// linker's spelling.
bool beginsWith(const std::vector<std::string>& list, const std::vector<std::string>& folders) {
    if (list.size() < folders.size()) return false;
    for (std::size_t i = 0; i < folders.size(); ++i) {
        const std::string& folder = folders[i];
        if (list[i] != (folder.size() < 2 ? (folder.empty() ? "." : "/") : folder.substr(0, folder.size() - 1)))
            return false;
    }
    return true;
}

// How many folders of a search list of `length` come before the point where
// the linker asks its cache, which is followed by its own folders. These end
// every search list, and libc's (libc has no RUNPATH) holds only them after
// LD_LIBRARY_PATH's folders. -1 where that cannot be known: a program
// started through the dynamic linker named on the command line (AT_BASE 0),
// whose --library-path stands in for LD_LIBRARY_PATH; a program carrying an
// RPATH, which comes first in libc's list; or a libc list that does not
// begin with those folders.
std::ptrdiff_t foldersBeforeCache(std::size_t length) {
    if (getauxval(AT_BASE) == 0) return -1;
    for (const ElfW(Dyn)* entry = _r_debug.r_map->l_ld; entry->d_tag != DT_NULL; ++entry)
        if (entry->d_tag == DT_RPATH) return -1;
    Dl_info libc;
    if (dladdr(reinterpret_cast<void*>(&gnu_get_libc_version), &libc) == 0 || !libc.dli_fname) return -1;
    const std::vector<std::string> libcList = searchList(dlopen(libc.dli_fname, RTLD_LAZY | RTLD_NOLOAD));
    const std::vector<std::string> libraryPath = libraryPathFolders();
    if (!beginsWith(libcList, libraryPath)) return -1;
    const std::size_t own = libcList.size() - libraryPath.size();
    return length >= own ? static_cast<std::ptrdiff_t>(length - own) : -1;
}

// The file the dynamic linker took for `file` and refused, where it is
// known: the first library of that name in its search, which ends there,
// spelled as the linker spells it ("trying file=" in LD_DEBUG=libs). The
// search list is the one it used (LD_LIBRARY_PATH unless the process runs
// setuid, an empty entry as ".", the caller's RUNPATH), up to its cache. None
// is known where the first such library lies in a place the linker only may
// look, or where the place of the cache is not known. `cacheReached` says
// that the search reached the cache with none found: the cache may have
// named a file anywhere. A file that is no library needs no looking for: had
// the linker opened one, its reason would name it.
std::string triedFile(const std::string& file, bool& cacheReached) {
    cacheReached = false;
#if !defined(__x86_64__)
    // Which subfolders the linker searches is worked out for x86-64 only.
    return {};
#endif
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&loadLibrary), &info) == 0 || !info.dli_fbase) return {};
    const ElfW(Ehdr)& own = *static_cast<const ElfW(Ehdr)*>(info.dli_fbase);
    const std::vector<std::string> folders = searchList(searchingObject());
    const std::ptrdiff_t beforeCache = foldersBeforeCache(folders.size());
    if (beforeCache < 0) return {};
    // The list names the current folder "." both for an empty entry, through
    // which the linker names the file bare, and for a "." entry, through
    // which it names it "./<file>": LD_LIBRARY_PATH's folders, where the
    // list begins with them, tell which.
    const std::vector<std::string> libraryPath = libraryPathFolders();
    const bool fromLibraryPath = beginsWith(folders, libraryPath);
    for (std::ptrdiff_t i = 0; i < beforeCache; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const bool emptyEntry = fromLibraryPath && at < libraryPath.size() && libraryPath[at].empty();
        for (const Place& place : placesIn(emptyEntry ? std::string() : folders[at] + "/", file))
            if (examine(place.path, own) == Found::Library) return place.surely ? place.path : std::string();
    }
    cacheReached = true;
    return {};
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
// not say which file it tried; then the file its search took is given as a
// candidate, bare too where it is in the current folder, where that can be
// known, else that it is not known, and that the linker's cache may have
// named it where the search reached the cache.
std::string refused(const std::string& file, const std::string& reason) {
    const std::string object = reason.substr(0, reason.find(": "));
    // The file bare in front: one in the current folder, or none opened.
    if (object == file) return reason;
    if (object.size() > file.size() && object.compare(object.size() - file.size() - 1, std::string::npos,
                                                      "/" + file) == 0)
        return named(file, reason);
    if (namesRequiring(file, reason)) return named(file, reason);
    bool cacheReached = false;
    const std::string tried = triedFile(file, cacheReached);
    if (!tried.empty()) return file + ": vom Linker versucht (Kandidat: " + tried + "): " + reason;
    if (cacheReached)
        return file + ": vom Linker versuchte Datei nicht bekannt, vielleicht eine, die der Cache des Linkers nennt: " +
               reason;
    return file + ": vom Linker versuchte Datei nicht bekannt: " + reason;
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
// The list is never destroyed, so that a check made while the process ends
// (from an atexit handler or a static object's destructor) still finds it.
void* loadLibrary(const char* libraryName, std::string* failure) {
    if (!libraryName || !*libraryName) return nullptr;
    static std::mutex guard;
    static std::map<std::string, void*>& opened = *new std::map<std::string, void*>;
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
