// Turning the XML parser's UTF-16 text into the system's ISO-8859-1 bytes as
// the parser's own ISO-8859-1 transcoder does, never through the process
// locale. A character that ISO-8859-1 cannot show becomes "?".
#pragma once
#include <string>

#include <xercesc/util/XercesDefs.hpp>

namespace kavcheck {

class Latin1Transcoder {
public:
    Latin1Transcoder();
    ~Latin1Transcoder();
    Latin1Transcoder(const Latin1Transcoder&) = delete;
    Latin1Transcoder& operator=(const Latin1Transcoder&) = delete;

    // Appends at most maxChars characters of the text (which has count UTF-16
    // units) to out.
    void append(std::string& out, const XMLCh* text, XMLSize_t count, size_t maxChars);
    // The whole NUL-terminated text, cut after maxChars characters, into out
    // (its storage kept), or as a new string.
    void assign(std::string& out, const XMLCh* text, size_t maxChars);
    std::string convert(const XMLCh* text, size_t maxChars);
};

} // namespace kavcheck
