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

#include "bounds.h"

namespace kavcheck {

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
// bounds (bounds.h) read.
class IgnoringDtdHandler : public XERCES_CPP_NAMESPACE::DTDHandler {
public:
    void notationDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}
    void unparsedEntityDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                            const XMLCh* const) override {}
    void resetDocType() override {}
};

// A SAX 1 parser without validation, with external DTD loading and entity
// resolution switched off, that reads within the bounds of bounds.h. A
// document whose last bytes form no character is a fatal XML error, as it
// is inside the root element.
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
// asks first; it is never terminated. Where that start-up fails (memory
// running out), this call and every later one in the process throw
// XmlPlatformNotStarted.
struct XmlPlatformNotStarted {};
void initialiseXmlPlatform();

// While one lives, the parser's panics on its thread (a step it cannot go
// on from) throw, so that they end the check; elsewhere, in the caller's own
// use of the parser, they end the process as the parser's own handler does.
class ParserPanicsEndTheCheck {
public:
    ParserPanicsEndTheCheck();
    ~ParserPanicsEndTheCheck();
    ParserPanicsEndTheCheck(const ParserPanicsEndTheCheck&) = delete;
    ParserPanicsEndTheCheck& operator=(const ParserPanicsEndTheCheck&) = delete;
};

} // namespace kavcheck
