#include "xmlsource.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <unordered_set>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <unicode/ucnv.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/MemoryManager.hpp>
#include <xercesc/framework/XMLErrorCodes.hpp>
#include <xercesc/framework/XMLRecognizer.hpp>
#include <xercesc/internal/ReaderMgr.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/sax/HandlerBase.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/BinMemInputStream.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/DefaultPanicHandler.hpp>
#include <xercesc/util/PanicHandler.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TranscodingException.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/DTD/DTDAttDef.hpp>
#include <xercesc/validators/DTD/DTDElementDecl.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

#include "kavplat/latin1.h"
#include "kavplat/open_file.h"

XERCES_CPP_NAMESPACE_USE

namespace kavcheck {

namespace {

// Thrown out of the parser by a bound; the parse ends there.
struct BoundExceeded {
    const char* message;
};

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
    // Judged before it is opened: opening a device can do something of its
    // own (a tape rewinds, a terminal becomes the controlling one), and a
    // FIFO would wait for a writer.
    descriptor = kavplat::openJudged(path, O_RDONLY, kavplat::RegularFiles);
    return descriptor >= 0;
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
// first of them; and, while the parser is in the internal DTD subset, how
// far into the file it may read.
struct DocumentBytes {
    XMLFilePos count = 0;
    XMLByte head[4] = {};
    bool inSubset = false;
    XMLFilePos subsetLimit = 0;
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

// The parser asks for more bytes only once it has used up nearly all it was
// given: fewer than 100 bytes are left to decode, and of the characters it
// decoded only the few it is matching a word against. In the internal subset
// it is given none past kSubsetReadAhead beyond the subset's bound: asking
// for more there means it has read past the bound without meeting the
// subset's end.
class CountedStream : public BinInputStream {
public:
    CountedStream(BinInputStream* stream, DocumentBytes& bytes) : stream(stream), bytes(bytes) {}
    XMLFilePos curPos() const override { return stream->curPos(); }
    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        XMLSize_t wanted = maxToRead;
        if (bytes.inSubset) {
            if (bytes.count >= bytes.subsetLimit)
                throw BoundExceeded{kSubsetTooLarge};
            wanted = static_cast<XMLSize_t>(std::min<XMLFilePos>(wanted, bytes.subsetLimit - bytes.count));
        }
        const XMLSize_t got = stream->readBytes(toFill, wanted);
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

using Converter = std::unique_ptr<UConverter, void (*)(UConverter*)>;

// ICU's converter for an encoding the parser leaves to ICU; null for one
// it decodes itself (UTF-8, UTF-16, ISO-8859-1 …) and for a name ICU does
// not know.
Converter converterLeftToIcu(const XMLCh* encoding)
{
    Converter none(nullptr, ucnv_close);
    if (encoding == nullptr || XMLRecognizer::encodingForName(encoding) != XMLRecognizer::OtherEncoding)
        return none;
    std::string name;
    for (const XMLCh* c = encoding; *c != 0; ++c) {
        if (*c > 0x7E)
            return none;
        name += static_cast<char>(*c);
    }
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &status);
    if (U_FAILURE(status))
        return none;
    return Converter(converter, ucnv_close);
}

// True for an encoding that switches between character sets by escape or
// shift sequences. Its converter keeps no count of an unfinished sequence
// or of half a character after one ("~{0" of HZ, "ESC N" of ISO-2022-JP-2,
// "+" of UTF-7), so that no decoding can tell where such a file ends.
bool switchesCharacterSets(const XMLCh* encoding)
{
    const Converter converter = converterLeftToIcu(encoding);
    if (!converter)
        return false;
    switch (ucnv_getType(converter.get())) {
    case UCNV_ISO_2022:
    case UCNV_HZ:
    case UCNV_UTF7:
    case UCNV_IMAP_MAILBOX:
    case UCNV_SCSU:
    case UCNV_ISCII:
    case UCNV_COMPOUND_TEXT:
    case UCNV_EBCDIC_STATEFUL:
        return true;
    default:
        return false;
    }
}

// True when the document's bytes, decoded in the encoding the parser read
// them in, end inside a character. The parser's own converter for the
// multi-byte encodings it leaves to ICU keeps such bytes back and counts
// them as read, so the document is decoded once more here, from its start:
// only the converter's state at the end tells a character boundary. Every
// other encoding the parser decodes itself, and the bytes it leaves over
// show in its offset.
bool endsInsideCharacter(const XMLCh* encoding, const InputSource& source)
{
    const Converter converter = converterLeftToIcu(encoding);
    if (!converter || ucnv_getMaxCharSize(converter.get()) == 1)
        return false;
    std::unique_ptr<BinInputStream> stream(source.makeStream());
    if (!stream)
        return false;
    std::vector<XMLByte> bytes(16384);
    std::vector<UChar> characters(16384);
    UErrorCode status = U_ZERO_ERROR;
    for (XMLSize_t got; (got = stream->readBytes(bytes.data(), bytes.size())) > 0;) {
        const char* from = reinterpret_cast<const char*>(bytes.data());
        const char* const end = from + got;
        do {
            UChar* to = characters.data();
            status = U_ZERO_ERROR;
            ucnv_toUnicode(converter.get(), &to, to + characters.size(), &from, end, nullptr, false, &status);
        } while (status == U_BUFFER_OVERFLOW_ERROR);
    }
    status = U_ZERO_ERROR;
    return ucnv_toUCountPending(converter.get(), &status) > 0 && U_SUCCESS(status);
}

// The vtable address of the parser's memory stream, from one made here:
// the first word of every object of the class.
const void* memoryStreamVtable()
{
    static const void* const vtable = [] {
        const BinMemInputStream probe(nullptr, 0, BinMemInputStream::BufOpt_Reference);
        const void* first = nullptr;
        std::memcpy(&first, static_cast<const void*>(&probe), sizeof first);
        return first;
    }();
    return vtable;
}

} // namespace

// The parser's memory. Every entity reference the parser expands, wherever
// it stands, costs a reader of its own; the security manager counts only
// those of the document, not those in attribute-list defaults and entity
// texts of the DTD nor parameter-entity references. For an internal entity
// the parser makes a memory stream over the entity's text here and the
// reader right after it: an allocation that follows a block which has just
// become such a stream (its first word is the class's vtable) is the reader
// of a reference. Nothing else makes such a stream here, and no text of the
// file can make a block look like one. The memory also bounds what the
// parser holds, in proportion to the bytes it has read. A bound thrown out
// of an allocation can leave blocks the parser never gives back, and so do
// the parser's own errors in a declaration cut short: the blocks are linked,
// and those left are freed with the memory, after the parser.
class SafeSaxParser::ParserMemory : public MemoryManager {
public:
    ParserMemory()
        : streamOffset(XMLPlatformUtils::alignPointerForNewBlockAllocation(sizeof(MemoryManager*))),
          streamBlockSize(streamOffset + sizeof(BinMemInputStream)), streamVtable(memoryStreamVtable())
    {
    }
    ParserMemory(const ParserMemory&) = delete;
    ParserMemory& operator=(const ParserMemory&) = delete;
    ~ParserMemory() override
    {
        while (blocks.next != &blocks)
            release(blocks.next);
    }

