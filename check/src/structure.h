// The structure description of a rule set (a DTD subset: one DOCTYPE and
// ELEMENT declarations with sequences of names and the marks ?, * and +) and
// the checks that the XML handler runs against it.
#pragma once
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kavcheck {

constexpr size_t kMaxNameLength = 255;
constexpr size_t kMaxMessageLength = 4095;

enum Occurrence { OPTIONAL = 0, ANY_NUMBER = 1, EXACTLY_ONCE = 2, AT_LEAST_ONCE = 3 };

struct StructureElement {
    std::string name;
    int occurrence = EXACTLY_ONCE;
    // The content list in declaration order; empty for a text element.
    std::vector<StructureElement*> children;
    // No name twice in the content list: a name found at a position is
    // found nowhere else.
    bool uniqueChildNames = true;

    bool isTextElement() const { return children.empty(); }
    bool isMandatory() const { return occurrence == EXACTLY_ONCE || occurrence == AT_LEAST_ONCE; }
    bool mayRepeat() const { return occurrence == ANY_NUMBER || occurrence == AT_LEAST_ONCE; }
};

class StructureDescription {
public:
    // Parses the text; a text without DOCTYPE (or nullptr) gives no root.
    explicit StructureDescription(const char* text);
    StructureDescription(const StructureDescription&) = delete;
    StructureDescription& operator=(const StructureDescription&) = delete;

    const StructureElement* getRoot() const { return root; }
    // One line per element, depth first, three blanks per level, with the
    // occurrence mark.
    std::vector<std::string> dump() const;

private:
    StructureElement* root = nullptr;
    std::vector<std::unique_ptr<StructureElement>> elements;
};

// Each check returns true when it passes; on failure it writes the German
// message into message.
bool checkRootElement(const StructureElement* root, const std::string& name, std::string& message);
bool checkAllowedChild(const StructureElement& parent, const std::string& name, std::string& message);
// The checks that run for every element: a null message asks for the
// verdict alone, with nothing worded (no one reads the errors past a full
// report).
bool checkOccurrence(const StructureElement& element, std::string* message);
bool checkOrderAsFirst(const StructureElement& parent, const std::string& name, std::string* message);
bool checkOrderAfter(const StructureElement& previous, const StructureElement& parent,
                     const std::string& name, std::string* message);
bool checkLastElement(const StructureElement& last, const StructureElement& parent, std::string* message);
bool checkRequiredChildren(const StructureElement& parent, std::string* message);

// The first child of parent with that name, or nullptr.
const StructureElement* findChild(const StructureElement& parent, const std::string& name);
// Its position among parent's children, or -1. guess is where the name is
// likely to stand (the position after the previous child's, say); it is
// tried first.
int findChildPosition(const StructureElement& parent, const std::string& name, int guess = -1);
// The same answer as a == b. Sibling names mostly have one length and differ
// only in their last characters (rel_1 ... rel_8), so comparing the last
// character first spares the library compare for nearly every miss of the
// child searches, which run once or more per element of the file.
inline bool sameName(const std::string& a, const std::string& b)
{
    const std::size_t size = a.size();
    return size == b.size() &&
           (size == 0 || (a[size - 1] == b[size - 1] && std::memcmp(a.data(), b.data(), size - 1) == 0));
}
// True when the child at position `current` may follow the one at position
// `previous` (both from findChildPosition): previous stands before it and
// nothing mandatory between them. False leaves the verdict to
// checkOrderAfter, which also words the message.
bool followsDirectly(const StructureElement& parent, int previous, int current);

} // namespace kavcheck
