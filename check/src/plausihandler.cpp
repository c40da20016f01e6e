#include "plausihandler.h"

#include <cstring>
#include <mutex>
#include <ostream>

#include <xercesc/sax/AttributeList.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include "kavcheck/kavcheck.h"
#include "pl/context.h"
#include "pl/datarecord.h"
#include "pl/logger.h"
#include "pl/util.h"
#include "problems.h"
#include "xmltext.h"

XERCES_CPP_NAMESPACE_USE

namespace kavcheck {

namespace {

bool isWhiteSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// The record's key recurrence (h = 31*h + c over signed bytes) continued
// over more text.
std::uint32_t continueHash(std::uint32_t hash, const std::string& text)
{
    for (char ch : text)
        hash = 31u * hash + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(ch)));
    return hash;
}

bool startsWith(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

void cut(std::string& text, size_t maxLength)
{
    if (text.size() > maxLength)
        text.resize(maxLength);
}

} // namespace

// In place, so that the text buffer keeps its storage from element to element.
void trimText(std::string& text)
{
    size_t end = text.size();
    while (end > 0 && isWhiteSpace(text[end - 1]))
        --end;
    size_t start = 0;
    while (start < end && isWhiteSpace(text[start]))
        ++start;
    if (end < text.size())
        text.erase(end);
    if (start > 0)
        text.erase(0, start);
}

int DocumentNode::countChild(const std::string& childName)
{
    if (lastCounted < childCounts.size() && sameName(childCounts[lastCounted].first, childName))
        return ++childCounts[lastCounted].second;
    for (size_t i = 0; i < childCounts.size(); ++i) {
        if (sameName(childCounts[i].first, childName)) {
            lastCounted = i;
            return ++childCounts[i].second;
        }
    }
    // A structure gives an element a few child names; a file can give it
    // any number of unknown ones, which a search of the list would make
    // quadratic in the file's size.
    if (childCounts.size() == kListedChildNames) {
        lastCounted = childCounts.size();
        return ++moreChildCounts[childName];
    }
    lastCounted = childCounts.size();
    childCounts.emplace_back(childName, 1);
    return 1;
}

void DocumentNode::reset(const std::string& elementName, DocumentNode* parentNode)
{
    name = elementName;
    parent = parentNode;
    structure = nullptr;
    sameNamedSiblings = 0;
    childCounts.clear();
    // Freed, not cleared: clearing keeps the buckets, and every later
    // element at this depth would pay for them.
    if (!moreChildCounts.empty())
        std::unordered_map<std::string, int>().swap(moreChildCounts);
    lastCounted = 0;
    lastKnownChild = nullptr;
    lastKnownPosition = -1;
    childPrefixKnown = false;
    childPrefix.clear();
    childPrefixHash = 0;
}

bool isDigestRelevant(const std::string& name)
{
    if (name.size() == 5 && std::memcmp(name.data(), "swh_8", 5) == 0)
        return false;
    return !(name.size() >= 3 && std::memcmp(name.data(), "swi", 3) == 0);
}

namespace {

// The parsed descriptions of the latest texts, newest last. Guarded, because
// checks may run on several threads; a description is only read once made.
// The list is never destroyed: a check made while the process ends (from an
// atexit handler or a static object's destructor) still uses it.
std::shared_ptr<const StructureDescription> parsedDescription(const char* text)
{
    constexpr size_t kKept = 8;
    struct Parsed {
        bool hasText;
        std::string text;
        std::shared_ptr<const StructureDescription> description;
    };
    static std::mutex guard;
    static std::vector<Parsed>& kept = *new std::vector<Parsed>;
    {
        std::lock_guard<std::mutex> lock(guard);
        for (const Parsed& parsed : kept) {
            if (parsed.hasText == (text != nullptr) && (text == nullptr || parsed.text == text))
                return parsed.description;
        }
    }
    auto description = std::make_shared<const StructureDescription>(text);
    std::lock_guard<std::mutex> lock(guard);
    if (kept.size() == kKept)
        kept.erase(kept.begin());
    kept.push_back(Parsed{text != nullptr, text != nullptr ? text : "", description});
    return description;
}

} // namespace

