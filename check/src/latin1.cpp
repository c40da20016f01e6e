/*
 * Converts the XML parser's UTF-16 text into ISO-8859-1 bytes, capped at a count of characters.
 * The constructor asks the parser's transcoding service for an ISO-8859-1 transcoder. append walks
 * the text in chunks of at most 255 characters, turning each surrogate pair or unit above 0xFF
 * into "?" before transcoding. convert runs append over a whole NUL-terminated text.
 */
#include "latin1.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>
#include <xercesc/util/XMLString.hpp>

XERCES_CPP_NAMESPACE_USE

namespace kavcheck {

namespace {

bool isHighSurrogate(XMLCh ch) { return ch >= 0xD800 && ch <= 0xDBFF; }
bool isLowSurrogate(XMLCh ch) { return ch >= 0xDC00 && ch <= 0xDFFF; }

} // namespace

Latin1Transcoder::Latin1Transcoder()
{
    XMLTransService::Codes result = XMLTransService::Ok;
    transcoder.reset(XMLPlatformUtils::fgTransService->makeNewTranscoderFor(
        "ISO-8859-1", result, 1024, XMLPlatformUtils::fgMemoryManager));
}

Latin1Transcoder::~Latin1Transcoder() = default;

void Latin1Transcoder::append(std::string& out, const XMLCh* text, XMLSize_t count, size_t maxChars)
{
    // Characters, not UTF-16 units: a surrogate pair is one character and
    // becomes one "?".
    XMLCh chunk[256];
    XMLByte bytes[256];
    size_t taken = 0;
    XMLSize_t i = 0;
    while (i < count && taken < maxChars) {
        XMLSize_t length = 0;
        // At most 255 units per chunk, so a chunk always fits the 256-unit buffers.
        while (i < count && taken < maxChars && length < 255) {
            XMLCh ch = text[i++];
            if (isHighSurrogate(ch) && i < count && isLowSurrogate(text[i]))
                ++i;
            // A lone surrogate is above 0xFF too, so it also becomes "?".
            chunk[length++] = ch > 0xFF ? XMLCh('?') : ch;
            ++taken;
        }
        XMLSize_t eaten = 0;
        XMLSize_t written = 0;
        if (transcoder) {
            written = transcoder->transcodeTo(chunk, length, bytes, sizeof bytes, eaten,
                                              XMLTranscoder::UnRep_RepChar);
        }
        // Without a transcoder, or when it wrote another count, each unit is copied as one byte.
        if (written != length) {
            // Every unit is below 0x100 here, which is ISO-8859-1 itself.
            written = length;
            for (XMLSize_t j = 0; j < length; ++j)
                bytes[j] = static_cast<XMLByte>(chunk[j]);
        }
        out.append(reinterpret_cast<const char*>(bytes), written);
    }
}

std::string Latin1Transcoder::convert(const XMLCh* text, size_t maxChars)
{
    std::string out;
    if (text != nullptr)
        append(out, text, XMLString::stringLen(text), maxChars);
    return out;
}

} // namespace kavcheck
