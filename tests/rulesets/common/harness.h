// The end-to-end harness of every rule set: a one-fault data file is an edit
// of the rule set's clean example (examples/<type>-beispiel.xml), written as
// one line of a table, and its check is compared with the exact report
// errors in their order, through performPlausi or through kavrun.
//
//   const kavtest::FileCase kCases[] = {
//       {"vin_4 not in its list", {kavtest::set("abrz/vin/vin_4", "q")}, 2,
//        {{"abrz[0].vin[0].vin_4#vin_4", "vin_4", "Geschlecht des Versicherten", 9, 2, "ALL15",
//          "Der Wert liegt nicht im Wertebereich m, w, d, x."}}},
//   };
//   TEST(DabeFiles, Faults) { kavtest::expectCases("DABE", kCases); }
//
// A path names elements below the file's root element by name and, where
// there are several, by 0-based index: "abrz/rel[1]/rel_1", "unb/unb_5".
#pragma once

#include <ostream>
#include <string>
#include <vector>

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
ReportedError xmlError(const char* text);

struct FileResult {
    int returnCode;
    std::string checkKey;
    Errors errors;
};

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

// The clean example of a message type ("ABRZ" -> examples/abrz-beispiel.xml).
std::string examplePath(const std::string& messageType);
std::string readFile(const std::string& path);
std::string sourcePath(const std::string& relative);
std::string binDir();

// The errors, return code and check key of a report.
FileResult resultOf(const KavrelReport& report);
// Checks a data file through performPlausi.
FileResult checkFile(const std::string& path);
// Checks a data file through kavrun (normal mode, test mode); the errors are
// read from the error log, whose short text is the report's text behind the
// field prefix.
FileResult checkFileWithKavrun(const std::string& path);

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

// A data file that lives as long as the object, in a directory of its own.
class TemporaryFile {
public:
    TemporaryFile(const std::string& name, const std::string& text);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }
    const std::string& directory() const { return directory_; }

private:
    std::string directory_;
    std::string path_;
};

}  // namespace kavtest
