// Helpers shared by the runtime's value, range, exception and mask code: the
// owned copy of a text that every object keeps of the strings it is given,
// and the conversion failure that every refused conversion throws.
#pragma once
#include <cstddef>
#include <cstring>

#include "pl/exception.h"

namespace pl {
inline namespace rulecore {
namespace detail {

// A new[] copy of a text that is not NULL; the owner releases it with delete[].
inline char* duplicate(const char* text) {
    const size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

// A copy of a text that is not NULL: in the owner's own buffer when it fits
// there (field texts mostly do, and a value is made for every field read),
// else a new[] copy. The owner releases it with releaseText.
template <std::size_t N>
inline char* holdText(const char* text, char (&buffer)[N]) {
    const size_t length = std::strlen(text);
    if (length < N) {
        std::memcpy(buffer, text, length + 1);
        return buffer;
    }
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

template <std::size_t N>
inline void releaseText(char* text, char (&buffer)[N]) {
    if (text != buffer) delete[] text;
}

[[noreturn]] inline void conversionError(const char* message) {
    throw PlausiException(EXCEPTION_CONVERSION, message);
}

} // namespace detail
} // namespace rulecore
} // namespace pl
