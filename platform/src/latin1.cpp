#include "kavplat/latin1.h"

#include <algorithm>
#include <cstdint>
#include <sys/stat.h>

namespace kavplat {
namespace {

struct Sequence {
    bool valid;
    // Valid: the bytes of the character. Invalid: the bytes that began a
    // sequence before it broke off (at least one), which stand for one
    // replaced character.
    size_t length;
    uint32_t codePoint;
};

// The UTF-8 sequence at text[i], checked strictly: the second byte's range
// depends on the lead byte, which rules out overlong forms, surrogates and
// code points beyond U+10FFFF.
Sequence sequenceAt(const std::string& text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) return {true, 1, lead};

    size_t length;
    unsigned char low = 0x80, high = 0xBF;  // range of the second byte
    uint32_t codePoint;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {false, 1, 0};
    }

    for (size_t k = 1; k < length; ++k) {
        if (i + k >= text.size()) return {false, k, 0};
        const unsigned char next = byte(i + k);
        if (k == 1 ? next < low || next > high : (next & 0xC0) != 0x80) return {false, k, 0};
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    return {true, length, codePoint};
}

enum class BrokenSequence { Replaced, KeptAsLatin1 };

// Each UTF-8 sequence becomes its character, "?" when ISO-8859-1 has none.
// A broken sequence becomes one "?", or its first byte is taken as the
// ISO-8859-1 character it is and the text goes on after it.
std::string toLatin1(const std::string& text, BrokenSequence broken) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const Sequence s = sequenceAt(text, i);
        if (!s.valid && broken == BrokenSequence::KeptAsLatin1) {
            out += text[i++];
            continue;
        }
        out += s.valid && s.codePoint <= 0xFF ? static_cast<char>(s.codePoint) : '?';
        i += s.length;
    }
    return out;
}

} // namespace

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

std::string utf8ToLatin1(const std::string& utf8) { return toLatin1(utf8, BrokenSequence::Replaced); }

bool isUtf8(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
        const Sequence s = sequenceAt(bytes, i);
        if (!s.valid) return false;
        i += s.length;
    }
    return true;
}

namespace {

bool namesSomething(const std::string& path) {
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0) return true;
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos || slash == 0) return false;
    const std::string folder = path.substr(0, slash);
    return !isUtf8(folder) && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

std::string fileNameFromStoredPath(const std::string& stored) {
    return isUtf8(stored) || namesSomething(stored) ? stored : latin1ToUtf8(stored);
}

bool isControlCharacter(char latin1) {
    const unsigned char c = static_cast<unsigned char>(latin1);
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0);
}

std::string fileNameToLatin1(const std::string& name) {
    std::string text = toLatin1(name, BrokenSequence::KeptAsLatin1);
    std::replace_if(text.begin(), text.end(), isControlCharacter, '?');
    return text;
}

bool hasControlCharacter(const std::string& name) {
    const std::string text = toLatin1(name, BrokenSequence::KeptAsLatin1);
    return std::any_of(text.begin(), text.end(), isControlCharacter);
}

} // namespace kavplat
