#include "plausihandler.h"

#include <cstring>
#include <ostream>

#include <xercesc/sax/AttributeList.hpp>
#include <xercesc/sax/SAXParseException.hpp>

#include "kavcheck/kavcheck.h"
#include "pl/context.h"
#include "pl/datarecord.h"
#include "pl/logger.h"

XERCES_CPP_NAMESPACE_USE

namespace kavcheck {

namespace {

bool isWhiteSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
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

void trimText(std::string& text)
{
    size_t end = text.size();
    while (end > 0 && isWhiteSpace(text[end - 1]))
        --end;
    size_t start = 0;
    while (start < end && isWhiteSpace(text[start]))
        ++start;
    text = text.substr(start, end - start);
}

bool isDigestRelevant(const std::string& name)
{
    return name != "swh_8" && !(name.size() >= 3 && startsWith(name, "swi"));
}

PlausiHandler::PlausiHandler(const char* structureDescription, KavrelReport* report,
                             pl::PlausiContext* context, pl::SimpleDataRecord* record)
    : report(report), context(context), record(record), structure(structureDescription)
{
    pl::Logger* logger = context->getLogger();
    if (logger != nullptr && logger->isDebugOn())
        dumpStructure(*logger);
}

void PlausiHandler::dumpStructure(pl::Logger& logger) const
{
    if (structure.getRoot() == nullptr) {
        logger.error() << "DTD ist fehlerhaft oder konnte nicht ermittelt werden.";
        return;
    }
    for (const std::string& line : structure.dump())
        logger.debug() << line;
}

PlausiHandler::~PlausiHandler() = default;

void PlausiHandler::noteXmlError(const std::string& message)
{
    std::string bounded = message;
    cut(bounded, kMaxMessageLength);
    report->noteXmlError(bounded.c_str());
}

void PlausiHandler::startDocument()
{
    openNodes.clear();
    text.clear();
}

void PlausiHandler::characters(const XMLCh* chars, const XMLSize_t length)
{
    // The collected text of one element is bounded; what goes beyond is dropped.
    if (text.size() < kMaxTextLength)
        transcoder.append(text, chars, length, kMaxTextLength - text.size());
}

void PlausiHandler::startElement(const XMLCh* xmlName, AttributeList& attributes)
{
    std::string name = transcoder.convert(xmlName, kMaxNameLength);

    trimText(text);
    if (!text.empty())
        noteXmlError("Textinhalt ist nicht außerhalb von Textelementen erlaubt (hier vor Element " + name + ").");

    if (attributes.getLength() > 0 && !report->isPriorVersion()) {
        std::string message = "Es sind keine Attribute für XML-Tags zugelassen. Das Element " + name +
                              " hat folgende Attribute: ";
        for (XMLSize_t i = 0; i < attributes.getLength(); ++i) {
            if (i > 0)
                message += ", ";
            message += transcoder.convert(attributes.getName(i), kMaxTextLength);
            message += "=";
            message += transcoder.convert(attributes.getValue(i), kMaxTextLength);
            if (message.size() > kMaxMessageLength)
                break;
        }
        noteXmlError(message);
    }

    DocumentNode* parent = openNodes.empty() ? nullptr : openNodes.back().get();
    openNodes.push_back(std::make_unique<DocumentNode>());
    DocumentNode& node = *openNodes.back();
    node.name = name;
    node.parent = parent;

    std::string message;
    if (parent == nullptr) {
        if (checkRootElement(structure.getRoot(), name, message))
            node.structure = structure.getRoot();
        else
            noteXmlError(message);
    } else {
        node.sameNamedSiblings = ++parent->childCounts[name];
        if (parent->structure != nullptr)
            checkPlacement(node);
    }

    if (isDigestRelevant(name))
        digest.updateDigest(name.c_str());
    text.clear();
}

void PlausiHandler::checkPlacement(DocumentNode& node)
{
    DocumentNode& parent = *node.parent;
    const StructureElement& allowedIn = *parent.structure;
    std::string message;
    if (!checkAllowedChild(allowedIn, node.name, message)) {
        // One error per name and parent, however often the element repeats.
        if (node.sameNamedSiblings == 1)
            noteXmlError(message);
        return;
    }
    node.structure = findChild(allowedIn, node.name);
    const StructureElement* previous = parent.lastKnownChild;
    parent.lastKnownChild = node.structure;

    if (node.sameNamedSiblings >= 2 && !checkOccurrence(*node.structure, message)) {
        noteXmlError(message);
        return;
    }
    if (previous != nullptr) {
        if (previous->name != node.name && !checkOrderAfter(*previous, allowedIn, node.name, message))
            noteXmlError(message);
    } else if (!checkOrderAsFirst(allowedIn, node.name, message)) {
        noteXmlError(message);
    }
}

std::string PlausiHandler::buildFieldPath(const DocumentNode& node) const
{
    std::vector<const DocumentNode*> chain;
    for (const DocumentNode* n = &node; n->parent != nullptr; n = n->parent)
        chain.push_back(n);
    std::string path;
    for (size_t i = chain.size(); i-- > 0;) {
        const DocumentNode* n = chain[i];
        if (!path.empty())
            path += '.';
        path += n->name;
        // An open ancestor is the last of its name so far.
        if (n != &node)
            path += "[" + std::to_string(n->sameNamedSiblings - 1) + "]";
    }
    cut(path, kMaxPathLength);
    return path;
}

// Messages of the prior format version carry the interchange segments at
// other places; their paths are moved to where the rule sets read them.
std::string PlausiHandler::remapPriorVersionPath(const DocumentNode& node, const std::string& path) const
{
    const DocumentNode* parent = node.parent;
    const DocumentNode* grandparent = parent != nullptr ? parent->parent : nullptr;
    const DocumentNode* greatGrandparent = grandparent != nullptr ? grandparent->parent : nullptr;
    const DocumentNode& root = *openNodes.front();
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
        report->noteParameterError("Das Element unh_2 enthält nicht die gültige Version.");
}

void PlausiHandler::endElement(const XMLCh*)
{
    if (openNodes.empty())
        return;
    DocumentNode& node = *openNodes.back();
    if (node.structure != nullptr) {
        std::string path = buildFieldPath(node);
        if (report->isPriorVersion())
            path = remapPriorVersionPath(node, path);
        trimText(text);
        if (isDigestRelevant(node.name))
            digest.updateDigest(text.c_str());
        if (node.name == "unh_2" && text.size() >= 12)
            checkVersion(text);

        if (node.structure->isTextElement()) {
            if (!text.empty())
                record->setValue(path.c_str(), text.c_str());
        } else {
            if (!text.empty())
                noteXmlError("Textinhalt ist nicht außerhalb von Textelementen erlaubt (hier am Ende von Element " +
                             node.name + ").");
            if (node.parent != nullptr)
                record->setSize(path.c_str(), node.sameNamedSiblings);

            std::string message;
            bool passed = node.lastKnownChild != nullptr
                              ? checkLastElement(*node.lastKnownChild, *node.structure, message)
                              : checkRequiredChildren(*node.structure, message);
            if (!passed)
                noteXmlError(message);
        }
    }
    openNodes.pop_back();
    text.clear();
}

void PlausiHandler::warning(const SAXParseException&) {}

void PlausiHandler::error(const SAXParseException& exception)
{
    std::string message = "(Zeile: " + std::to_string(exception.getLineNumber()) +
                          ", Spalte: " + std::to_string(exception.getColumnNumber()) + ")";
    if (!isTestMode())
        message = transcoder.convert(exception.getMessage(), kMaxMessageLength) + " " + message;
    noteXmlError(message);
}

void PlausiHandler::fatalError(const SAXParseException& exception)
{
    error(exception);
}

} // namespace kavcheck
