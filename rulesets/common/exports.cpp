// Entry points of the library that belong to no single rule set: the one
// unload function, exported under the unload name of every message type, and
// the string table with the rule-set version.
#include <cstring>

#include "declare.h"
#include "runtime.h"

namespace {

constexpr const char* kRuleSetVersion = KAVREL_VERSION_TEXT;

}  // namespace

extern "C" {

// Deletes any rule-set object through its virtual destructor, whatever its
// class, so one function serves all nine names.
__attribute__((visibility("default"))) void kavrelUnloadPlausi(pl::Plausi* plausi)
{
    delete plausi;
}

#define KAVREL_UNLOAD_ALIAS(type)                                                              \
    __attribute__((visibility("default"))) void KAVREL_PASTE(unloadPlausi, KAVREL_RULE_SET_NAMESPACE(type))( \
        pl::Plausi*) __attribute__((alias("kavrelUnloadPlausi")));

KAVREL_UNLOAD_ALIAS(ABRZ)
KAVREL_UNLOAD_ALIAS(DABE)
KAVREL_UNLOAD_ALIAS(KNEB)
KAVREL_UNLOAD_ALIAS(KOEB)
KAVREL_UNLOAD_ALIAS(MAHB)
KAVREL_UNLOAD_ALIAS(RE13)
KAVREL_UNLOAD_ALIAS(SUEB)
KAVREL_UNLOAD_ALIAS(VEEB)
KAVREL_UNLOAD_ALIAS(VERB)

#undef KAVREL_UNLOAD_ALIAS

// String resource 1 is the rule-set version; there is no other string.
// Copies at most bufferSize - 1 characters and returns how many it copied.
__attribute__((visibility("default"))) int kavrelLoadString(unsigned int id, char* buffer,
                                                            int bufferSize)
{
    if (buffer == nullptr || bufferSize <= 0) {
        return 0;
    }
    if (id != 1) {
        buffer[0] = '\0';
        return 0;
    }
    int length = static_cast<int>(std::strlen(kRuleSetVersion));
    if (length > bufferSize - 1) {
        length = bufferSize - 1;
    }
    std::memcpy(buffer, kRuleSetVersion, static_cast<std::size_t>(length));
    buffer[length] = '\0';
    return length;
}

}  // extern "C"
