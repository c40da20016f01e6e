#include "pl/dynload.h"

#include <dlfcn.h>
#include <string>

namespace pl {
namespace dynload {

void* loadLibrary(const char* libraryName) {
    if (!libraryName || !*libraryName) return nullptr;
    std::string file = std::string("lib") + libraryName + ".so";
    return dlopen(file.c_str(), RTLD_NOW);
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
} // namespace pl
