#include "xmltext.h"

#include <xercesc/util/XMLString.hpp>

XERCES_CPP_NAMESPACE_USE

namespace kavcheck {

namespace {

bool isHighSurrogate(XMLCh ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
bool isLowSurrogate(XMLCh ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

} // namespace

// Characters, not UTF-16 units: a surrogate pair is one character and
// becomes one "?". The bytes are written here directly rather than through
// one of the parser's transcoders, as every text of a file passes through
// here.
void appendLatin1(std::string& out, const XMLCh* text, XMLSize_t count, size_t maxChars)
{
    // One resize and plain stores instead of a push_back per character: the
    // indentation between elements alone is a good part of a large file.
    const size_t room = count < maxChars ? count : maxChars;
    if (room == 0)
        return;
    const size_t start = out.size();
    out.resize(start + room);
    char* target = &out[start];
    // Without a surrogate pair each unit is one character: the run before
    // the first high surrogate converts unit by unit in a plain loop.
    size_t plain = 0;
    while (plain < room && !isHighSurrogate(text[plain]))
        ++plain;
    for (size_t k = 0; k < plain; ++k)
        target[k] = text[k] > 0xFF ? '?' : static_cast<char>(static_cast<unsigned char>(text[k]));
    size_t taken = plain;
    XMLSize_t i = plain;
    while (i < count && taken < room) {
        XMLCh ch = text[i++];
        if (isHighSurrogate(ch) && i < count && isLowSurrogate(text[i]))
            ++i;
        target[taken++] = ch > 0xFF ? '?' : static_cast<char>(static_cast<unsigned char>(ch));
    }
    out.resize(start + taken);
}

void assignLatin1(std::string& out, const XMLCh* text, size_t maxChars)
{
    out.clear();
    if (text == nullptr)
        return;
    // Element names are short and plain: when every unit up to the end (or
    // the bound) is one byte, they are copied in one pass; otherwise the
    // general conversion does it.
    size_t plain = 0;
    while (plain < maxChars && text[plain] != 0 && text[plain] <= 0xFF)
        ++plain;
    if (plain < maxChars && text[plain] != 0) {
        appendLatin1(out, text, XMLString::stringLen(text), maxChars);
        return;
    }
    out.resize(plain);
    for (size_t k = 0; k < plain; ++k)
        out[k] = static_cast<char>(static_cast<unsigned char>(text[k]));
}

std::string toLatin1(const XMLCh* text, size_t maxChars)
{
    std::string out;
    assignLatin1(out, text, maxChars);
    return out;
}

} // namespace kavcheck
