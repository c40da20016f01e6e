#include "xmlsource.h"

#include <cstdio>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/BinInputStream.hpp>

XERCES_CPP_NAMESPACE_USE

namespace kavcheck {

namespace {

// Entity references of a data file are few; this bounds a file that
// declares entities expanding into each other.
const XMLSize_t kEntityExpansionLimit = 10000;

class FileStream : public BinInputStream {
public:
    explicit FileStream(std::FILE* file) : file(file) {}
    ~FileStream() override { std::fclose(file); }
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    XMLFilePos curPos() const override { return position; }
    XMLSize_t readBytes(XMLByte* const toFill, const XMLSize_t maxToRead) override
    {
        size_t read = std::fread(toFill, 1, maxToRead, file);
        position += read;
        return read;
    }
    const XMLCh* getContentType() const override { return nullptr; }

private:
    std::FILE* file;
    XMLFilePos position = 0;
};

} // namespace

DataFileSource::DataFileSource(const char* path) : path(path)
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
    std::FILE* file = std::fopen(path.c_str(), "rb");
    return file != nullptr ? new FileStream(file) : nullptr;
}

InputSource* RefusingEntityResolver::resolveEntity(const XMLCh*, const XMLCh*)
{
    static const XMLByte nothing[1] = {0};
    static const XMLCh noId[] = {0};
    return new MemBufInputSource(nothing, 0, noId, false);
}

SafeSaxParser::SafeSaxParser() : parser(std::make_unique<SAXParser>())
{
    securityManager.setEntityExpansionLimit(kEntityExpansionLimit);
    parser->setValidationScheme(SAXParser::Val_Never);
    parser->setLoadExternalDTD(false);
    parser->setDisableDefaultEntityResolution(true);
    parser->setEntityResolver(&resolver);
    parser->setSecurityManager(&securityManager);
}

} // namespace kavcheck
