// Helpers shared by the runtime's value, range, exception and mask code: the
// owned copy of a text that every object keeps of the strings it is given,
// and the conversion failure that every refused conversion throws.
#pragma once
#include <cstring>

#include "pl/exception.h"

namespace pl {
namespace detail {

// A new[] copy of a text that is not NULL; the owner releases it with delete[].
inline char* duplicate(const char* text) {
    const size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

[[noreturn]] inline void conversionError(const char* message) {
    throw PlausiException(EXCEPTION_CONVERSION, message);
}

} // namespace detail
} // namespace pl
