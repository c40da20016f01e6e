/*
 * Reads a DTD-like text into a graph of StructureElement nodes and answers the order and
 * occurrence questions asked of an element's children, wording a German message for each failed
 * check. DescriptionParser makes one pass over the text and creates the nodes in the
 * StructureDescription's vector, which owns them. Content lists hold pointers into that vector, so
 * a name met again, in another list or in its own declaration, reuses the node already made for
 * it. The constructor then marks each node whose list names one child twice, and findChildPosition
 * uses that mark to decide whether a guessed position can be trusted. The checks compare positions
 * within a parent's children and treat EXACTLY_ONCE and AT_LEAST_ONCE children as mandatory.
 */
#include "structure.h"

#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "pl/util.h"

namespace kavcheck {

namespace {

// Scans the text with cursor k up to length n. The table maps each name's hash code to its node,
// so a name seen again reuses that node whether it was declared before or after.
class DescriptionParser {
public:
    DescriptionParser(const char* text, std::vector<std::unique_ptr<StructureElement>>& elements)
        : text(text), n(static_cast<long>(std::strlen(text))), elements(elements)
    {
    }

    StructureElement* parseStructureDescription();

private:
    // The length check keeps memcmp inside the text when the word would run past its end.
    bool at(const char* word) const
    {
        size_t length = std::strlen(word);
        return k + static_cast<long>(length) <= n && std::memcmp(text + k, word, length) == 0;
    }
    void skipBlanks()
    {
        while (k < n && text[k] == ' ')
            ++k;
    }
    // Reads from k up to the first terminator or the end, and leaves k on that terminator.
    // Example: at "rel_1?, x" with terminators " ),?*+" it returns "rel_1" and leaves k on '?'.
    std::string readName(const char* terminators)
    {
        long start = k;
        while (k < n && std::strchr(terminators, text[k]) == nullptr)
            ++k;
        // Longer names are cut; the declaration is still read to its end.
        size_t length = static_cast<size_t>(k - start);
        return std::string(text + start, length < kMaxNameLength ? length : kMaxNameLength);
    }
    StructureElement* createElement(const std::string& name)
    {
        // The node lives behind a unique_ptr, so its address stays valid as the vector grows. A
        // later create for the same hash overwrites the table entry.
        elements.push_back(std::make_unique<StructureElement>());
        StructureElement* element = elements.back().get();
        element->name = name;
        table[pl::Util::getHashCode(const_cast<char*>(name.c_str()))] = element;
        return element;
    }
    StructureElement* elementNamed(const std::string& name)
    {
        auto found = table.find(pl::Util::getHashCode(const_cast<char*>(name.c_str())));
        return found != table.end() ? found->second : createElement(name);
    }
    bool readContentList(StructureElement* element);