    void restart() { references = 0; }
    // The bytes a check's document has given so far, which the bound on the
    // memory grows with; null: no bound.
    void watch(const DocumentBytes* bytes) { document = bytes; }
    XMLSize_t referencesCounted() const { return references; }
    // Also for the references to external entities, whose streams the
    // parser makes elsewhere.
    void countReference()
    {
        if (++references > kEntityExpansionLimit)
            throw BoundExceeded{kTooManyReferences};
    }

    MemoryManager* getExceptionMemoryManager() override { return XMLPlatformUtils::fgMemoryManager; }

    void* allocate(XMLSize_t size) override
    {
        if (followsNewMemoryStream())
            countReference();
        if (document != nullptr) {
            const XMLSize_t bound = kParserMemoryBase + kParserMemoryPerByte * static_cast<XMLSize_t>(document->count);
            if (size > bound || held > bound - size)
                throw BoundExceeded{kTooMuchMemory};
        }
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
        held += ::malloc_usable_size(block);
        // A block of a stream's size starts without a stream's vtable, even
        // where the heap gives back one that held a stream before.
        if (size == streamBlockSize)
            std::memset(reinterpret_cast<char*>(block + 1) + streamOffset, 0, sizeof(void*));
        latest = block + 1;
        latestSize = size;
        return block + 1;
    }

