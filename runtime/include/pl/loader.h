// Binds a rule set at run time: loads the rule library by name and calls its
// export "loadPlausi" + rule-set name, later "unloadPlausi" + the same name.
// Libraries stay loaded until the process ends.
#pragma once

#include <map>

#include "pl/api.h"
#include "pl/types.h"

namespace pl {
inline namespace rulecore {

class Plausi;

// The rule library's entry points (extern "C", unmangled).
extern "C" typedef Plausi* (*LoadPlausiFunction)();
extern "C" typedef void (*UnloadPlausiFunction)(Plausi* plausi);

class PL_API PlausiLoader {
public:
    PlausiLoader();
    ~PlausiLoader();
    PlausiLoader(const PlausiLoader&) = delete;
    PlausiLoader& operator=(const PlausiLoader&) = delete;

    // A new rule-set object, owned by the caller until unloadPlausi. Throws
    // type 1 with the library name when the library does not load, type 2
    // with the rule-set name when the entry is missing or yields no object.
    Plausi* loadPlausi(const char* library, const char* ruleSetName);
    // Hands the object back to the library, which deletes it. Throws type 3
    // with the rule-set name when this loader never loaded that name or the
    // entry is missing.
    void unloadPlausi(Plausi* plausi, const char* ruleSetName);

private:
    std::map<Long, void*> libraries_;
};

} // namespace rulecore
} // namespace pl