    const char* text;
    long n;
    long k = 0;
    std::vector<std::unique_ptr<StructureElement>>& elements;
    std::unordered_map<int32_t, StructureElement*> table;
};

StructureElement* DescriptionParser::parseStructureDescription()
{
    StructureElement* root = nullptr;
    while (k < n) {
        if (text[k] != '<' || k >= n - 1 || text[k + 1] != '!') {
            ++k;
            continue;
        }
        // After "<!", seven or more characters must remain to hold DOCTYPE or ELEMENT; with fewer,
        // stepping on lets the loop end.
        k += 2;
        if (k >= n - 6) {
            ++k;
            continue;
        }
        if (at("DOCTYPE")) {
            k += 7;
            skipBlanks();
            // Always a fresh node, named up to a blank or "["; a later DOCTYPE replaces root.
            root = createElement(readName(" ["));
        } else if (at("ELEMENT")) {
            k += 7;
            skipBlanks();
            StructureElement* element = elementNamed(readName(" ("));
            if (k >= n)
                break;
            skipBlanks();
            if (k >= n)
                break;
            // A content model without "(", such as EMPTY, leaves the node without children, so it
            // counts as a text element. The scan resumes at this character.
            if (text[k] != '(')
                continue;
            ++k;
            // A list cut off by the end of the text ends the parse; the root found so far is still
            // returned.
            if (!readContentList(element))
                break;
        } else {
            ++k;
        }
    }
    return root;
}

// Reads items up to the closing ")", which is left for the main scan.
// Returns false when the text ended inside the list.
bool DescriptionParser::readContentList(StructureElement* element)
{
    while (k < n) {
        if (text[k] == ')')
            return true;
        skipBlanks();
        // #PCDATA adds no child, so a list holding only it leaves a text element.
        if (at("#PCDATA")) {
            k += 7;
        } else {
            std::string name = readName(" ),?*+");
            // An empty name comes from a position holding only a terminator, e.g. ")" after a
            // comma; it adds no child.
            StructureElement* item = name.empty() ? nullptr : elementNamed(name);
            if (k < n && (text[k] == '?' || text[k] == '*' || text[k] == '+')) {
                // The mark goes on the shared node, so a name marked in several lists keeps the
                // mark read last. An unmarked name keeps its earlier mark or the EXACTLY_ONCE
                // default.
                if (item != nullptr)
                    item->occurrence = text[k] == '?' ? OPTIONAL : text[k] == '*' ? ANY_NUMBER : AT_LEAST_ONCE;
                ++k;
            }
            if (item != nullptr)
                element->children.push_back(item);
        }
        if (k >= n)
            return false;
        skipBlanks();
        if (k >= n)
            return false;
        // Only a comma is consumed as a separator; any other character starts the next name on the
        // next round.
        if (text[k] == ',')
            ++k;
    }
    return false;
}

void dumpElement(const StructureElement& element, int depth, std::vector<std::string>& lines)
{
    // Indexed by the Occurrence values 0 to 3; EXACTLY_ONCE prints no mark.
    static const char* const marks[] = {"?", "*", "", "+"};
    // Example: a child of the root (depth 1) marked AT_LEAST_ONCE prints as three blanks, its name
    // and "+".
    std::string line(static_cast<size_t>(depth) * 3, ' ');
    line += element.name;
    if (element.occurrence >= 0 && element.occurrence <= 3)
        line += marks[element.occurrence];
    lines.push_back(line);
    for (const StructureElement* child : element.children)
        dumpElement(*child, depth + 1, lines);
}

// The first position whose child has that name; for a name listed twice, the later positions are
// never returned.
int positionOfName(const StructureElement& parent, const std::string& name)
{
    for (size_t i = 0; i < parent.children.size(); ++i)
        if (sameName(parent.children[i]->name, name))
            return static_cast<int>(i);
    return -1;
}

// Compares node addresses, not names.
int positionOfElement(const StructureElement& parent, const StructureElement* element)
{
    for (size_t i = 0; i < parent.children.size(); ++i)
        if (parent.children[i] == element)
            return static_cast<int>(i);
    return -1;
}

void appendName(std::string& list, const std::string& name)
{
    if (!list.empty())
        list += ", ";
    list += name;
}

// Cuts a message longer than kMaxMessageLength characters down to that length.
void finish(std::string& message)
{
    if (message.size() > kMaxMessageLength)
        message.resize(kMaxMessageLength);
}

} // namespace

// A nullptr text leaves root null and elements empty, so dump gives no lines and checkRootElement
// fails.
StructureDescription::StructureDescription(const char* text)
{
    if (text != nullptr)
        root = DescriptionParser(text, elements).parseStructureDescription();
    for (const std::unique_ptr<StructureElement>& element : elements) {
        // Inserting a node already in the set returns false, and the && keeps the flag false from
        // then on. Example: (a, b, a) gives false; (a, b) stays true.
        std::unordered_set<const StructureElement*> seen;
        for (const StructureElement* child : element->children)
            element->uniqueChildNames = element->uniqueChildNames && seen.insert(child).second;
    }
}

std::vector<std::string> StructureDescription::dump() const
{
    std::vector<std::string> lines;
    if (root != nullptr)
        dumpElement(*root, 0, lines);
    return lines;
}

int findChildPosition(const StructureElement& parent, const std::string& name, int guess)
{
    // The guess is used only when names are unique, because with duplicates a match at the guess
    // may not be the first position. Example: for children (a, b, a) and guess 2 for "a", the
    // guess would give 2, but the scan gives 0.
    if (parent.uniqueChildNames && guess >= 0 && static_cast<size_t>(guess) < parent.children.size() &&
        sameName(parent.children[static_cast<size_t>(guess)]->name, name))
        return guess;
    return positionOfName(parent, name);
}

bool followsDirectly(const StructureElement& parent, int previous, int current)
{
    // Rejects previous = -1 (not found), a previous not before current, and a current beyond the
    // list.
    if (previous < 0 || previous >= current || static_cast<size_t>(current) > parent.children.size())
        return false;
    // Example: for children (a, b?, c), previous 0 and current 2 give true because b is optional;
    // were b mandatory, the result would be false.
    for (int i = previous + 1; i < current; ++i)
        if (parent.children[static_cast<size_t>(i)]->isMandatory())
            return false;
    return true;
}

const StructureElement* findChild(const StructureElement& parent, const std::string& name)
{
    int position = positionOfName(parent, name);
    // A position of -1 becomes nullptr.
    return position < 0 ? nullptr : parent.children[static_cast<size_t>(position)];
}

bool checkRootElement(const StructureElement* root, const std::string& name, std::string& message)
{
    // A description without DOCTYPE gives no root, and that is reported as a missing or faulty
    // DTD.
    if (root == nullptr) {
        message = "Das Dokument konnte nicht gepr\374ft werden, da keine oder eine fehlerhafte DTD angegeben wurde.";
        return false;
    }
    // Exact byte comparison of the two names.
    if (root->name == name)
        return true;
    message = "Das Wurzelelement " + name + " in der Datei passt nicht zu dem Wurzelelement " + root->name +
              " in der DTD.";
    finish(message);
    return false;
}

bool checkAllowedChild(const StructureElement& parent, const std::string& name, std::string& message)
{
    // Any position in the parent's list allows the name, wherever it stands.
    if (positionOfName(parent, name) >= 0)
        return true;
    message = name + " ist nicht als Element f\374r " + parent.name + " erlaubt.";
    finish(message);
    return false;
}

bool checkOccurrence(const StructureElement& element, std::string* message)
{
    // Only children marked * or + may occur again. The others fail, and the message names their
    // limit.
    if (element.occurrence != EXACTLY_ONCE && element.occurrence != OPTIONAL)
        return true;
    if (message != nullptr) {
        *message = element.name + (element.occurrence == EXACTLY_ONCE ? " muss genau ein Mal vorkommen."
                                                                       : " darf h\366chstens ein Mal vorkommen.");
        finish(*message);
    }
    return false;
}

bool checkOrderAsFirst(const StructureElement& parent, const std::string& name, std::string* message)
{
    int a = positionOfName(parent, name);
    // A name that is first in the list, or not in it (-1), passes.
    if (a <= 0)
        return true;
    std::string list;
    bool mandatoryMet = false;
    // Each mandatory child restarts the list with its name, and optional children after it are
    // appended. Example: for (a, b?, c, d?, e) and name e, the message lists "c, d".
    for (int i = 0; i < a; ++i) {
        const StructureElement* element = parent.children[static_cast<size_t>(i)];
        if (element->isMandatory()) {
            if (message != nullptr)
                list = element->name;
            mandatoryMet = true;
        } else if (mandatoryMet && message != nullptr) {
            appendName(list, element->name);
        }
    }
    if (!mandatoryMet)
        return true;
    if (message != nullptr) {
        *message = name + " darf nur nach " + list + " stehen.";
        finish(*message);
    }
    return false;
}

bool checkOrderAfter(const StructureElement& previous, const StructureElement& parent,
                     const std::string& name, std::string* message)
{
    int a = positionOfName(parent, name);
    if (a < 0)
        return true;
    // The first child of the list can follow no other child.
    if (a == 0) {
        if (message != nullptr) {
            *message = name + " darf nur als erstes Element stehen.";
            finish(*message);
        }
        return false;
    }
    // Position of the child read just before. It is -1 when that child is not in this list, so the
    // walk below never meets it.
    int v = positionOfElement(parent, &previous);
    std::string list;
    bool mandatoryMet = false;
    // Walks back from the name's position toward the start, listing each child passed. It stops at
    // the previous child (pass) or at a mandatory child (fail). Example: for (a, b?, c) with
    // previous a and name c, it passes at i = 0. With a previous child outside the list, it stops
    // at the mandatory a, listing "b, a".
    for (int i = a; i >= 0; --i) {
        const StructureElement* element = parent.children[static_cast<size_t>(i)];
        if (i == a) {
            if (element->mayRepeat() && message != nullptr)
                list = element->name;
            continue;
        }
        if (i == v)
            return true;
        if (message != nullptr)
            appendName(list, element->name);
        if (element->isMandatory()) {
            mandatoryMet = true;
            break;
        }
    }
    // Without a mandatory child met, the walk reached position 0, so the name may also stand
    // first.
    if (message != nullptr) {
        *message = name + " darf nur " + (mandatoryMet ? "" : "als erstes Element oder ") + "nach " + list + " stehen.";
        finish(*message);
    }
    return false;
}

bool checkLastElement(const StructureElement& last, const StructureElement& parent, std::string* message)
{
    // A last child not in this list gives -1, and the scan then starts at position 0.
    int c = positionOfElement(parent, &last);
    std::string list;
    int listed = 0;
    bool mandatoryMet = false;
    // The last mandatory child after last restarts the list, and optional ones after it are
    // appended; listed picks the plural wording. Example: for (a, b, c?) and last a, the result is
    // "eines der Elemente b, c".
    for (size_t i = static_cast<size_t>(c + 1); i < parent.children.size(); ++i) {
        const StructureElement* element = parent.children[i];
        if (element->isMandatory()) {
            if (message != nullptr)
                list = element->name;
            listed = 1;
            mandatoryMet = true;
        } else if (mandatoryMet) {
            if (message != nullptr)
                appendName(list, element->name);
            ++listed;
        }
    }
    if (!mandatoryMet)
        return true;
    if (message != nullptr) {
        *message = parent.name + " muss " + (listed > 1 ? "eines der Elemente " : "") + list +
                   " als letztes Element haben. " + last.name + " ist nicht als letztes Element f\374r " +
                   parent.name + " erlaubt.";
        finish(*message);
    }
    return false;
}

// Fails when any child of the list is mandatory, and names all of them. A list with only optional
// children, or none, passes.
bool checkRequiredChildren(const StructureElement& parent, std::string* message)
{
    std::string list;
    int listed = 0;
    for (const StructureElement* element : parent.children) {
        if (element->isMandatory()) {
            if (message != nullptr)
                appendName(list, element->name);
            ++listed;
        }
    }
    if (listed == 0)
        return true;
    if (message != nullptr) {
        *message = parent.name + " muss " + (listed > 1 ? "die Elemente " : "das Element ") + list + " beinhalten.";
        finish(*message);
    }
    return false;
}

} // namespace kavcheck
