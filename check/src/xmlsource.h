// Reading a data file with the XML parser: the file is opened by its byte
// path (ISO-8859-1 names need no locale), and the parser is set up so that
// the file can make it read nothing else.
#pragma once
#include <memory>
#include <string>

#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/SecurityManager.hpp>

namespace kavcheck {

// The data file named by its byte path.
class DataFileSource : public XERCES_CPP_NAMESPACE::InputSource {
public:
    explicit DataFileSource(const char* path);
    XERCES_CPP_NAMESPACE::BinInputStream* makeStream() const override;

private:
    std::string path;
};

// Every external entity (and an external DTD, should one be asked for)
// resolves to empty text: a DOCTYPE in the data file cannot make the checker
// open another file or a network connection.
class RefusingEntityResolver : public XERCES_CPP_NAMESPACE::EntityResolver {
public:
    XERCES_CPP_NAMESPACE::InputSource* resolveEntity(const XMLCh* publicId, const XMLCh* systemId) override;
};

// A SAX 1 parser without validation, with external DTD loading and entity
// resolution switched off and entity expansion bounded.
class SafeSaxParser {
public:
    SafeSaxParser();
    XERCES_CPP_NAMESPACE::SAXParser& get() { return *parser; }

private:
    RefusingEntityResolver resolver;
    XERCES_CPP_NAMESPACE::SecurityManager securityManager;
    std::unique_ptr<XERCES_CPP_NAMESPACE::SAXParser> parser;
};

} // namespace kavcheck
