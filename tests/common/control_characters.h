// What the error files may hold, whatever the input: the rules the writers
// keep, checked by the tests and the fuzz targets alike.
#pragma once
#include <cstddef>
#include <string>

namespace kavtest {

// Position of the first byte that XML 1.0 cannot carry (a C0 control but
// tab, LF and CR), or npos.
inline std::size_t firstNonXmlCharacter(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r')
            return i;
    }
    return std::string::npos;
}

// Position of the first control character (C0, DEL, C1) of a text report
// that is not part of a CR LF line end, or npos.
inline std::size_t firstReportControl(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            ++i;
            continue;
        }
        if (ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch < 0xA0))
            return i;
    }
    return std::string::npos;
}

} // namespace kavtest
