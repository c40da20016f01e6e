// The end-to-end harness of every rule set: a one-fault data file is an edit
// of the rule set's clean example (examples/<type>-beispiel.xml), written as
// one line of a table, and its check is compared with the exact report
// errors in their order, through performPlausi or through kavrun.
//
//   const kavtest::FileCase kCases[] = {
//       {"vin_4 not in its list", {kavtest::set("abrz/vin/vin_4", "q")}, 2,
//        {kavtest::fieldError("abrz[0].vin[0].vin_4#vin_4", "vin_4", "Geschlecht des Versicherten", "ALL15",
//                             "Der Wert liegt nicht im Wertebereich m, w, d, x.")}},
//   };
//   TEST(AbrzFiles, Faults) { kavtest::expectCases("ABRZ", kCases); }
//
// The edits and their paths are in edits.h; rule runs on a data record are in
// record.h.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "edits.h"
#include "process.h"
#include "read_file.h"
#include "temp_dir.h"
#include "xmllint.h"

class KavrelReport;

namespace kavtest {

// One report error as the tests compare it.
struct ReportedError {
    std::string id;
    std::string field;
    std::string displayName;
    int weight;
    int level;
    std::string code;
    std::string text;
    bool operator==(const ReportedError& other) const;
};
std::ostream& operator<<(std::ostream& out, const ReportedError& error);
using Errors = std::vector<ReportedError>;

// A structure error of the report.
ReportedError xmlError(const std::string& text);
// Errors as the report words a rule set's own problems: a field check's
// (weight 9), a rule check's (its weight), and a field check's length test.
ReportedError fieldError(const std::string& id, const std::string& field, const std::string& display,
                         const std::string& code, const std::string& text);
ReportedError ruleError(const std::string& id, const std::string& field, const std::string& display,
                        const std::string& code, const std::string& text, int weight = 1);
ReportedError tooLongError(const std::string& id, const std::string& field, const std::string& display,
                           int length);

// Texts of the field checks that every rule set words alike.
inline const char* const kMissingText = "Das Datenfeld muss gefüllt sein.";
inline const char* const kDateText = "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ sein.";
inline const char* const kDateType1Text =
    "Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ oder 00.MM.JJJJ oder 00.00.JJJJ sein.";
inline const char* const kWholeNumberText = "Feldinhalt muss Ganzzahl sein!";
inline const char* const kCountryText = "Ungültiges Länderkennzeichen.";

// The clean example of a message type ("ABRZ" -> examples/abrz-beispiel.xml).
std::string examplePath(const std::string& messageType);
std::string sourcePath(const std::string& relative);

struct FileResult {
    int returnCode;
    std::string checkKey;
    Errors errors;
};
// The errors, return code and check key of a report.
FileResult resultOf(const KavrelReport& report);
// Checks a data file through performPlausi.
FileResult checkFile(const std::string& path);
// Checks a data file through kavrun (normal mode); the errors are read from
// the error log, whose short text is the report's text behind the field
// prefix.
FileResult checkFileWithKavrun(const std::string& path);
// A single-field check through performFieldCheck: the field as a path
// ("/kneb_file/kneb/uuk/uuk_8") and its value.
FileResult checkField(const std::string& messageType, const std::string& field, const std::string& value);

enum class Route { PerformPlausi, Kavrun };

struct FileCase {
    const char* name;
    std::vector<Edit> edits;
    int returnCode;
    Errors errors;
};

// Writes the edited example of `messageType` for each case and expects the
// case's return code, errors in their order, and the check key (30
// characters for a clean file, else "1").
void expectCases(const std::string& messageType, const std::vector<FileCase>& cases,
                 Route route = Route::PerformPlausi);
template <std::size_t N>
void expectCases(const std::string& messageType, const FileCase (&cases)[N],
                 Route route = Route::PerformPlausi)
{
    expectCases(messageType, std::vector<FileCase>(cases, cases + N), route);
}
// The clean example: return code 0, no error, a key of 30 characters.
void expectCleanExample(const std::string& messageType, Route route = Route::PerformPlausi);

// The cases of several tables in one list.
std::vector<FileCase> casesOf(std::initializer_list<std::vector<FileCase>> tables);
template <std::size_t N>
std::vector<FileCase> casesOf(const FileCase (&cases)[N])
{
    return std::vector<FileCase>(cases, cases + N);
}

// xmllint against the message type's structure description (as a DTD) and
// the structure check agree on the clean example and on each case's edited
// example: both accept it exactly when the case's return code is not 1.
// Skips the test when xmllint is not installed.
void expectXmllintAgrees(const std::string& messageType, const std::vector<FileCase>& cases);

// One value of a single-field check and what the report must hold.
struct FieldCase {
    std::string field;  // "/mahb_file/mahb/kdi/kdi_8"
    std::string value;
    int returnCode;
    Errors errors;
};
// Checks each value through performFieldCheck and expects the case's return
// code and errors; the check key stays "1".
void expectFieldChecks(const std::string& messageType, const std::vector<FieldCase>& cases);

// A data file that lives as long as the object, in a directory of its own.
class TemporaryFile {
public:
    TemporaryFile(const std::string& name, const std::string& text) : path_(directory_.write(name, text)) {}
    const std::string& path() const { return path_; }
    const std::string& directory() const { return directory_.path(); }

private:
    TempDir directory_;
    std::string path_;
};

}  // namespace kavtest
