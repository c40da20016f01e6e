#include "fieldpath.h"

#include <cstdint>
#include <cstring>

#include "pl/exception.h"
#include "pl/util.h"

namespace kavcheck {

namespace {

// The element indices of the runtime are 32-bit: 0 to 2^31 - 1.
const uint64_t kElementCount = uint64_t(1) << 31;

// The 1-based index a bracket names, or 0 for a negative one (of any size)
// and for 0: the first element. The runtime's conversion judges the text
// (and throws for one that is no whole number); its value wraps modulo 2^64,
// so the digits are read again here, stopping above the largest element.
uint64_t oneBasedIndex(const std::string& index)
{
    pl::Util::stringToInteger(index.c_str(), nullptr);
    if (!index.empty() && index[0] == '-')
        return 0;
    uint64_t number = 0;
    for (char ch : index) {
        if (ch < '0' || ch > '9')
            continue;
        number = 10 * number + static_cast<uint64_t>(ch - '0');
        if (number > kElementCount)
            break;
    }
    return number;
}

} // namespace

std::string convertFieldPath(const char* field)
{
    std::string path;
    bool started = false;
    size_t component = 0;
    size_t length = std::strlen(field);
    for (size_t i = 0; i < length; ++i) {
        char ch = field[i];
        if (ch == '/') {
            component = i + 1;
            if (i == 0)
                continue;
            // The first component (the file's root element) is dropped.
            if (!started) {
                started = true;
                continue;
            }
            if (!path.empty() && path.back() != ']')
                path += "[0]";
            path += '.';
        } else if (!started) {
            continue;
        } else if (ch == '[') {
            size_t close = i + 1;
            while (close < length && field[close] != ']')
                ++close;
            if (close == length)
                break;
            // 0 and below append nothing; an index past the last element
            // names no element, rather than one it wraps to.
            const uint64_t number = oneBasedIndex(std::string(field + i + 1, close - i - 1));
            if (number > kElementCount)
                throw pl::PlausiException(pl::EXCEPTION_UNKNOWN_FIELD,
                                          std::string(field + component, close + 1 - component).c_str());
            if (number > 0)
                path += "[" + std::to_string(number - 1) + "]";
            i = close;
        } else {
            path += ch;
        }
    }
    return path;
}

} // namespace kavcheck
