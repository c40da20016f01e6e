#include "pl/dynload.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <libintl.h>
#include <link.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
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

// Whether a file the search passes over: an ELF file of another class or
// machine than this runtime, which the dynamic linker skips for the next
// folder. Anything else that opens ends its search, loaded or refused.
bool passedOver(int fd, const ElfW(Ehdr)& own) {
    ElfW(Ehdr) header;
    if (::pread(fd, &header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) return false;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0) return false;
    return header.e_ident[EI_CLASS] != own.e_ident[EI_CLASS] || header.e_machine != own.e_machine;
}

// Adds the files named `file` in `folder` and in its subfolders down to
// `levels` below it that the search would not pass over. The dynamic linker
// tries some subfolders before each folder (glibc-hwcaps/<level>/, tls/,
// <platform>/ and their combinations, three deep at most), chosen by the
// processor, the glibc version and the linker's settings; which of them it
// tried is its own decision, so every subfolder is looked at.
void addCandidates(const std::string& folder, const std::string& file, int levels, const ElfW(Ehdr)& own,
                   std::vector<std::string>& found) {
    const std::string path = folder + "/" + file;
    // Non-blocking, so that a FIFO of that name is not waited for.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd >= 0) {
        if (!passedOver(fd, own)) found.push_back(path);
        ::close(fd);
    }
    if (levels == 0) return;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || entry->d_type == DT_REG) continue;
        const std::string subfolder = folder + "/" + name;
        struct stat status;
        if (::stat(subfolder.c_str(), &status) == 0 && S_ISDIR(status.st_mode))
            addCandidates(subfolder, file, levels - 1, own, found);
    }
    ::closedir(dir);
}

// The first folder of this runtime's search list (LD_LIBRARY_PATH unless the
// process runs setuid, an empty entry as ".", the RUNPATH, the system's
// folders) in which, or in a subfolder of which, lies a file named `file`
// that the search would not pass over; `found` gets those files, sorted.
// Empty where the list is not known or no folder holds such a file (a file
// only the linker's cache leads to).
std::string searchedFolder(const std::string& file, std::vector<std::string>& found) {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&loadLibrary), &info) == 0 || !info.dli_fname || !info.dli_fbase) return {};
    const ElfW(Ehdr)& own = *static_cast<const ElfW(Ehdr)*>(info.dli_fbase);
    void* self = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!self) return {};
    std::string folder;
    Dl_serinfo size;
    if (dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::unique_ptr<Dl_serinfo, void (*)(void*)> list(static_cast<Dl_serinfo*>(std::malloc(size.dls_size)),
                                                         std::free);
        if (list && dlinfo(self, RTLD_DI_SERINFOSIZE, list.get()) == 0 &&
            dlinfo(self, RTLD_DI_SERINFO, list.get()) == 0) {
            for (unsigned int i = 0; i < list->dls_cnt && found.empty(); ++i) {
                addCandidates(list->dls_serpath[i].dls_name, file, 3, own, found);
                if (!found.empty()) folder = list->dls_serpath[i].dls_name;
            }
        }
    }
    // Only the reference this lookup took is given back; the runtime stays.
    dlclose(self);
    std::sort(found.begin(), found.end());
    return folder;
}

// A file the search found and refused, named as the dynamic linker named it:
// by its path, or bare where it was found through an empty LD_LIBRARY_PATH
// entry, that is in the current folder. Where the reason names only a
// dependency, the linker does not say which file it tried; then the search
// folder in which, or below which, it tried one is given, with the files
// there that it may have taken.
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
    std::vector<std::string> found;
    const std::string folder = searchedFolder(file, found);
    if (folder.empty()) return named(file, reason);
    std::string candidates;
    for (const std::string& path : found) candidates += (candidates.empty() ? "" : ", ") + path;
    return file + ": vom Linker in " + folder + " oder einem Unterordner davon versucht (Kandidaten: " + candidates +
           "): " + reason;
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
