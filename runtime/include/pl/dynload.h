// Dynamic loading of rule libraries.
//
// A library name such as "kavrel" means the shared object "libkavrel.so.1":
// its soname, whose number is this runtime's major version, the ABI a rule
// library is built against. An installed tree thus needs no development link
// "libkavrel.so". The file is found by the dynamic linker's normal search
// (LD_LIBRARY_PATH first, then the caller's RUNPATH, which points at the
// directory of the installed libraries, then the system's folders; an empty
// LD_LIBRARY_PATH entry is the current folder); only when that search finds
// no file it could take (none, or only files of the other ELF class) is it
// looked for in this runtime library's own folder. A file the search finds
// but cannot load (not a library, an unresolved symbol, a missing
// dependency) is not loaded, and the reason names it as the dynamic linker
// does; where the linker names only a dependency, the reason gives the
// search folder it tried the file in, with the candidates there.
// Libraries are never closed: objects and code of a rule set may outlive the
// call that bound it.
#pragma once

#include <string>

#include "pl/api.h"

namespace pl {
inline namespace rulecore {
namespace dynload {

// Name of the function every rule library exports in place of a string
// resource table. Contract: copies string resource `id` into `buffer`, at most
// bufferSize - 1 characters and a terminating NUL; returns the number of
// characters copied, 0 when the library has no such string.
extern "C" typedef int (*LoadStringFunction)(unsigned int id, char* buffer, int bufferSize);
constexpr const char* kLoadStringExport = "kavrelLoadString";

// The library handle, or nullptr when it cannot be loaded; then `failure`,
// when given, names each file tried and the dynamic linker's reason.
PL_API void* loadLibrary(const char* libraryName, std::string* failure = nullptr);
// The file a loaded library came from, as the dynamic linker found it
// (a path, relative where the search path was); empty when unknown.
PL_API std::string libraryFile(void* library);
// The exported symbol, or nullptr when the library does not export it.
PL_API void* findSymbol(void* library, const char* exportName);
// String resource `id` of a loaded library (see LoadStringFunction); 0 when the
// library exports no string table or has no such string.
PL_API int loadString(void* library, unsigned int id, char* buffer, int bufferSize);

} // namespace dynload
} // namespace rulecore
} // namespace pl