    void deallocate(void* memory) override
    {
        if (memory == nullptr)
            return;
        if (memory == latest)
            latest = nullptr;
        release(static_cast<Block*>(memory) - 1);
    }

private:
    struct alignas(std::max_align_t) Block {
        Block* previous;
        Block* next;
    };

    void release(Block* block)
    {
        block->previous->next = block->next;
        block->next->previous = block->previous;
        held -= ::malloc_usable_size(block);
        ::operator delete(block);
    }

    bool followsNewMemoryStream() const
    {
        if (latest == nullptr || latestSize != streamBlockSize)
            return false;
        const void* first = nullptr;
        std::memcpy(&first, static_cast<const char*>(latest) + streamOffset, sizeof first);
        return first == streamVtable;
    }

    // What the parser asks for when it makes a memory stream: the stream
    // and, in front of it, the room where the parser keeps its memory's
    // address.
    const XMLSize_t streamOffset;
    const XMLSize_t streamBlockSize;
    const void* const streamVtable;
    Block blocks{&blocks, &blocks};
    XMLSize_t held = 0;  // bytes of the blocks, as the heap counts them
    const DocumentBytes* document = nullptr;
    const void* latest = nullptr;  // the latest block given out, while held
    XMLSize_t latestSize = 0;
    XMLSize_t references = 0;
};

class SafeSaxParser::BoundedParser : public SAXParser {
public:
    explicit BoundedParser(ParserMemory& memory) : SAXParser(nullptr, &memory), memory(memory) {}

    // The document's bytes as its stream gives them and the source, read
    // again for the check of its last bytes; both null when the parse is
    // not the check's.
    void restart(DocumentBytes* bytes, const InputSource* source, bool allowEntities)
    {
        document = bytes;
        documentSource = source;
        entitiesAllowed = allowEntities;
    }

    void startDocument() override
    {
        memory.restart();
        declaredAttributes = 0;
        declarations = 0;
        depth = 0;
        elementNames.clear();
        subsetStart = -1;
        encoding.clear();
        SAXParser::startDocument();
    }

    // Before any character after the declaration is decoded.
    void XMLDecl(const XMLCh* const versionStr, const XMLCh* const encodingStr, const XMLCh* const standaloneStr,
                 const XMLCh* const actualEncodingStr) override
    {
        if (document != nullptr && switchesCharacterSets(actualEncodingStr))
            throw BoundExceeded{kEncodingRefused};
        if (actualEncodingStr != nullptr)
            encoding.assign(actualEncodingStr, actualEncodingStr + XMLString::stringLen(actualEncodingStr));
        SAXParser::XMLDecl(versionStr, encodingStr, standaloneStr, actualEncodingStr);
    }

    InputSource* resolveEntity(XMLResourceIdentifier* resourceIdentifier) override
    {
        memory.countReference();
        return SAXParser::resolveEntity(resourceIdentifier);
    }

    // Called while the parser stands on the subset's "[".
    void doctypeDecl(const DTDElementDecl& root, const XMLCh* const publicId, const XMLCh* const systemId,
                     const bool hasIntSubset, const bool hasExtSubset) override
    {
        if (document != nullptr && hasIntSubset)
            subsetStart = sourceOffset();
        SAXParser::doctypeDecl(root, publicId, systemId, hasIntSubset, hasExtSubset);
    }

