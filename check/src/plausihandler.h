// The SAX handler through which a data file is read: it checks the element
// structure against the rule set's structure description, stores element
// texts and occurrence counts in the data record, and feeds the check key's
// digest.
#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <xercesc/sax/HandlerBase.hpp>

#include "checkkey.h"
#include "latin1.h"
#include "structure.h"

class KavrelReport;

namespace pl {
class Logger;
class PlausiContext;
class SimpleDataRecord;
}

namespace kavcheck {

constexpr size_t kMaxTextLength = 4095;
constexpr size_t kMaxPathLength = 1027;

// One open element of the data file. Only the open elements are kept; of
// their children only what the checks need: the count per name and the last
// child that matched the structure.
struct DocumentNode {
    std::string name;
    DocumentNode* parent = nullptr;
    // nullptr: unmatched (not allowed where it stands, or below such an element).
    const StructureElement* structure = nullptr;
    // Occurrences of the node's name under its parent, itself included.
    int sameNamedSiblings = 0;
    std::unordered_map<std::string, int> childCounts;
    const StructureElement* lastKnownChild = nullptr;
};

class PlausiHandler : public XERCES_CPP_NAMESPACE::HandlerBase {
public:
    // The record must be the context's data record.
    PlausiHandler(const char* structureDescription, KavrelReport* report, pl::PlausiContext* context,
                  pl::SimpleDataRecord* record);
    ~PlausiHandler() override;
    PlausiHandler(const PlausiHandler&) = delete;
    PlausiHandler& operator=(const PlausiHandler&) = delete;

    void characters(const XMLCh* chars, const XMLSize_t length) override;
    void endElement(const XMLCh* name) override;
    void startDocument() override;
    void startElement(const XMLCh* name, XERCES_CPP_NAMESPACE::AttributeList& attributes) override;

    void warning(const XERCES_CPP_NAMESPACE::SAXParseException& exception) override;
    void error(const XERCES_CPP_NAMESPACE::SAXParseException& exception) override;
    void fatalError(const XERCES_CPP_NAMESPACE::SAXParseException& exception) override;

    // Writes the 18 digest symbols and a NUL into buffer (at least 19 bytes).
    void digestToText(char* buffer) const { digest.digestToText(buffer); }

private:
    // The parsed description, one DEBUG entry per element (debug level only).
    void dumpStructure(pl::Logger& logger) const;
    void noteXmlError(const std::string& message);
    std::string buildFieldPath(const DocumentNode& node) const;
    std::string remapPriorVersionPath(const DocumentNode& node, const std::string& path) const;
    void checkVersion(const std::string& text);
    void checkPlacement(DocumentNode& node);

    KavrelReport* report;
    pl::PlausiContext* context;
    pl::SimpleDataRecord* record;
    StructureDescription structure;
    Latin1Transcoder transcoder;
    // The open elements, outermost first.
    std::vector<std::unique_ptr<DocumentNode>> openNodes;
    std::string text;
    ContentDigest digest;
};

// Removes leading and trailing blank, tab, LF, VT, FF and CR.
void trimText(std::string& text);
// False for "swh_8" and names beginning with "swi": they never reach the digest.
bool isDigestRelevant(const std::string& name);

} // namespace kavcheck
