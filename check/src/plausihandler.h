// The SAX handler through which a data file is read: it checks the element
// structure against the rule set's structure description, stores element
// texts and occurrence counts in the data record, and feeds the check key's
// digest.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <xercesc/sax/HandlerBase.hpp>

#include "checkkey.h"
#include "structure.h"


class KavrelReport;

namespace pl {
inline namespace rulecore {
class Logger;
class PlausiContext;
class SimpleDataRecord;
} // namespace rulecore
} // namespace pl

namespace kavcheck {

constexpr size_t kMaxTextLength = 4095;
constexpr size_t kMaxPathLength = 1027;
// Child names of one element searched in a list; more go into a hash table.
constexpr size_t kListedChildNames = 32;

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
    // Per child name, in order of first appearance; an element has a few
    // distinct child names, however often they repeat.
    std::vector<std::pair<std::string, int>> childCounts;
    // The names beyond the first kListedChildNames.
    std::unordered_map<std::string, int> moreChildCounts;
    size_t lastCounted = 0;  // entry of the latest child: repeats come in runs
    const StructureElement* lastKnownChild = nullptr;
    int lastKnownPosition = -1;  // its position in the structure
    // The field path of the children up to their own name, "abrz[0].rel[3].";
    // made when the first child opens (text elements never need it).
    bool childPrefixKnown = false;
    std::string childPrefix;
    // The record's name hash of childPrefix, made with it: every child's key
    // continues it over the child's name instead of hashing its whole path.
    std::uint32_t childPrefixHash = 0;

    // Occurrences of the name so far, this one included.
    int countChild(const std::string& childName);
    // Empties the node for the next element; the storage stays.
    void reset(const std::string& elementName, DocumentNode* parentNode);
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
    void digestToText(char* buffer) { digest.finish(buffer); }

private:
    // The parsed description, one DEBUG entry per element (debug level only).
    void dumpStructure(pl::Logger& logger) const;
    void noteXmlError(const std::string& message);
    // Notes an XML error whose text compose() returns. Once the report
    // holds all the errors it can, the error only counts toward the return
    // code and its text is never made: a file can repeat a faulty element a
    // million times.
    template <class Compose>
    void noteComposedXmlError(Compose compose);
    // Where a structure check words its error: nowhere once the report is
    // full, when the check gives its verdict alone.
    std::string* wording(std::string& message) const;
    // The node's field path in the data record ("abrz[0].rel[3].rel_1"),
    // cut to kMaxPathLength, in the handler's path buffer.
    const std::string& fieldPathOf(const DocumentNode& node);
    void makeChildPrefix(DocumentNode& node) const;
    std::string remapPriorVersionPath(const DocumentNode& node, const std::string& path) const;
    void checkVersion(const std::string& text);
    void checkPlacement(DocumentNode& node);

    KavrelReport* report;
    // Kept with the report, though the record is reached directly.
    [[maybe_unused]] pl::PlausiContext* context;
    pl::SimpleDataRecord* record;
    // Parsed once per description text and shared: the description is the
    // same for every check of a rule set, and parsing it cost as much as
    // reading a small file.
    std::shared_ptr<const StructureDescription> structure;
    // The open elements, outermost first: the first openCount entries. The
    // nodes behind them stay for the next elements to open, so that opening
    // an element costs no allocation once the document's depth is reached.
    std::vector<std::unique_ptr<DocumentNode>> openNodes;
    size_t openCount = 0;
    // The name of the element being opened; its storage stays.
    std::string elementName;
    std::string text;
    // Leading white space of the current text that characters() counted
    // toward the text bound but did not store (trimming would remove it).
    size_t leadingSpaceDropped = 0;
    std::string fieldPath;
    // The report's isPriorVersion, taken when the document starts.
    bool priorVersion = false;
    ContentDigestPipeline digest;
};

// Removes leading and trailing blank, tab, LF, VT, FF and CR.
void trimText(std::string& text);
// False for "swh_8" and names beginning with "swi": they never reach the digest.
bool isDigestRelevant(const std::string& name);

} // namespace kavcheck
