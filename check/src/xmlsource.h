// Reading a data file with the XML parser. The file is read once, by its
// byte path (ISO-8859-1 names need no locale), so the message-type scan and
// the parse see the same bytes; the parser is set up so that the file can
// make it read nothing else and expand only a bounded amount of text.
#pragma once
#include <memory>
#include <string>

#include <xercesc/parsers/SAXParser.hpp>
#include <xercesc/sax/DTDHandler.hpp>
#include <xercesc/sax/EntityResolver.hpp>
#include <xercesc/sax/InputSource.hpp>
#include <xercesc/util/SecurityManager.hpp>

namespace kavcheck {

// Entity references the parser expands in one file, nested ones included
// (the five predefined entities and character references do not count).
// Each costs the parser a reader of its own, some 80 KB, however short.
constexpr XMLSize_t kEntityExpansionLimit = 1000;
// Characters of one declared entity's text: with the reference limit, a
// file makes the parser expand at most 1,000,000 characters.
constexpr XMLSize_t kMaxEntityValueLength = 1000;

// Reads the whole file into bytes. False when it does not open or is no
// regular file: a FIFO or a device would block or never end, a directory
// holds no document.
bool readDataFile(const char* path, std::string& bytes);

// The bytes of a data file, named by its path in parser messages.
class DataFileSource : public XERCES_CPP_NAMESPACE::InputSource {
public:
    // bytes must outlive the source and the parse.
    DataFileSource(const char* path, const std::string& bytes);
    XERCES_CPP_NAMESPACE::BinInputStream* makeStream() const override;

private:
    const std::string& bytes;
};

// Every external entity (and an external DTD, should one be asked for)
// resolves to empty text: a DOCTYPE in the data file cannot make the checker
// open another file or a network connection.
class RefusingEntityResolver : public XERCES_CPP_NAMESPACE::EntityResolver {
public:
    XERCES_CPP_NAMESPACE::InputSource* resolveEntity(const XMLCh* publicId, const XMLCh* systemId) override;
};

// Notations and unparsed entities mean nothing to the check. A DTD handler
// must be set all the same: only then does the parser report the entity
// declarations that the bound on their text reads.
class IgnoringDtdHandler : public XERCES_CPP_NAMESPACE::DTDHandler {
public:
    void notationDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {}
    void unparsedEntityDecl(const XMLCh* const, const XMLCh* const, const XMLCh* const,
                            const XMLCh* const) override {}
    void resetDocType() override {}
};

// A SAX 1 parser without validation, with external DTD loading and entity
// resolution switched off and entity expansion bounded.
class SafeSaxParser {
public:
    SafeSaxParser();
    ~SafeSaxParser();
    XERCES_CPP_NAMESPACE::SAXParser& get();
    // Parses the source. Returns the XML error text when a bound of this
    // parser ended the parse early, else the empty text.
    std::string parse(const XERCES_CPP_NAMESPACE::InputSource& source);

private:
    class BoundedParser;
    RefusingEntityResolver resolver;
    IgnoringDtdHandler dtdHandler;
    XERCES_CPP_NAMESPACE::SecurityManager securityManager;
    std::unique_ptr<BoundedParser> parser;
};

// Initialises the XML parser's platform once per process, whichever thread
// asks first; it is never terminated.
void initialiseXmlPlatform();

} // namespace kavcheck
