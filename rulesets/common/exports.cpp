// The entry point of the library that belongs to no single rule set: the
// string table with the rule-set version. Each rule set's declaration
// (declare.h) exports its own load and unload functions.
#include <cstring>

#include "declare.h"
#include "runtime.h"

namespace {

constexpr const char* kRuleSetVersion = KAVREL_VERSION_TEXT;

}  // namespace

extern "C" {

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