    void startIntSubset() override
    {
        if (document != nullptr) {
            // Where the parser cannot tell its offset, the bytes read so far
            // are no less.
            const XMLFilePos start = subsetStart >= 0 ? static_cast<XMLFilePos>(subsetStart) + byteOrderMarkLength(*document)
                                                      : document->count;
            document->subsetLimit = start + kMaxInternalSubsetBytes + kSubsetReadAhead;
            document->inSubset = true;
        }
        SAXParser::startIntSubset();
    }

    // Called once the parser has read the subset's "]" (or what it takes for
    // the end of a subset cut short). The bytes from "[" on are counted where
    // the parser can tell its offsets and the "]" stands in the document
    // itself, not in an entity; else the bound rests on the bytes the stream
    // gives in the subset, and the parse ends with the parser's own error.
    void endIntSubset() override
    {
        if (document != nullptr) {
            document->inSubset = false;
            const long long end = getScanner().getReaderMgr()->getReaderDepth() == 1 ? sourceOffset() : -1;
            if (subsetStart >= 0 && end >= 0 &&
                static_cast<XMLSize_t>(end - subsetStart) > kMaxInternalSubsetBytes)
                throw BoundExceeded{kSubsetTooLarge};
        }
        SAXParser::endIntSubset();
    }

    void elementDecl(const DTDElementDecl& declaration, const bool isIgnored) override
    {
        countDeclaration();
        SAXParser::elementDecl(declaration, isIgnored);
    }

    void startAttList(const DTDElementDecl& element) override
    {
        countDeclaration();
        SAXParser::startAttList(element);
    }

    void notationDecl(const XMLNotationDecl& declaration, const bool isIgnored) override
    {
        countDeclaration();
        SAXParser::notationDecl(declaration, isIgnored);
    }

    void entityDecl(const DTDEntityDecl& declaration, const bool isPEDecl, const bool isIgnored) override
    {
        if (!entitiesAllowed)
            throw BoundExceeded{kEntitiesRefused};
        countDeclaration();
        if (!declaration.isExternal() && declaration.getValueLen() > kMaxEntityValueLength)
            throw BoundExceeded{kEntityTooLong};
        SAXParser::entityDecl(declaration, isPEDecl, isIgnored);
    }

    // Called for every attribute of a list as it is read, with its default
    // as expanded (its entity references counted), before any element gets
    // it. Only a check's document is refused a default: the built-in
    // document of the reference count has one.
    void attDef(const DTDElementDecl& element, const DTDAttDef& attribute, const bool ignoring) override
    {
        if (++declaredAttributes > kMaxDeclaredAttributes)
            throw BoundExceeded{kTooManyDeclaredAttributes};
        if (XMLString::stringLen(attribute.getFullName()) > kMaxAttributeNameLength)
            throw BoundExceeded{kAttributeNameTooLong};
        const XMLAttDef::DefAttTypes type = attribute.getDefaultType();
        if (document != nullptr && (type == XMLAttDef::Default || type == XMLAttDef::Fixed))
            throw BoundExceeded{kDefaultDeclared};
        SAXParser::attDef(element, attribute, ignoring);
    }

    void startElement(const XMLElementDecl& elemDecl, const unsigned int urlId, const XMLCh* const elemPrefix,
                      const RefVectorOf<XMLAttr>& attrList, const XMLSize_t attrCount, const bool isEmpty,
                      const bool isRoot) override
    {
        if (attrCount > kMaxAttributesPerElement)
            throw BoundExceeded{kTooManyAttributes};
        if (depth >= kMaxNestingDepth)
            throw BoundExceeded{kNestedTooDeep};
        // The parser makes one declaration per name, before the element
        // comes here.
        if (elementNames.insert(&elemDecl).second && elementNames.size() > kMaxElementNames)
            throw BoundExceeded{kTooManyElementNames};
        if (!isEmpty)
            ++depth;
        SAXParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
    }

