#include "xmlsource.h"

#include <cerrno>
#include <cstddef>
#include <mutex>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/framework/XMLErrorCodes.hpp>
#include <xercesc/internal/XMLReader.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/TranscodingException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/validators/DTD/DTDAttDef.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

#include "kavplat/latin1.h"

XERCES_CPP_NAMESPACE_USE

namespace kavcheck {

namespace {

// Thrown out of the parser by a bound; the parse ends there.
struct BoundExceeded {
    const char* message;
};

const char kTooManyReferences[] =
    "Die XML-Datei verwendet mehr als 1000 Entit\344tsreferenzen; so viele sind nicht zugelassen.";

// The parser's view of a data file: its bytes in order from the start.
class DataFileStream : public BinInputStream {
public:
    explicit DataFileStream(const DataFile& file) : file(file) {}
    XMLFilePos curPos() const override { return position; }
    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        // A failed read ends the document here; the check reports the
        // failure when the parse is over.
        const long got = file.read(position, reinterpret_cast<char*>(toFill), maxToRead);
        if (got <= 0)
            return 0;
        position += static_cast<XMLFilePos>(got);
        return static_cast<XMLSize_t>(got);
    }
    const XMLCh* getContentType() const override { return nullptr; }

private:
    const DataFile& file;
    XMLFilePos position = 0;
};

} // namespace

DataFile::~DataFile() { close(); }

bool DataFile::open(const char* path)
{
    close();
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close();
        return false;
    }
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return true;
}

void DataFile::close()
{
    if (descriptor >= 0)
        ::close(descriptor);
    descriptor = -1;
    scanned = 0;
    failed = false;
}

long DataFile::read(std::uint64_t offset, char* buffer, std::size_t size) const
{
    if (descriptor < 0) {
        failed = true;
        return -1;
    }
    for (;;) {
        const ssize_t got = ::pread(descriptor, buffer, size, static_cast<off_t>(offset));
        if (got >= 0)
            return static_cast<long>(got);
        if (errno != EINTR) {
            failed = true;
            return -1;
        }
    }
}

ssize_t DataFile::readForScan(void* cookie, char* buffer, std::size_t size)
{
    DataFile& file = *static_cast<DataFile*>(cookie);
    const long got = file.read(file.scanned, buffer, size);
    if (got > 0)
        file.scanned += static_cast<std::uint64_t>(got);
    return got;
}

std::FILE* DataFile::openScan()
{
    scanned = 0;
    cookie_io_functions_t functions = {};
    functions.read = &DataFile::readForScan;
    std::FILE* stream = ::fopencookie(this, "rb", functions);
    if (stream == nullptr)
        throw std::bad_alloc();
    return stream;
}

DataFileSource::DataFileSource(const char* path, const DataFile& file) : file(file)
{
    // The system id only names the file in parser messages, which the check
    // turns into ISO-8859-1 texts: it is the name's ISO-8859-1 text, every
    // byte of which is its own character.
    std::u16string id;
    for (char c : kavplat::fileNameToLatin1(path))
        id += static_cast<char16_t>(static_cast<unsigned char>(c));
    setSystemId(reinterpret_cast<const XMLCh*>(id.c_str()));
}

BinInputStream* DataFileSource::makeStream() const { return new DataFileStream(file); }

InputSource* RefusingEntityResolver::resolveEntity(const XMLCh*, const XMLCh*)
{
    static const XMLByte nothing[1] = {0};
    static const XMLCh noId[] = {0};
    return new MemBufInputSource(nothing, 0, noId, false);
}

