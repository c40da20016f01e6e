// Edits of a data file, written as the changes of an element tree: the
// one-fault files of the rule-set tests and the seeds of the fuzz targets
// are edits of a rule set's clean example.
//
// A path names elements below the file's root element by name and, where
// there are several, by 0-based index: "abrz/rel[1]/rel_1", "unb/unb_5".
#pragma once

#include <string>
#include <vector>

namespace kavtest {

// One change of the clean example.
struct Edit {
    enum class Kind { Set, Remove, Duplicate, MoveAfter, MoveBefore, InsertAfter, InsertBefore, Rename };
    Kind kind;
    std::string path;
    std::string argument;  // text, target path, XML fragment or new name
};

// The element's text (an element with children loses them).
Edit set(const std::string& path, const std::string& text);
Edit removeElement(const std::string& path);
// A copy of the element right after it.
Edit duplicate(const std::string& path);
// The element taken out and put after (before) the target, which is found
// once the element is out.
Edit moveAfter(const std::string& path, const std::string& target);
Edit moveBefore(const std::string& path, const std::string& target);
// Elements written as XML ("<tab><tab_1>Text</tab_1></tab>") put after
// (before) the element.
Edit insertAfter(const std::string& path, const std::string& fragment);
Edit insertBefore(const std::string& path, const std::string& fragment);
Edit renameElement(const std::string& path, const std::string& name);

// The text of a data file with the edits applied in order; throws
// std::invalid_argument naming the edit whose path finds no element.
std::string applyEdits(const std::string& xml, const std::vector<Edit>& edits);

// Every element below the root element, in file order, by the path an edit
// names it with ("abrz/rel[1]/rel_1", "unb/unb_5"); container: it has
// children.
struct ElementPath {
    std::string path;
    bool container;
};
std::vector<ElementPath> elementsOf(const std::string& xml);

}  // namespace kavtest
