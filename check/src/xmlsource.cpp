#include "xmlsource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLErrorCodes.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/util/BinInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

#include "kavplat/latin1.h"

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
    std::string().swap(kept);
    failed = false;
}

long DataFile::readOn(std::uint64_t offset, char* buffer, std::size_t size) const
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

long DataFile::read(std::uint64_t offset, char* buffer, std::size_t size) const
{
    if (offset >= kept.size())
        return readOn(offset, buffer, size);
    const std::size_t count = std::min(size, static_cast<std::size_t>(kept.size() - offset));
    std::memcpy(buffer, kept.data() + offset, count);
    return static_cast<long>(count);
}

ssize_t DataFile::readForScan(void* cookie, char* buffer, std::size_t size)
{
    DataFile& file = *static_cast<DataFile*>(cookie);
    const long got = file.readOn(file.kept.size(), buffer, size);
    if (got <= 0)
        return got;
    // No exception may leave a stdio callback.
    try {
        file.kept.append(buffer, static_cast<std::size_t>(got));
    } catch (...) {
        file.failed = true;
        errno = ENOMEM;
        return -1;
    }
    return got;
}

std::FILE* DataFile::openScan()
{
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

// The security manager counts entity references, not what they expand to:
// one reference to a long entity can cost as much as many. Bounding each
// declared entity's text as well bounds the whole expansion.
static_assert(kMaxEntityValueLength == 1000 && kEntityExpansionLimit == 1000, "the messages below name the bounds");

class SafeSaxParser::BoundedParser : public SAXParser {
public:
    void entityDecl(const DTDEntityDecl& declaration, const bool isPEDecl, const bool isIgnored) override
    {
        if (!declaration.isExternal() && declaration.getValueLen() > kMaxEntityValueLength)
            throw BoundExceeded{"Die XML-Datei deklariert eine Entit\344t mit mehr als 1000 Zeichen; "
                                "solche Entit\344ten sind nicht zugelassen."};
        SAXParser::entityDecl(declaration, isPEDecl, isIgnored);
    }

    // The security manager's reference limit is reported in words of our own.
    void error(const unsigned int code, const XMLCh* const domain, const XMLErrorReporter::ErrTypes type,
               const XMLCh* const text, const XMLCh* const systemId, const XMLCh* const publicId,
               const XMLFileLoc line, const XMLFileLoc column) override
    {
        if (code == XMLErrs::EntityExpansionLimitExceeded && XMLString::equals(domain, XMLUni::fgXMLErrDomain))
            throw BoundExceeded{"Die XML-Datei verwendet mehr als 1000 Entit\344tsreferenzen; so viele sind "
                                "nicht zugelassen."};
        SAXParser::error(code, domain, type, text, systemId, publicId, line, column);
    }
};

SafeSaxParser::SafeSaxParser() : parser(std::make_unique<BoundedParser>())
{
    securityManager.setEntityExpansionLimit(kEntityExpansionLimit);
    parser->setValidationScheme(SAXParser::Val_Never);
    parser->setLoadExternalDTD(false);
    parser->setDisableDefaultEntityResolution(true);
    parser->setEntityResolver(&resolver);
    parser->setDTDHandler(&dtdHandler);
    parser->setSecurityManager(&securityManager);
}

SafeSaxParser::~SafeSaxParser() = default;

SAXParser& SafeSaxParser::get()
{
    return *parser;
}

std::string SafeSaxParser::parse(const InputSource& source)
{
    try {
        parser->parse(source);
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