namespace {

// What the parser's stream gave of the document: the count of bytes and the
// first of them.
struct DocumentBytes {
    XMLFilePos count = 0;
    XMLByte head[4] = {};
};

// Bytes of a byte-order mark, which the parser skips without counting them
// among the bytes of its characters.
XMLFilePos byteOrderMarkLength(const DocumentBytes& bytes)
{
    const XMLByte* b = bytes.head;
    if (bytes.count >= 4 && ((b[0] == 0x00 && b[1] == 0x00 && b[2] == 0xFE && b[3] == 0xFF) ||
                             (b[0] == 0xFF && b[1] == 0xFE && b[2] == 0x00 && b[3] == 0x00)))
        return 4;
    if (bytes.count >= 2 && ((b[0] == 0xFE && b[1] == 0xFF) || (b[0] == 0xFF && b[1] == 0xFE)))
        return 2;
    if (bytes.count >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        return 3;
    return 0;
}

class CountedStream : public BinInputStream {
public:
    CountedStream(BinInputStream* stream, DocumentBytes& bytes) : stream(stream), bytes(bytes) {}
    XMLFilePos curPos() const override { return stream->curPos(); }
    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        const XMLSize_t got = stream->readBytes(toFill, maxToRead);
        for (XMLSize_t i = 0; i < got && bytes.count + i < sizeof bytes.head; ++i)
            bytes.head[bytes.count + i] = toFill[i];
        bytes.count += got;
        return got;
    }
    const XMLCh* getContentType() const override { return stream->getContentType(); }

private:
    std::unique_ptr<BinInputStream> stream;
    DocumentBytes& bytes;
};

// A source whose stream counts what it gives.
class CountedSource : public InputSource {
public:
    CountedSource(const InputSource& source, DocumentBytes& bytes)
        : InputSource(source.getSystemId(), source.getPublicId()), source(source), bytes(bytes)
    {
        setEncoding(source.getEncoding());
    }
    BinInputStream* makeStream() const override
    {
        BinInputStream* stream = source.makeStream();
        return stream != nullptr ? new CountedStream(stream, bytes) : nullptr;
    }

private:
    const InputSource& source;
    DocumentBytes& bytes;
};

} // namespace

// The parser's memory. Every entity reference the parser expands, wherever
// it stands, costs a reader of its own allocated here; the security manager
// counts only those of the document, not those in attribute-list defaults
// and entity texts of the DTD nor parameter-entity references. So the
// allocations of a reader's size are counted, the document's own reader
// first. A bound thrown out of an allocation can leave a block the parser
// never gives back (the stream of the reader it was making): the blocks are
// linked, and those left are freed with the memory, after the parser.
class SafeSaxParser::ParserMemory : public MemoryManager {
public:
    ParserMemory() = default;
    ParserMemory(const ParserMemory&) = delete;
    ParserMemory& operator=(const ParserMemory&) = delete;
    ~ParserMemory() override
    {
        while (blocks.next != &blocks)
            release(blocks.next);
    }

    void restart() { readers = 0; }

    MemoryManager* getExceptionMemoryManager() override { return XMLPlatformUtils::fgMemoryManager; }

    void* allocate(XMLSize_t size) override
    {
        if (size == readerBlockSize && ++readers > kEntityExpansionLimit + 1)
            throw BoundExceeded{kTooManyReferences};
        void* memory = nullptr;
        try {
            memory = ::operator new(sizeof(Block) + size);
        } catch (...) {
            throw OutOfMemoryException();
        }
        Block* block = static_cast<Block*>(memory);
        block->previous = &blocks;
        block->next = blocks.next;
        blocks.next->previous = block;
        blocks.next = block;
        return block + 1;
    }

    void deallocate(void* memory) override
    {
        if (memory != nullptr)
            release(static_cast<Block*>(memory) - 1);
    }

private:
    struct alignas(std::max_align_t) Block {
        Block* previous;
        Block* next;
    };

    static void release(Block* block)
    {
        block->previous->next = block->next;
        block->next->previous = block->previous;
        ::operator delete(block);
    }

    // What the parser asks for when it makes a reader: the reader and the
    // room in front of it where the parser keeps its memory's address.
    const XMLSize_t readerBlockSize =
        XMLPlatformUtils::alignPointerForNewBlockAllocation(sizeof(MemoryManager*)) + sizeof(XMLReader);
    Block blocks{&blocks, &blocks};
    XMLSize_t readers = 0;
};

// The reference count bounds how many entity texts are read, not what they
// expand to: one reference to a long entity can cost as much as many.
// Bounding each declared entity's text as well bounds the whole expansion.
static_assert(kMaxEntityValueLength == 1000 && kEntityExpansionLimit == 1000 && kMaxAttributeDefaultsLength == 1000,
              "the messages name the bounds");