PlausiHandler::PlausiHandler(const char* structureDescription, KavrelReport* report,
                             pl::PlausiContext* context, pl::SimpleDataRecord* record)
    : report(report), context(context), record(record), structure(parsedDescription(structureDescription))
{
    pl::Logger* logger = context->getLogger();
    if (logger != nullptr && logger->isDebugOn())
        dumpStructure(*logger);
}

void PlausiHandler::dumpStructure(pl::Logger& logger) const
{
    if (structure->getRoot() == nullptr) {
        logger.error() << "DTD ist fehlerhaft oder konnte nicht ermittelt werden.";
        return;
    }
    for (const std::string& line : structure->dump())
        logger.debug() << line;
}

PlausiHandler::~PlausiHandler() = default;

void PlausiHandler::noteXmlError(const std::string& message)
{
    std::string bounded = message;
    cut(bounded, kMaxMessageLength);
    report->noteXmlError(bounded.c_str());
}

template <class Compose>
void PlausiHandler::noteComposedXmlError(Compose compose)
{
    if (isReportFull(*report))
        report->noteXmlError("");
    else
        noteXmlError(compose());
}

std::string* PlausiHandler::wording(std::string& message) const
{
    return isReportFull(*report) ? nullptr : &message;
}

void PlausiHandler::startDocument()
{
    priorVersion = report->isPriorVersion();
    openCount = 0;
    text.clear();
    leadingSpaceDropped = 0;
}

void PlausiHandler::characters(const XMLCh* chars, const XMLSize_t length)
{
    // The collected text of one element is bounded; what goes beyond is dropped.
    // White space before the first other character is trimmed away anyway,
    // so it is only counted (it still takes its part of the bound); the
    // indentation between elements then costs no conversion.
    size_t used = leadingSpaceDropped + text.size();
    if (used >= kMaxTextLength)
        return;
    if (text.empty()) {
        XMLSize_t skipped = 0;
        while (skipped < length && used < kMaxTextLength && chars[skipped] <= 0xFF &&
               isWhiteSpace(static_cast<char>(chars[skipped]))) {
            ++skipped;
            ++used;
        }
        leadingSpaceDropped += skipped;
        if (skipped == length || used >= kMaxTextLength)
            return;
        appendLatin1(text, chars + skipped, length - skipped, kMaxTextLength - used);
        return;
    }
    appendLatin1(text, chars, length, kMaxTextLength - used);
}

void PlausiHandler::startElement(const XMLCh* xmlName, AttributeList& attributes)
{
    assignLatin1(elementName, xmlName, kMaxNameLength);
    const std::string& name = elementName;

    trimText(text);
    if (!text.empty()) {
        noteComposedXmlError([&] {
            return "Textinhalt ist nicht au\337erhalb von Textelementen erlaubt (hier vor Element " + name + ").";
        });
    }

    if (attributes.getLength() > 0 && !report->isPriorVersion()) {
        noteComposedXmlError([&] {
            std::string message = "Es sind keine Attribute f\374r XML-Tags zugelassen. Das Element " + name +
                                  " hat folgende Attribute: ";
            for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
                if (i > 0)
                    message += ", ";
                message += toLatin1(attributes.getName(i), kMaxTextLength);
                message += "=";
                message += toLatin1(attributes.getValue(i), kMaxTextLength);
                if (message.size() > kMaxMessageLength)
                    break;
            }
            return message;
        });
    }

    DocumentNode* parent = openCount == 0 ? nullptr : openNodes[openCount - 1].get();
    if (openCount == openNodes.size())
        openNodes.push_back(std::make_unique<DocumentNode>());
    DocumentNode& node = *openNodes[openCount];
    ++openCount;
    node.reset(name, parent);
    // Below an unmatched element nothing is checked or stored, so neither
    // counts nor paths are kept there: a file of deeply nested or many
    // unknown elements costs no more than its size.
    if (parent != nullptr && parent->structure != nullptr && !parent->childPrefixKnown)
        makeChildPrefix(*parent);

    std::string message;
    if (parent == nullptr) {
        if (checkRootElement(structure->getRoot(), name, message))
            node.structure = structure->getRoot();
        else
            noteXmlError(message);
    } else if (parent->structure != nullptr) {
        node.sameNamedSiblings = parent->countChild(name);
        checkPlacement(node);
    }

    if (isDigestRelevant(name))
        digest.add(name.c_str());
    text.clear();
    leadingSpaceDropped = 0;
}

