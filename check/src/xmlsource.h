// Reading a data file with the XML parser. The file is opened once, by the
// bytes of its name (whatever the locale); the message-type scan and the
// parse each read that opening from its start. The parser is set up so that
// the file can make it read nothing else and expand only a bounded amount of
// text.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <sys/types.h>

#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/DTDHandler.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/SecurityManager.hpp>

namespace kavcheck {

// Entity references the parser expands in one file, wherever they stand:
// in the document, in attribute-list defaults and entity texts of the
// internal DTD subset, and parameter-entity references (the five predefined
// entities and character references do not count). Each costs the parser a
// reader of its own, some 160 KB, however short.
constexpr XMLSize_t kEntityExpansionLimit = 1000;
// Characters of one declared entity's text: with the reference limit, a
// file makes the parser expand at most 1,000,000 characters.
constexpr XMLSize_t kMaxEntityValueLength = 1000;
// Characters of all attribute-list defaults of one file together, as
// expanded. The parser copies the defaults onto every element they belong
// to, so that a five-byte element could otherwise bring a million.
constexpr XMLSize_t kMaxAttributeDefaultsLength = 1000;
// Attributes the internal subset declares, every one counted whatever its
// default (#IMPLIED included), and the characters of each one's name. The
// parser looks at every attribute declared for an element each time the
// element occurs, and copies name and default onto it.
constexpr XMLSize_t kMaxDeclaredAttributes = 10;
constexpr XMLSize_t kMaxAttributeNameLength = 100;
// Attributes of one element, given or defaulted. The parser's table of one
// element's attributes keeps its largest size, and every later element with
// an attribute clears it whole.
constexpr XMLSize_t kMaxAttributesPerElement = 100;
// Bytes of the internal DTD subset from its "[" on. While in the subset the
// parser is given no more than these and kSubsetReadAhead more bytes: a
// declaration cannot grow past them before it ends.
constexpr XMLSize_t kMaxInternalSubsetBytes = 64 * 1024;
constexpr XMLSize_t kSubsetReadAhead = 4 * 1024;
// Declarations of the internal subset: element, attribute-list, entity and
// notation declarations, those that parameter entities bring included. The
// parser looks each declared name up in a table whose lookups slow down as
// it fills.
constexpr XMLSize_t kMaxDeclarations = 10000;
// Elements open at once, the root counted.
constexpr XMLSize_t kMaxNestingDepth = 10000;
// Memory the parser holds at once: 16 MB and 16 bytes for every byte of the
// file it has read. A clean file keeps it far below (the parser holds some
// 2 MB for an 11 MB file), and so do many unknown names (some 230 bytes
// each); it bounds what one start tag, one declaration or one nest of
// entity references makes the parser hold before their own bounds are
// checked.
constexpr XMLSize_t kParserMemoryBase = 16 * 1024 * 1024;
constexpr XMLSize_t kParserMemoryPerByte = 16;

// A data file, opened once. The message-type scan and the parse each read
// the same opening from its start, at offsets of their own; neither keeps
// more of it than a buffer, so a large file is never held whole in memory,
// wherever its unh_2 stands.
class DataFile {
public:
    DataFile() = default;
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    // False when the file does not open or is no regular file: a FIFO or a
    // device would block or never end, a directory holds no document.
    bool open(const char* path);
    void close();
    // A stream of the file from its start for the type scan; the caller
    // closes it. Throws std::bad_alloc when none can be made.
    std::FILE* openScan();
    // Up to size bytes of the file from offset on into buffer. The count
    // read, 0 at the end, -1 when reading failed.
    long read(std::uint64_t offset, char* buffer, std::size_t size) const;
    // True once a read of the file failed: what was read is not the file.
    bool readFailed() const { return failed; }

private:
    static ssize_t readForScan(void* cookie, char* buffer, std::size_t size);

    int descriptor = -1;
    std::uint64_t scanned = 0;  // the type scan's offset
    mutable bool failed = false;
};

// A data file's bytes for the parser, named by its path in parser messages.
class DataFileSource : public XERCES_CPP_NAMESPACE::InputSource {
public:
    // file must outlive the source and the parse.
    DataFileSource(const char* path, const DataFile& file);
    XERCES_CPP_NAMESPACE::BinInputStream* makeStream() const override;

private:
    const DataFile& file;
};

// Every external entity (and an external DTD, should one be asked for)
// resolves to empty text: a DOCTYPE in the data file cannot make the checker
// open another file or a network connection.
class RefusingEntityResolver : public XERCES_CPP_NAMESPACE::EntityResolver {
public:
    XERCES_CPP_NAMESPACE::InputSource* resolveEntity(const XMLCh* publicId, const XMLCh* systemId) override;
};

// Notations and unparsed entities mean nothing to the check. A DTD handler
// must be set all the same: only then does the parser report the
// declarations and the start and end of the internal subset, which the
// bounds above read.
class IgnoringDtdHandler : public XERCES_CPP_NAMESPACE::DTDHandler {
public:
    void notationDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}
    void unparsedEntityDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                            const XMLCh* const) override {}
    void resetDocType() override {}
};

// A SAX 1 parser without validation, with external DTD loading and entity
// resolution switched off and entity expansion bounded, and with the bounds
// above. A document whose last bytes form no character is a fatal XML
// error, as it is inside the root element.
class SafeSaxParser {
public:
    SafeSaxParser();
    ~SafeSaxParser();
    XERCES_CPP_NAMESPACE::SAXParser& get();
    // Parses the source. Returns the XML error text when a bound of this
    // parser ended the parse early, else the empty text.
    std::string parse(const XERCES_CPP_NAMESPACE::InputSource& source);
    // Why the last parse was refused beyond what its XML error says, for
    // the log; empty when there is nothing to add.
    const std::string& logNote() const { return note; }

private:
    class ParserMemory;
    class BoundedParser;
    friend struct ReferenceCounting;
    RefusingEntityResolver resolver;
    IgnoringDtdHandler dtdHandler;
    XERCES_CPP_NAMESPACE::SecurityManager securityManager;
    // Declared before the parser, which gives its memory back to it.
    std::unique_ptr<ParserMemory> memory;
    std::unique_ptr<BoundedParser> parser;
    std::string note;
};

// The entity references a parser expands are counted by recognising, in
// its memory, the reader it makes for each. Whether that works with the
// parser library the process runs with is found out once, at the first
// parse, by reading a built-in document with a known number of references.
// Where it does not work, files that declare entities are refused.
struct ReferenceCountCheck {
    bool works = false;
    // What the check found, for the log.
    std::string finding;
};
const ReferenceCountCheck& referenceCountCheck();
// For tests: checks the count again, expecting extra references more than
// the built-in document has, and makes the outcome the process's verdict.
void recheckReferenceCountForTest(int extra);

// Initialises the XML parser's platform once per process, whichever thread
// asks first; it is never terminated.
void initialiseXmlPlatform();

} // namespace kavcheck
