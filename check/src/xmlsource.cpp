#include "xmlsource.h"

#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLErrorCodes.hpp>
#include <xercesc/util/XMLString.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/util/BinMemInputStream.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

XERCES_CPP_NAMESPACE_USE

namespace kavcheck {

namespace {

// Thrown out of the parser by a bound; the parse ends there.
struct BoundExceeded {
    const char* message;
};

bool readAll(int descriptor, std::string& bytes)
{
    char chunk[65536];
    for (;;) {
        ssize_t got = ::read(descriptor, chunk, sizeof chunk);
        if (got == 0)
            return true;
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
}

} // namespace

bool readDataFile(const char* path, std::string& bytes)
{
    bytes.clear();
    // Without O_NONBLOCK, opening a FIFO waits for a writer.
    int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status;
    bool ok = ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    if (ok) {
        ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
        if (status.st_size > 0)
            bytes.reserve(static_cast<size_t>(status.st_size));
        ok = readAll(descriptor, bytes);
    }
    ::close(descriptor);
    return ok;
}

DataFileSource::DataFileSource(const char* path, const std::string& bytes) : bytes(bytes)
{
    // The system id only names the file in parser messages; every byte of
    // an ISO-8859-1 path is its own character.
    std::u16string id;
    for (const char* p = path; *p != '\0'; ++p)
        id += static_cast<char16_t>(static_cast<unsigned char>(*p));
    setSystemId(reinterpret_cast<const XMLCh*>(id.c_str()));
}

BinInputStream* DataFileSource::makeStream() const
{
    return new BinMemInputStream(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(),
                                 BinMemInputStream::BufOpt_Reference);
}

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
