// kavrun's messages on standard output. The system's texts are ISO-8859-1;
// a terminal whose locale speaks UTF-8 gets them converted, so that umlauts
// in paths stay readable. The files kavrun writes are not affected.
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

private:
    bool utf8_;
};

} // namespace kavrun