void PlausiHandler::checkPlacement(DocumentNode& node)
{
    DocumentNode& parent = *node.parent;
    const StructureElement& allowedIn = *parent.structure;
    std::string message;
    // Children mostly come in the structure's order, and repeats in runs.
    const int position =
        parent.lastKnownChild != nullptr && sameName(parent.lastKnownChild->name, node.name)
            ? parent.lastKnownPosition
            : findChildPosition(allowedIn, node.name, parent.lastKnownPosition + 1);
    if (position < 0) {
        // One error per name and parent, however often the element repeats.
        if (node.sameNamedSiblings == 1) {
            checkAllowedChild(allowedIn, node.name, message);
            noteXmlError(message);
        }
        return;
    }
    node.structure = allowedIn.children[static_cast<size_t>(position)];
    const StructureElement* previous = parent.lastKnownChild;
    const int previousPosition = parent.lastKnownPosition;
    parent.lastKnownChild = node.structure;
    parent.lastKnownPosition = position;

    if (node.sameNamedSiblings >= 2 && !checkOccurrence(*node.structure, wording(message))) {
        noteXmlError(message);
        return;
    }
    if (previous != nullptr) {
        if (previous->name != node.name && !followsDirectly(allowedIn, previousPosition, position) &&
            !checkOrderAfter(*previous, allowedIn, node.name, wording(message)))
            noteXmlError(message);
    } else if (!checkOrderAsFirst(allowedIn, node.name, wording(message))) {
        noteXmlError(message);
    }
}

// The names from below the root down to the node, joined by "."; each open
// ancestor carries its index among its same-named siblings (an open ancestor
// is the last of its name so far). The part above the node's own name is its
// parent's child prefix, made when the node opened.
void PlausiHandler::makeChildPrefix(DocumentNode& node) const
{
    node.childPrefix.clear();
    if (node.parent != nullptr) {
        node.childPrefix = node.parent->childPrefix;
        node.childPrefix += node.name;
        node.childPrefix += '[';
        node.childPrefix += std::to_string(node.sameNamedSiblings - 1);
        node.childPrefix += "].";
    }
    node.childPrefixHash = continueHash(0, node.childPrefix);
    node.childPrefixKnown = true;
}

const std::string& PlausiHandler::fieldPathOf(const DocumentNode& node)
{
    fieldPath.clear();
    if (node.parent != nullptr) {
        fieldPath = node.parent->childPrefix;
        fieldPath += node.name;
    }
    cut(fieldPath, kMaxPathLength);
    return fieldPath;
}

// Messages of the prior format version carry the interchange segments at
// other places; their paths are moved to where the rule sets read them.
std::string PlausiHandler::remapPriorVersionPath(const DocumentNode& node, const std::string& path) const
{
    const DocumentNode* parent = node.parent;
    const DocumentNode* grandparent = parent != nullptr ? parent->parent : nullptr;
    const DocumentNode* greatGrandparent = grandparent != nullptr ? grandparent->parent : nullptr;
    const DocumentNode& root = *openNodes[0];
    bool textElement = node.structure->isTextElement();
    std::string rootPrefix = root.name.substr(0, 4) + "[0].";
    std::string remapped = path;
    if (startsWith(node.name, "unb") || startsWith(node.name, "unz")) {
        if (textElement && greatGrandparent != nullptr)
            remapped = parent->name + "[0]." + node.name;
        else if (!textElement && grandparent != nullptr)
            remapped = node.name;
    } else if (startsWith(node.name, "unh") || startsWith(node.name, "unt")) {
        if (textElement && grandparent != nullptr && grandparent->parent == nullptr)
            remapped = rootPrefix + parent->name + "[0]." + node.name;
        else if (!textElement && parent != nullptr && parent->parent == nullptr)
            remapped = rootPrefix + node.name;
    }
    cut(remapped, kMaxPathLength);
    return remapped;
}