class SafeSaxParser::BoundedParser : public SAXParser {
public:
    explicit BoundedParser(MemoryManager* memory) : SAXParser(nullptr, memory) {}

    void restart(const DocumentBytes& bytes)
    {
        document = &bytes;
        defaultsLength = 0;
    }

    void entityDecl(const DTDEntityDecl& declaration, const bool isPEDecl, const bool isIgnored) override
    {
        if (!declaration.isExternal() && declaration.getValueLen() > kMaxEntityValueLength)
            throw BoundExceeded{"Die XML-Datei deklariert eine Entit\344t mit mehr als 1000 Zeichen; "
                                "solche Entit\344ten sind nicht zugelassen."};
        SAXParser::entityDecl(declaration, isPEDecl, isIgnored);
    }

    // Called with each default as expanded, before any element gets it.
    void attDef(const DTDElementDecl& element, const DTDAttDef& attribute, const bool ignoring) override
    {
        defaultsLength += XMLString::stringLen(attribute.getValue());
        if (defaultsLength > kMaxAttributeDefaultsLength)
            throw BoundExceeded{"Die XML-Datei deklariert Vorgabewerte f\374r Attribute mit zusammen mehr als "
                                "1000 Zeichen; so lange Vorgabewerte sind nicht zugelassen."};
        SAXParser::attDef(element, attribute, ignoring);
    }

    // The security manager's reference limit is reported in words of our own.
    void error(const unsigned int code, const XMLCh* const domain, const XMLErrorReporter::ErrTypes type,
               const XMLCh* const text, const XMLCh* const systemId, const XMLCh* const publicId,
               const XMLFileLoc line, const XMLFileLoc column) override
    {
        if (code == XMLErrs::EntityExpansionLimitExceeded && XMLString::equals(domain, XMLUni::fgXMLErrDomain))
            throw BoundExceeded{kTooManyReferences};
        SAXParser::error(code, domain, type, text, systemId, publicId, line, column);
    }

    // The parser's transcoder keeps the bytes of a character until the rest
    // of it comes; at the end of the file it drops them unseen. Bytes that
    // form no character after the root element are as malformed as inside
    // it: the parser reports the exception as the fatal error it is there.
    void endDocument() override
    {
        if (document != nullptr && bytesLeftOver())
            ThrowXML(TranscodingException, XMLExcepts::Trans_BadSrcSeq);
        SAXParser::endDocument();
    }

private:
    bool bytesLeftOver() const
    {
        XMLFilePos read = 0;
        try {
            read = getSrcOffset();
        } catch (const XMLException&) {
            return false;  // a transcoder that cannot tell
        }
        return document->count > read + byteOrderMarkLength(*document);
    }

    const DocumentBytes* document = nullptr;
    XMLSize_t defaultsLength = 0;
};

SafeSaxParser::SafeSaxParser()
    : memory(std::make_unique<ParserMemory>()), parser(std::make_unique<BoundedParser>(memory.get()))
{
    securityManager.setEntityExpansionLimit(kEntityExpansionLimit);
    parser->setValidationScheme(SAXParser::Val_Never);
    parser->setLoadExternalDTD(false);
    parser->setDisableDefaultEntityResolution(true);
    parser->setEntityResolver(&resolver);
    parser->setDTDHandler(&dtdHandler);
    parser->setSecurityManager(&securityManager);
    // For the offset after the last character, which the end of the
    // document compares with the bytes read.
    parser->setCalculateSrcOfs(true);
}

SafeSaxParser::~SafeSaxParser() = default;

SAXParser& SafeSaxParser::get()
{
    return *parser;
}

std::string SafeSaxParser::parse(const InputSource& source)
{
    DocumentBytes bytes;
    const CountedSource counted(source, bytes);
    memory->restart();
    parser->restart(bytes);
    try {
        parser->parse(counted);
    } catch (const BoundExceeded& bound) {
        return bound.message;
    }
    return std::string();
}

void initialiseXmlPlatform()
{
    static std::once_flag once;
    std::call_once(once, [] { XMLPlatformUtils::Initialize(); });
}

} // namespace kavcheck
