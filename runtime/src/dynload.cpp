#include "pl/dynload.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <initializer_list>
#include <libintl.h>
#include <link.h>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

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
    const std::string noFile = file + ": " + dgettext("libc", "cannot open shared object file") + ": " +
                               strerror_r(ENOENT, buffer, sizeof buffer);
    const char* otherClass = sizeof(void*) == 8 ? "wrong ELF class: ELFCLASS32" : "wrong ELF class: ELFCLASS64";
    return reason == noFile || reason == file + ": " + dgettext("libc", otherClass);
}

#if defined(__x86_64__)
// The x86-64 micro-architecture level (1 to 4) of this processor, as the
// dynamic linker judges it for its glibc-hwcaps folders: every instruction
// of a level present, and AVX and AVX-512 only where the kernel saves their
// registers.
int x86Level() {
    unsigned int a, b, c, d;
    if (!__get_cpuid(1, &a, &b, &c, &d)) return 1;
    const unsigned int basic = c;
    const unsigned int structured = __get_cpuid_count(7, 0, &a, &b, &c, &d) ? b : 0;
    const unsigned int extended = __get_cpuid(0x80000001, &a, &b, &c, &d) ? c : 0;
    auto has = [](unsigned int bits, std::initializer_list<int> wanted) {
        for (int bit : wanted)
            if ((bits >> bit & 1u) == 0) return false;
        return true;
    };
    // SSE3, SSSE3, CMPXCHG16B, SSE4.1, SSE4.2, POPCNT; LAHF in 64-bit mode.
    if (!has(basic, {0, 9, 13, 19, 20, 23}) || !has(extended, {0})) return 1;
    unsigned int savedState = 0;
    if (has(basic, {27})) {
        unsigned int high;
        __asm__("xgetbv" : "=a"(savedState), "=d"(high) : "c"(0));
    }
    // AVX, FMA, MOVBE, F16C; BMI1, AVX2, BMI2; LZCNT.
    if (!has(basic, {28, 12, 22, 29}) || (savedState & 0x6) != 0x6 || !has(structured, {3, 5, 8}) ||
        !has(extended, {5}))
        return 2;
    // AVX512F, DQ, CD, BW, VL.
    if ((savedState & 0xe6) != 0xe6 || !has(structured, {16, 17, 28, 30, 31})) return 3;
    return 4;
}
#endif

// The subfolders of each search folder that the dynamic linker tries before
// the folder itself, best first, and which the runtime's search list does
// not show: glibc-hwcaps/x86-64-v4, -v3 and -v2, those this processor runs.
const std::vector<std::string>& hwcapsSubfolders() {
    static const std::vector<std::string> subfolders = [] {
        std::vector<std::string> made;
#if defined(__x86_64__)
        for (int level = x86Level(); level >= 2; --level)
            made.push_back("glibc-hwcaps/x86-64-v" + std::to_string(level) + "/");
#endif
        return made;
    }();
    return subfolders;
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

// The file the dynamic linker's search opened for `file`: the first folder of
// this runtime's search list (LD_LIBRARY_PATH unless the process runs
// setuid, an empty entry as ".", the RUNPATH, the system's folders), each
// after its glibc-hwcaps subfolders, that holds a file the search does not
// pass over. Empty where the list is not known or holds no such file (a file
// only the linker's cache leads to).
std::string searchedFile(const std::string& file) {
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&loadLibrary), &info) == 0 || !info.dli_fname || !info.dli_fbase) return {};
    const ElfW(Ehdr)& own = *static_cast<const ElfW(Ehdr)*>(info.dli_fbase);
    void* self = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    if (!self) return {};
    std::string found;
    Dl_serinfo size;
    if (dlinfo(self, RTLD_DI_SERINFOSIZE, &size) == 0) {
        std::unique_ptr<Dl_serinfo, void (*)(void*)> list(static_cast<Dl_serinfo*>(std::malloc(size.dls_size)),
                                                         std::free);
        if (list && dlinfo(self, RTLD_DI_SERINFOSIZE, list.get()) == 0 &&
            dlinfo(self, RTLD_DI_SERINFO, list.get()) == 0) {
            std::vector<std::string> subfolders = hwcapsSubfolders();
            subfolders.emplace_back();
            for (unsigned int i = 0; i < list->dls_cnt && found.empty(); ++i) {
                for (const std::string& subfolder : subfolders) {
                    const std::string path = std::string(list->dls_serpath[i].dls_name) + "/" + subfolder + file;
                    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
                    if (fd < 0) continue;
                    if (!passedOver(fd, own)) found = path;
                    ::close(fd);
                    if (!found.empty()) break;
                }
            }
        }
    }
    // Only the reference this lookup took is given back; the runtime stays.
    dlclose(self);
    return found;
}

// A file the search found and refused, named by the path the search found
// it at: the reason names it so itself, or names it bare (found through an
// empty LD_LIBRARY_PATH entry), or names a dependency of it.
std::string refused(const std::string& file, const std::string& reason) {
    const std::string object = reason.substr(0, reason.find(": "));
    if (object.size() > file.size() && object.compare(object.size() - file.size() - 1, std::string::npos,
                                                      "/" + file) == 0)
        return named(file, reason);
    const std::string found = searchedFile(file);
    if (found.empty()) return named(file, reason);
    if (object == file) return file + ": " + found + reason.substr(file.size());
    return file + ": " + found + ": " + reason;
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
