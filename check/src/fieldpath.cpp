#include "fieldpath.h"

#include <cstring>

#include "pl/util.h"

namespace kavcheck {

std::string convertFieldPath(const char* field)
{
    std::string path;
    bool started = false;
    size_t length = std::strlen(field);
    for (size_t i = 0; i < length; ++i) {
        char ch = field[i];
        if (ch == '/') {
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
            std::string index(field + i + 1, close - i - 1);
            // 1-based; 0 and below append nothing. The smallest whole number
            // has no predecessor, so the index is compared before 1 is taken.
            const pl::Integer number = pl::Util::stringToInteger(index.c_str(), nullptr);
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
