#include "pl/loader.h"

#include <string>

#include "pl/dynload.h"
#include "pl/exception.h"
#include "pl/util.h"

namespace pl {
inline namespace rulecore {

PlausiLoader::PlausiLoader() = default;

// The libraries stay loaded: code and objects of a rule set may outlive the
// loader.
PlausiLoader::~PlausiLoader() = default;

Plausi* PlausiLoader::loadPlausi(const char* library, const char* ruleSetName) {
    std::string name = ruleSetName ? ruleSetName : "";
    std::string entry = "loadPlausi" + name;
    void* handle = dynload::loadLibrary(library);
    if (!handle) throw PlausiException(EXCEPTION_LIBRARY_NOT_LOADABLE, library ? library : "");
    libraries_[Util::getHashCode(name.c_str())] = handle;
    auto load = reinterpret_cast<LoadPlausiFunction>(dynload::findSymbol(handle, entry.c_str()));
    if (!load) throw PlausiException(EXCEPTION_LOAD_ENTRY_MISSING, name.c_str());
    Plausi* plausi = load();
    // An entry that yields no object binds no rule set, like a missing entry.
    if (!plausi) throw PlausiException(EXCEPTION_LOAD_ENTRY_MISSING, name.c_str());
    return plausi;
}

void PlausiLoader::unloadPlausi(Plausi* plausi, const char* ruleSetName) {
    std::string name = ruleSetName ? ruleSetName : "";
    std::string entry = "unloadPlausi" + name;
    auto it = libraries_.find(Util::getHashCode(name.c_str()));
    void* handle = it == libraries_.end() ? nullptr : it->second;
    auto unload = handle ? reinterpret_cast<UnloadPlausiFunction>(dynload::findSymbol(handle, entry.c_str()))
                         : nullptr;
    if (!unload) throw PlausiException(EXCEPTION_UNLOAD_ENTRY_MISSING, name.c_str());
    unload(plausi);
}

} // namespace rulecore
} // namespace pl
