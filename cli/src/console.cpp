/*
 * Asks the user's locale once whether the terminal expects UTF-8, then sends every message through
 * one path: ISO-8859-1 text is converted only for a UTF-8 terminal, while a file name keeps its
 * own bytes there and becomes ISO-8859-1 text elsewhere; each write is flushed at once.
 */
#include "console.h"

#include "kavplat/latin1.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <langinfo.h>
#include <strings.h>

namespace kavrun {

bool consoleExpectsUtf8() {
    const char* current = std::setlocale(LC_CTYPE, nullptr);
    // The string setlocale returns may be overwritten by the next setlocale call, so it is copied
    // before the locale changes.
    std::string previous = current ? current : "C";
    bool utf8 = false;
    if (std::setlocale(LC_CTYPE, "")) {
        const char* codeset = nl_langinfo(CODESET);
        utf8 = codeset && (strcasecmp(codeset, "UTF-8") == 0 || strcasecmp(codeset, "UTF8") == 0);
    }
    // The check module's character tests must keep seeing the "C" locale.
    std::setlocale(LC_CTYPE, previous.c_str());
    return utf8;
}

namespace {

void writeOut(const std::string& bytes) {
    std::fwrite(bytes.data(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

} // namespace

std::string Console::forTerminal(const std::string& latin1) const {
    return utf8_ ? kavplat::latin1ToUtf8(latin1) : latin1;
}

void Console::write(const std::string& latin1) const { writeOut(forTerminal(latin1)); }

void Console::writeNaming(const std::string& before, const std::string& fileName, const std::string& after) const {
    writeOut(forTerminal(before) + (utf8_ ? fileName : kavplat::fileNameToLatin1(fileName)) + forTerminal(after));
}

} // namespace kavrun
