// kavrun's messages on standard output. The system's texts are ISO-8859-1;
// a terminal whose locale speaks UTF-8 gets them converted. A file name in a
// message is shown as typed: its own bytes on a UTF-8 terminal, its
// ISO-8859-1 text on any other. The files kavrun writes are not affected.
#pragma once
#include <string>

namespace kavrun {

// Asks the user's locale (LC_CTYPE only, restored afterwards) whether the
// terminal expects UTF-8.
bool consoleExpectsUtf8();

class Console {
public:
    explicit Console(bool utf8) : utf8_(utf8) {}
    // Writes the text as it is, without adding a line end.
    void write(const std::string& latin1) const;
    // Writes before, the file name, after, without adding a line end.
    void writeNaming(const std::string& before, const std::string& fileName, const std::string& after) const;

private:
    std::string forTerminal(const std::string& latin1) const;

    bool utf8_;
};

} // namespace kavrun