    void endElement(const XMLElementDecl& elemDecl, const unsigned int urlId, const bool isRoot,
                    const XMLCh* const elemPrefix) override
    {
        if (depth > 0)
            --depth;
        SAXParser::endElement(elemDecl, urlId, isRoot, elemPrefix);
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
        if (document != nullptr &&
            (bytesLeftOver() || endsInsideCharacter(encoding.empty() ? nullptr : encoding.c_str(), *documentSource)))
            ThrowXML(TranscodingException, XMLExcepts::Trans_BadSrcSeq);
        SAXParser::endDocument();
    }

private:
    // The parser's offset in the document's bytes, -1 where its transcoder
    // cannot tell.
    long long sourceOffset() const
    {
        try {
            return static_cast<long long>(getSrcOffset());
        } catch (const XMLException&) {
            return -1;
        }
    }

    bool bytesLeftOver() const
    {
        const long long read = sourceOffset();
        return read >= 0 && document->count > static_cast<XMLFilePos>(read) + byteOrderMarkLength(*document);
    }

    void countDeclaration()
    {
        if (++declarations > kMaxDeclarations)
            throw BoundExceeded{kTooManyDeclarations};
    }

    ParserMemory& memory;
    DocumentBytes* document = nullptr;
    const InputSource* documentSource = nullptr;
    bool entitiesAllowed = true;
    std::basic_string<XMLCh> encoding;  // as the parser reads the document
    long long subsetStart = -1;  // the offset of the internal subset's "[", -1: unknown
    std::unordered_set<const XMLElementDecl*> elementNames;
    XMLSize_t declaredAttributes = 0;
    XMLSize_t declarations = 0;
    XMLSize_t depth = 0;  // elements open
};

SafeSaxParser::SafeSaxParser()
    : memory(std::make_unique<ParserMemory>()), parser(std::make_unique<BoundedParser>(*memory))
{
    securityManager.setEntityExpansionLimit(kEntityExpansionLimit);
    parser->setValidationScheme(SAXParser::Val_Never);
    parser->setLoadExternalDTD(false);
    parser->setDisableDefaultEntityResolution(true);
    parser->setEntityResolver(&resolver);
    parser->setDTDHandler(&dtdHandler);
    parser->setSecurityManager(&securityManager);
    // For the offsets the internal subset's bound and the end of the
    // document compare with the bytes read.
    parser->setCalculateSrcOfs(true);
}

SafeSaxParser::~SafeSaxParser() = default;

SAXParser& SafeSaxParser::get()
{
    return *parser;
}

std::string SafeSaxParser::parse(const InputSource& source)
{
    const ReferenceCountCheck& check = referenceCountCheck();
    note.clear();
    DocumentBytes bytes;
    const CountedSource counted(source, bytes);
    parser->restart(&bytes, &source, check.works);
    memory->watch(&bytes);
    std::string cutShort;
    try {
        parser->parse(counted);
    } catch (const BoundExceeded& bound) {
        cutShort = bound.message;
        if (bound.message == kEntitiesRefused)
            note = check.finding;
    }
    parser->restart(nullptr, nullptr, check.works);
    memory->watch(nullptr);
    return cutShort;
}

// The check of the reference count: a document with references of every
// kind the count knows, read by a parser of our own.
struct ReferenceCounting {
    static constexpr XMLSize_t kReferences = 8;

