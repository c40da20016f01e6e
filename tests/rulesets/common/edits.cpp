/*
 * Builds Edit values and applies them to an XML data file: the text is parsed into a tree of
 * elements by a small reader, each edit changes the tree, and the tree is written back one element
 * per line with two blanks of indent per level. Whatever comes before the root element
 * (declarations, comments) and after its end tag is kept word for word as prolog and epilog. find
 * resolves a path step by step, name and index among siblings of the same name, and elementsOf
 * writes paths in the form find accepts.
 */
#include "edits.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <sstream>
#include <stdexcept>

namespace kavtest {

// Each factory only fills kind, path and argument; nothing is checked until applyEdits resolves
// the path. Remove and Duplicate carry an empty argument.
Edit set(const std::string& path, const std::string& text) { return {Edit::Kind::Set, path, text}; }
Edit removeElement(const std::string& path) { return {Edit::Kind::Remove, path, ""}; }
Edit duplicate(const std::string& path) { return {Edit::Kind::Duplicate, path, ""}; }
Edit moveAfter(const std::string& path, const std::string& target) { return {Edit::Kind::MoveAfter, path, target}; }
Edit moveBefore(const std::string& path, const std::string& target)
{
    return {Edit::Kind::MoveBefore, path, target};
}
Edit insertAfter(const std::string& path, const std::string& fragment)
{
    return {Edit::Kind::InsertAfter, path, fragment};
}
Edit insertBefore(const std::string& path, const std::string& fragment)
{
    return {Edit::Kind::InsertBefore, path, fragment};
}
Edit renameElement(const std::string& path, const std::string& name) { return {Edit::Kind::Rename, path, name}; }

// ---------------------------------------------------------------------------
// The data files as element trees. They hold elements and text only, one
// element per line, indented by two blanks a level; written back unchanged,
// a file gives its own bytes.

namespace {

// An element holds either text or children: a container keeps its text empty, and write prints
// only one of the two.
struct Element {
    std::string name;
    std::string text;  // raw, entities left as they are
    bool container = false;
    std::vector<Element> children;
};

// The reader keeps a reference to the text, so that string must outlive it; pos_ is the one cursor
// that elements, element and skipBlanksAndComments all move.
class Reader {
public:
    explicit Reader(const std::string& text) : text_(text) {}

    // The elements from the current position up to an end tag or the end.
    std::vector<Element> elements()
    {
        std::vector<Element> list;
        for (;;) {
            skipBlanksAndComments();
            // Stopping at "</" hands control back to the enclosing element(), which then expects
            // its own end tag at this position.
            if (pos_ >= text_.size() || text_.compare(pos_, 2, "</") == 0) {
                return list;
            }
            list.push_back(element());
        }
    }

    std::size_t position() const { return pos_; }
    void seek(std::size_t pos) { pos_ = pos; }

private:
    // Blanks and comments may alternate, so the loop repeats until neither is next; a comment with
    // no "-->" moves the cursor to the end of the text.
    void skipBlanksAndComments()
    {
        for (;;) {
            while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) {
                ++pos_;
            }
            if (text_.compare(pos_, 4, "<!--") != 0) {
                return;
            }
            pos_ = text_.find("-->", pos_);
            pos_ = pos_ == std::string::npos ? text_.size() : pos_ + 3;
        }
    }