// unh_2 reads TYPE:NN:N:NN, the version NN_N_NN.
void PlausiHandler::checkVersion(const std::string& content)
{
    static const int contentPositions[5] = {5, 6, 8, 10, 11};
    static const int versionPositions[5] = {0, 1, 3, 5, 6};
    const char* version = report->getPlausiVersion();
    size_t versionLength = version != nullptr ? std::strlen(version) : 0;
    bool valid = versionLength >= 7;
    for (int i = 0; valid && i < 5; ++i)
        valid = content[static_cast<size_t>(contentPositions[i])] == version[versionPositions[i]];
    if (!valid)
        report->noteParameterError("Das Element unh_2 enth\344lt nicht die g\374ltige Version.");
}

void PlausiHandler::endElement(const XMLCh*)
{
    if (openCount == 0)
        return;
    DocumentNode& node = *openNodes[openCount - 1];
    if (node.structure != nullptr) {
        // The key is the hash of the node's field path. A path that is
        // neither remapped nor cut is the parent's child prefix and the
        // name, so its hash continues the prefix's; any other path is built
        // as text and hashed whole.
        const DocumentNode* parent = node.parent;
        const bool hashFromPrefix = !priorVersion && parent != nullptr && parent->childPrefixKnown &&
                                    parent->childPrefix.size() + node.name.size() <= kMaxPathLength;
        std::uint32_t pathHash = 0;
        if (hashFromPrefix) {
            pathHash = continueHash(parent->childPrefixHash, node.name);
        } else {
            const std::string* pathText = &fieldPathOf(node);
            std::string remapped;
            if (priorVersion) {
                remapped = remapPriorVersionPath(node, *pathText);
                pathText = &remapped;
            }
            pathHash = static_cast<std::uint32_t>(pl::Util::getHashCode(pathText->c_str()));
        }
        const pl::Long key = static_cast<pl::Long>(pathHash);
        trimText(text);
        if (isDigestRelevant(node.name))
            digest.add(text.c_str());
        if (text.size() >= 12 && node.name.size() == 5 && std::memcmp(node.name.data(), "unh_2", 5) == 0)
            checkVersion(text);

        if (node.structure->isTextElement()) {
            if (!text.empty())
                record->setValueForPathHash(key, text.c_str());
        } else {
            if (!text.empty()) {
                noteComposedXmlError([&] {
                    return "Textinhalt ist nicht au\337erhalb von Textelementen erlaubt (hier am Ende von Element " +
                           node.name + ").";
                });
            }
            if (node.parent != nullptr)
                record->setSizeForPathHash(key, node.sameNamedSiblings);

            std::string message;
            bool passed = node.lastKnownChild != nullptr
                              ? checkLastElement(*node.lastKnownChild, *node.structure, wording(message))
                              : checkRequiredChildren(*node.structure, wording(message));
            if (!passed)
                noteXmlError(message);
        }
    }
    --openCount;
    text.clear();
    leadingSpaceDropped = 0;
}

void PlausiHandler::warning(const SAXParseException&) {}

void PlausiHandler::error(const SAXParseException& exception)
{
    std::string message = "(Zeile: " + std::to_string(exception.getLineNumber()) +
                          ", Spalte: " + std::to_string(exception.getColumnNumber()) + ")";
    if (!isTestMode())
        message = toLatin1(exception.getMessage(), kMaxMessageLength) + " " + message;
    noteXmlError(message);
}

void PlausiHandler::fatalError(const SAXParseException& exception)
{
    error(exception);
}

} // namespace kavcheck