    static ReferenceCountCheck check(XMLSize_t expected)
    {
        // %p; (1), the default's &f; with the two &e; in it (3), the
        // document's &f; (3) and &e; (1).
        static const char document[] = "<!DOCTYPE r [\n"
                                       "<!ENTITY % p \"<!ENTITY e 'x'>\">\n"
                                       "%p;\n"
                                       "<!ENTITY f \"&e;&e;\">\n"
                                       "<!ATTLIST r a CDATA \"&f;\">\n"
                                       "]>\n"
                                       "<r>&f;&e;</r>\n";
        struct Quiet : public HandlerBase {
            void error(const SAXParseException&) override { ++errors; }
            void fatalError(const SAXParseException&) override { ++errors; }
            int errors = 0;
        } handler;
        XMLSize_t counted = 0;
        bool read = false;
        initialiseXmlPlatform();
        try {
            SafeSaxParser probe;
            probe.parser->setDocumentHandler(&handler);
            probe.parser->setErrorHandler(&handler);
            const MemBufInputSource source(reinterpret_cast<const XMLByte*>(document), sizeof document - 1,
                                           "reference-count-check", false);
            probe.parser->restart(nullptr, nullptr, true);
            probe.parser->parse(source);
            counted = probe.memory->referencesCounted();
            read = handler.errors == 0;
        } catch (const OutOfMemoryException&) {
            // No verdict from a probe that found no memory: the next check
            // probes again.
            throw;
        } catch (const std::bad_alloc&) {
            throw;
        } catch (...) {
            read = false;
        }
        ReferenceCountCheck result;
        result.works = read && counted == expected;
        result.finding = "Die Z\344hlung der Entit\344tsreferenzen wurde an einem Pr\374fdokument mit " +
                         std::to_string(expected) + " Referenzen erprobt: " +
                         (read ? "sie ergab " + std::to_string(counted) + "."
                               : "das Dokument konnte nicht gelesen werden.") +
                         (result.works ? "" : " Dateien, die Entit\344ten deklarieren, werden abgewiesen.");
        return result;
    }

    // Never destroyed, so that a check made while the process ends finds it.
    static ReferenceCountCheck& verdict()
    {
        static ReferenceCountCheck& found = *new ReferenceCountCheck;
        static std::once_flag once;
        std::call_once(once, [] { found = check(kReferences); });
        return found;
    }
};

const ReferenceCountCheck& referenceCountCheck()
{
    return ReferenceCounting::verdict();
}

void recheckReferenceCountForTest(int extra)
{
    ReferenceCountCheck& verdict = ReferenceCounting::verdict();
    verdict = ReferenceCounting::check(static_cast<XMLSize_t>(static_cast<int>(ReferenceCounting::kReferences) + extra));
}

namespace {

// Checks of this thread that the parser's panics end (ParserPanicsEndTheCheck).
thread_local int panicsEndingTheCheck = 0;

// Xerces calls it where it cannot go on, such as a step of its start-up that
// fails (memory running out among the causes). Within a check it throws,
// which ends the check (-1); elsewhere, where the caller uses Xerces itself
// in the same process, it does what Xerces' own handler does: it prints the
// reason and ends the process.
class CheckPanicHandler : public PanicHandler {
public:
    struct Panic {
        PanicReasons reason;
    };
    void panic(const PanicReasons reason) override
    {
        if (panicsEndingTheCheck > 0)
            throw Panic{reason};
        DefaultPanicHandler().panic(reason);
    }
};

// The parser's platform keeps it for the life of the process, and a check
// made while the process ends may call it: made in place, without
// allocating, and never destroyed.
CheckPanicHandler& panicHandler()
{
    alignas(CheckPanicHandler) static unsigned char storage[sizeof(CheckPanicHandler)];
    static CheckPanicHandler& handler = *new (storage) CheckPanicHandler;
    return handler;
}

} // namespace

ParserPanicsEndTheCheck::ParserPanicsEndTheCheck()
{
    ++panicsEndingTheCheck;
}

ParserPanicsEndTheCheck::~ParserPanicsEndTheCheck()
{
    --panicsEndingTheCheck;
}

void initialiseXmlPlatform()
{
    static std::once_flag once;
    static bool started = false;
    std::call_once(once, [] {
        // Initialize counts itself started before it starts and takes every
        // later call for a repeat, and Terminate, which would undo a start-up
        // that failed half way, reads static data that such a start-up may
        // not have made yet. A platform that failed to start is left alone.
        try {
            const ParserPanicsEndTheCheck panicsThrow;
            XMLPlatformUtils::Initialize(XMLUni::fgXercescDefaultLocale, nullptr, &panicHandler());
            started = true;
        } catch (...) {
        }
    });
    if (!started)
        throw XmlPlatformNotStarted{};
}

} // namespace kavcheck
