/*
 * Checks a finished KavrelReport against rules that hold for any input: the error count and return
 * code agree, a whole-file report carries a check key, errors are numbered in insertion order, and
 * the XML error file and text report built from it hold no forbidden characters. Any broken rule
 * prints its name and aborts.
 */
#include "invariants.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "control_characters.h"
#include "error_files.h"
#include "kavcheck/kavcheck.h"

namespace kavfuzz {

namespace {

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "invariant violated: %s\n", what);
    std::abort();
}

} // namespace

void checkReport(const KavrelReport& report, bool wholeFile)
{
    const int count = report.getNumOfErrors();
    if (count < 0 || count > KavrelReport::MAX_ERRORS)
        fail("error count outside 0..MAX_ERRORS");
    const int code = report.getReturnCode();
    if (code != -1 && code != 0 && code != 1 && code != 2)
        fail("return code outside -1, 0, 1, 2");
    // Return code 0 and an empty error list go together: code 0 with errors, or another code with
    // none, fails.
    if ((code == 0) != (count == 0))
        fail("return code 0 exactly without errors");
    const char* key = report.getCheckKey();
    if (wholeFile) {
        if (key == nullptr || (std::strcmp(key, "1") != 0 && std::strlen(key) != 30))
            fail("check key neither \"1\" nor 30 characters");
        // A 30-character key is allowed only when no level-1 or level-2 error was counted.
        if (std::strlen(key) == 30 && (report.getNumOfErrors(1) > 0 || report.getNumOfErrors(2) > 0))
            fail("check key despite level-1 or level-2 errors");
    }
    for (int i = 0; i < count; ++i) {
        const KavrelError* error = report.getError(i);
        if (error == nullptr || error->getNumber() != i)
            fail("error numbers not in insertion order");
    }

    std::string xml;
    kavrun::writeErrorXml(xml, report);
    if (kavtest::firstNonXmlCharacter(xml) != std::string::npos)
        fail("error file holds a character XML 1.0 cannot carry");
    std::string text;
    // A zeroed time is passed so every run formats the report from the same moment.
    std::tm at{};
    kavrun::writeTextReport(text, report, at);
    if (kavtest::firstReportControl(text) != std::string::npos)
        fail("text report holds a control character");
}

} // namespace kavfuzz
