// Line breaking for the dialog's message boxes, free of any toolkit: a box
// is as wide as its longest line, and a path of a thousand characters would
// make it wider than the screen.
#pragma once
#include <functional>
#include <string>

namespace kavsetup {

// The UTF-8 text broken into lines ("\n") that are each at most maxWidth
// wide as width() measures them: at blanks where words fit, and a word
// wider than a line (a long path) after one of its "/" or "\", or between
// two characters where no separator is close enough. Line breaks already in
// the text stay; a character wider than a line stands alone.
std::string wrapText(const std::string& text, double maxWidth,
                     const std::function<double(const std::string&)>& width);

} // namespace kavsetup
