#include "kavplat/latin1.h"

namespace kavplat {

std::string latin1ToUtf8(const std::string& latin1) {
    std::string out;
    out.reserve(latin1.size() * 2);
    for (unsigned char c : latin1) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string utf8ToLatin1(const std::string& utf8) {
    std::string out;
    out.reserve(utf8.size());
    size_t i = 0;
    const size_t n = utf8.size();
    while (i < n) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            ++i;
            continue;
        }
        size_t length = lead >= 0xF0 && lead < 0xF8 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
        if (lead >= 0xF8) length = 0;
        size_t valid = 1;
        while (length && valid < length && i + valid < n &&
               (static_cast<unsigned char>(utf8[i + valid]) & 0xC0) == 0x80)
            ++valid;
        if (length == 0 || valid != length) {
            // Skip the malformed lead byte and whatever continuation bytes follow it.
            out += '?';
            i += valid;
            continue;
        }
        if (length == 2 && lead <= 0xC3) {
            out += static_cast<char>(((lead & 0x1F) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3F));
        } else {
            out += '?';
        }
        i += length;
    }
    return out;
}

} // namespace kavplat