    // Everything between '<' and '>' becomes the name; a trailing '/' marks a self-closing
    // element, which gets no text, no children and no end tag.
    Element element()
    {
        if (text_[pos_] != '<') {
            throw std::invalid_argument("XML: element expected at " + std::to_string(pos_));
        }
        const std::size_t close = text_.find('>', pos_);
        if (close == std::string::npos) {
            throw std::invalid_argument("XML: unterminated tag");
        }
        Element e;
        std::string tag = text_.substr(pos_ + 1, close - pos_ - 1);
        const bool selfClosing = !tag.empty() && tag.back() == '/';
        if (selfClosing) {
            tag.pop_back();
        }
        e.name = tag;
        pos_ = close + 1;
        if (selfClosing) {
            return e;
        }
        const std::size_t contentStart = pos_;
        skipBlanksAndComments();
        // The content counts as children only when its first non-blank item is a start tag;
        // otherwise it is read as text.
        if (text_.compare(pos_, 1, "<") == 0 && text_.compare(pos_, 2, "</") != 0) {
            e.container = true;
            e.children = elements();
        } else {
            // Rewinding keeps the raw text exactly, with leading blanks and any comment in it, up
            // to the first "</".
            pos_ = contentStart;
            const std::size_t end = text_.find("</", pos_);
            if (end == std::string::npos) {
                throw std::invalid_argument("XML: no end tag for " + e.name);
            }
            e.text = text_.substr(pos_, end - pos_);
            // Blank content that contains a line break is taken as an empty container, so it is
            // written back as an open tag, a line break, the indent and the end tag; "<a> </a>"
            // has no line break and keeps " " as text.
            e.container = e.text.find('\n') != std::string::npos &&
                          std::all_of(e.text.begin(), e.text.end(),
                                      [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
            if (e.container) {
                e.text.clear();
            }
            pos_ = end;
        }
        const std::string endTag = "</" + e.name + ">";
        if (text_.compare(pos_, endTag.size(), endTag) != 0) {
            throw std::invalid_argument("XML: expected " + endTag);
        }
        pos_ += endTag.size();
        return e;
    }

    const std::string& text_;
    std::size_t pos_ = 0;
};

// Every element ends with "\n"; a container's children come on the following lines, one level
// deeper, and its end tag sits at its own indent.
void write(std::string& out, const Element& e, int depth)
{
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    out += indent + "<" + e.name + ">";
    if (e.container) {
        out += "\n";
        for (const Element& child : e.children) {
            write(out, child, depth + 1);
        }
        out += indent;
    } else {
        out += e.text;
    }
    out += "</" + e.name + ">\n";
}

struct Document {
    std::string prolog;  // up to the root element
    Element root;
    std::string epilog;  // after it
};

// Tags that start with "<?" or "<!" (declaration, doctype, comment) are stepped over, so the root
// is the first real start tag, and everything before it becomes the prolog.
Document parse(const std::string& text)
{
    std::size_t start = 0;
    for (;;) {
        start = text.find('<', start);
        if (start == std::string::npos) {
            throw std::invalid_argument("XML: no root element");
        }
        if (start + 1 < text.size() && text[start + 1] != '?' && text[start + 1] != '!') {
            break;
        }
        ++start;
    }
    Document document;
    document.prolog = text.substr(0, start);
    Reader reader(text);
    reader.seek(start);
    std::vector<Element> roots = reader.elements();
    // The reader stops only at an end tag or at the end of the text; a second top-level element
    // after the root makes this list longer than one.
    if (roots.size() != 1) {
        throw std::invalid_argument("XML: one root element expected");
    }
    document.root = std::move(roots.front());
    // The last end tag with the root's name marks the epilog's start; for root "x", "</x>" is 1 +
    // 3 characters long.
    const std::size_t rootEnd = text.rfind("</" + document.root.name + ">");
    document.epilog = text.substr(rootEnd + document.root.name.size() + 3);
    return document;
}

std::vector<Element> parseFragment(const std::string& fragment)
{
    Reader reader(fragment);
    return reader.elements();
}

// Where a path leads: the list that holds the element, and its place.
struct Place {
    std::vector<Element>* siblings;
    std::size_t index;
    Element& element() const { return (*siblings)[index]; }
};

// The first step is looked up among the root's children, and each later step inside the element
// the previous step found. A step without brackets means index 0, so "abrz/rel[1]/rel_1" gives the
// first abrz, its second rel, and that rel's first rel_1. A missing element or an empty path
// throws.
Place find(Element& root, const std::string& path)
{
    std::vector<Element>* siblings = &root.children;
    std::size_t index = 0;
    std::stringstream steps(path);
    std::string step;
    bool first = true;
    while (std::getline(steps, step, '/')) {
        if (!first) {
            siblings = &(*siblings)[index].children;
        }
        first = false;
        std::string name = step;
        int wanted = 0;
        const std::size_t bracket = step.find('[');
        if (bracket != std::string::npos) {
            name = step.substr(0, bracket);
            wanted = std::atoi(step.c_str() + bracket + 1);
        }
        int seen = 0;
        bool found = false;
        for (std::size_t i = 0; i < siblings->size(); ++i) {
            // seen counts only siblings with the wanted name, so the index is a position among
            // those, not among all siblings.
            if ((*siblings)[i].name == name && seen++ == wanted) {
                index = i;
                found = true;
                break;
            }
        }
        if (!found) {
            throw std::invalid_argument("no element " + path);
        }
    }
    if (first) {
        throw std::invalid_argument("empty path");
    }
    return Place{siblings, index};
}

void apply(Document& document, const Edit& edit)
{
    Place place = find(document.root, edit.path);
    switch (edit.kind) {
    case Edit::Kind::Set:
        place.element().text = edit.argument;
        // Clearing children and container turns a container into a text element, which write then
        // prints on one line.
        place.element().children.clear();
        place.element().container = false;
        break;
    case Edit::Kind::Remove:
        place.siblings->erase(place.siblings->begin() + static_cast<long>(place.index));
        break;
    case Edit::Kind::Duplicate: {
        // The copy is taken before inserting, because the insert can reallocate the vector and
        // invalidate the reference to the element.
        Element copy = place.element();
        place.siblings->insert(place.siblings->begin() + static_cast<long>(place.index) + 1, copy);
        break;
    }
    case Edit::Kind::MoveAfter:
    case Edit::Kind::MoveBefore: {
        // The element is copied before the erase, and the target is looked up only after it,
        // because removing the element shifts the indices of the siblings that follow it. With two
        // rel elements, moveAfter("abrz/rel[0]", "abrz/rel[0]") puts the first one after the
        // former second.
        Element moved = place.element();
        place.siblings->erase(place.siblings->begin() + static_cast<long>(place.index));
        Place target = find(document.root, edit.argument);
        const long at = static_cast<long>(target.index) + (edit.kind == Edit::Kind::MoveAfter ? 1 : 0);
        target.siblings->insert(target.siblings->begin() + at, moved);
        break;
    }
    case Edit::Kind::InsertAfter:
    case Edit::Kind::InsertBefore: {
        // A fragment may hold several elements, which go in together in their own order; an empty
        // fragment inserts nothing.
        const std::vector<Element> inserted = parseFragment(edit.argument);
        const long at = static_cast<long>(place.index) + (edit.kind == Edit::Kind::InsertAfter ? 1 : 0);
        place.siblings->insert(place.siblings->begin() + at, inserted.begin(), inserted.end());
        break;
    }
    case Edit::Kind::Rename:
        // Renaming keeps the element's text and children.
        place.element().name = edit.argument;
        break;
    }
}

}  // namespace

// Each edit works on the tree that the edits before it left, so later paths must name elements as
// they stand after the earlier changes.
std::string applyEdits(const std::string& xml, const std::vector<Edit>& edits)
{
    Document document = parse(xml);
    for (const Edit& edit : edits) {
        apply(document, edit);
    }
    std::string out = document.prolog;
    write(out, document.root, 0);
    // write always ends the root with "\n"; dropping it lets the epilog supply whatever originally
    // followed the root's end tag.
    out.pop_back();  // the epilog holds what followed the root's end tag
    return out + document.epilog;
}

namespace {

// An index is added only where a name repeats among siblings: two rel give rel[0] and rel[1], a
// lone unb gives just unb. find reads the bare name as index 0, so both forms resolve.
void collectPaths(const std::vector<Element>& elements, const std::string& prefix, std::vector<ElementPath>& paths)
{
    std::map<std::string, int> total, seen;
    for (const Element& e : elements) {
        ++total[e.name];
    }
    for (const Element& e : elements) {
        const int index = seen[e.name]++;
        const std::string path =
            prefix + e.name + (total[e.name] > 1 ? "[" + std::to_string(index) + "]" : std::string());
        paths.push_back({path, e.container});
        collectPaths(e.children, path + "/", paths);
    }
}

}  // namespace

std::vector<ElementPath> elementsOf(const std::string& xml)
{
    std::vector<ElementPath> paths;
    // The root itself is left out, so each path starts with one of the root's children, as find
    // expects.
    collectPaths(parse(xml).root.children, "", paths);
    return paths;
}


}  // namespace kavtest
