// The parser's UTF-16 texts as the system's ISO-8859-1 bytes, converted here
// and never through the process locale. A unit up to 0xFF is the byte of the
// same value; any other character (a surrogate pair counting as one) has none
// in ISO-8859-1 and becomes "?".
#pragma once
#include <string>

#include <xercesc/util/XercesDefs.hpp>

namespace kavcheck {

// Appends at most maxChars characters of the text (which has count UTF-16
// units) to out.
void appendLatin1(std::string& out, const XMLCh* text, XMLSize_t count, size_t maxChars);
// The whole NUL-terminated text, cut after maxChars characters, into out (its
// storage kept), or as a new string.
void assignLatin1(std::string& out, const XMLCh* text, size_t maxChars);
std::string toLatin1(const XMLCh* text, size_t maxChars);

} // namespace kavcheck
