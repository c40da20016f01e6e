/*
 * Turns each problem of a rule run into one report error. scanMessage finds the first '#', the
 * first blank and the marks in the problem's short description. noteProblem takes the code, text
 * and level from that layout, or from fixed wording for missing, type, length and value-space
 * problems. The report's prior-version flag picks the older codes and reads the level from the
 * message. Once the report is full, only the level is kept.
 */
#include "problems.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "kavcheck/kavcheck.h"
#include "pl/context.h"
#include "pl/descriptor.h"
#include "pl/problem.h"

namespace kavcheck {

namespace {

// Report texts are cut to this many characters before they are stored.
const size_t kMaxText = 4095;

// Where the code ends and the text begins in a message such as
// "ALL50#2#K Das Segment ...", and the marks seen on the way.
struct MessageLayout {
    long hash = -1;   // first "#"
    long blank = -1;  // first blank
    // Set by a later '#' followed by 'K', other than "#KFZ", if the scan sees it before it stops.
    bool critical = false;
    // Set by a later "#KFZ"; it selects the country-code wording for value-space problems.
    bool countryCode = false;

    bool complete() const { return hash >= 0 && blank >= 0; }
};

// Stops as soon as both the first '#' and the first blank are found, so any mark after both is
// never seen. In "ALL50#2#K Das", the '#' at 5 is the hash, "#K" at 7 sets critical, and the blank
// at 9 ends the scan. A null message gives the empty layout.
MessageLayout scanMessage(const char* message)
{
    MessageLayout layout;
    if (message == nullptr)
        return layout;
    for (long i = 0; message[i] != '\0' && !layout.complete(); ++i) {
        if (message[i] == '#') {
            if (layout.hash < 0)
                layout.hash = i;
            else if (std::strncmp(message + i + 1, "KFZ", 3) == 0)
                layout.countryCode = true;
            else if (message[i + 1] == 'K')
                layout.critical = true;
        } else if (message[i] == ' ' && layout.blank < 0) {
            layout.blank = i;
        }
    }
    return layout;
}

// Messages of the prior format carry their level after the code.
int priorVersionLevel(const char* message, const MessageLayout& layout)
{
    // The level is -1 unless a blank follows the '#' within 15 characters.
    if (!layout.complete() || layout.blank <= layout.hash || layout.blank - layout.hash >= 16)
        return -1;
    std::string digits;
    // Digits run from after the '#' to the blank or to a second '#'. "ALL50#2#K Das" gives "2", so
    // level 2; with no digits, atoi returns 0.
    for (long i = layout.hash + 1; i < layout.blank && message[i] != '#'; ++i)
        digits += message[i];
    return std::atoi(digits.c_str());
}

std::string codeFromMessage(const char* message, const MessageLayout& layout)
{
    // Called only with a complete layout, so hash is not negative; the code is everything before
    // the first '#'.
    std::string code(message, static_cast<size_t>(layout.hash));
    size_t underscore = code.find('_');
    // "UNH_2" and "ABS_10" are codes of their own; "ALL50_kto" names rule ALL50.
    if (underscore != std::string::npos && underscore != 3)
        code.resize(underscore);
    return code;
}

std::string typeWord(pl::FieldType type)
{
    switch (type) {
    case pl::FT_TEXT: return "Zeichenkette";
    case pl::FT_INTEGER: return "Ganzzahl";
    case pl::FT_DECIMAL: return "Kommazahl";
    case pl::FT_DATE: return "Datum";
    case pl::FT_CODE: return "Kategorie";
    // Any other field type gives an empty word.
    default: return "";
    }
}

bool isDigit(char ch) { return ch >= '0' && ch <= '9'; }

// A decimal field's range is written with German number texts: 0.5,1.5
// reads 0,5;1,5.
std::string decimalValueSpace(const std::string& space)
{
    std::string out = space;
    for (size_t i = 0; i < space.size(); ++i) {
        // Each character is tested on the unchanged input. A '.' becomes ',' only between two
        // digits, so a '.' at either end stays.
        if (space[i] == ',')
            out[i] = ';';
        else if (space[i] == '.' && i > 0 && i + 1 < space.size() && isDigit(space[i - 1]) && isDigit(space[i + 1]))
            out[i] = ',';
    }
    return out;
}

} // namespace

bool isReportFull(const KavrelReport& report)
{
    return report.getNumOfErrors() >= KavrelReport::MAX_ERRORS;
}

void noteProblem(KavrelReport* report, pl::PlausiProblem* problem)
{
    const char* message = problem->getShortDescription();
    MessageLayout layout = scanMessage(message);
    bool prior = report->isPriorVersion();

    // The level is -1 without a message; otherwise it is 2, or for the prior format the number
    // read after the code.
    int level = -1;
    if (message != nullptr)
        level = prior ? priorVersionLevel(message, layout) : 2;

    // The error is numbered with the count of errors before it. A full report still receives it,
    // with only its level, so it counts toward the return code.
    KavrelError* error = new KavrelError(report->getNumOfErrors());
    if (isReportFull(*report)) {
        error->setLevel(level);
        report->noteError(error);
        return;
    }
    error->setId(problem->getId());

    pl::FieldDescriptor* field = problem->getReferenceField();
    // Without a reference field, the first accessed field names the error.
    if (field == nullptr && problem->getNumOfAccessedFields() > 0)
        field = problem->getAccessedField(0);
    if (field != nullptr && field->getTypeDescriptor() != nullptr) {
        error->setFieldName(field->getTypeDescriptor()->getFieldNameTopic());
        error->setFieldDisplayName(field->getTypeDescriptor()->getFieldNameDisplay());
    }
    error->setReferenceStructure(problem->getReferenceTopic());
    error->setWeight(problem->getWeight());

    bool hasCode = true;
    bool hasText = true;
    std::string code;
    std::string text;
    switch (problem->getInfoType()) {
    case pl::PIT_MISSING:
        code = "ALL01";
        text = "Das Datenfeld muss gef\374llt sein.";
        break;
    case pl::PIT_TYPE:
        code = prior ? "ALL15" : "ALL03";
        // With a field mask, the text is the message after its first blank, or the whole message
        // if it lacks a '#' or a blank.
        if (problem->getFieldMask() != nullptr && message != nullptr)
            text = layout.complete() ? message + layout.blank + 1 : message;
        else
            text = "Feldinhalt muss " + typeWord(problem->getFieldType()) + " sein!";
        break;
    case pl::PIT_LENGTH:
        code = prior ? "ALL17" : "ALL16";
        text = "Das Feld enth\344lt mehr als die zul\344ssigen " + std::to_string(problem->getFieldLength()) +
               " Zeichen.";
        break;
    case pl::PIT_VALUE_SPACE:
        if (layout.countryCode) {
            code = prior ? "ALL27" : "ALL15";
            text = "Ung\374ltiges L\344nderkennzeichen.";
        } else {
            code = prior ? "ALL07" : "ALL15";
            std::string space = problem->getFieldValueSpace() != nullptr ? problem->getFieldValueSpace() : "";
            if (problem->getFieldType() == pl::FT_DECIMAL)
                space = decimalValueSpace(space);
            text = "Der Wert liegt nicht im Wertebereich " + space + ".";
        }
        break;
    default:
        // Without a message, both code and text are passed as null. A message lacking a '#' or a
        // blank becomes the text, with no code.
        if (message == nullptr) {
            hasCode = false;
            hasText = false;
        } else if (!layout.complete()) {
            hasCode = false;
            text = message;
        } else {
            code = codeFromMessage(message, layout);
            text = message + layout.blank + 1;
        }
        break;
    }
    if (text.size() > kMaxText)
        text.resize(kMaxText);

    error->setLevel(level);
    error->setCode(hasCode ? code.c_str() : nullptr);
    error->setTextShort(hasText ? text.c_str() : nullptr);
    // The critical mark applies to every problem kind, including those with fixed wording.
    if (layout.critical)
        error->setCritical(true);
    report->noteError(error);
}

void noteProblems(KavrelReport* report, pl::PlausiContext* context)
{
    for (pl::Long i = 0; i < context->getNumOfProblems(); ++i)
        noteProblem(report, context->getProblem(i));
}

} // namespace kavcheck
