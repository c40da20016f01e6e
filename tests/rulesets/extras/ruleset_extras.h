// Test helpers beside the end-to-end harness (harness.h): expected errors
// written short, the clean example, single-field checks, the structure
// description as a DTD for xmllint, and rule runs on a data record filled
// from the clean example and changed by hand (for checks a data file cannot
// reach).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pl/context.h>
#include <pl/datarecord.h>
#include <pl/plausi.h>

#include "harness.h"

namespace kavtest {

using LoadFunction = pl::Plausi* (*)();

// Report errors of a field check (weight 9) and of a rule check (weight 1
// unless given), level 2.
ReportedError fieldError(const char* id, const char* field, const char* displayName,
                         const char* code, const char* text);
ReportedError ruleError(const char* id, const char* field, const char* displayName,
                        const char* code, const char* text, int weight = 1);

// The clean example of the message type gives return code 0, no error and
// a key of 30 characters.
void expectCleanExample(const std::string& messageType);

// Every case's edited example gets from `xmllint --dtdvalid` on the rule
// set's structure description the verdict the check module gave it: valid
// exactly when the return code is not 1. Skips without xmllint.
void expectXmllintVerdicts(const std::string& messageType, LoadFunction load,
                           const std::vector<const std::vector<FileCase>*>& caseLists);

struct FieldValueCase {
    const char* field;  // path, "/kneb_file/kneb/uuk/uuk_8"
    std::string value;
    int returnCode;
    Errors errors;
};
// Single-field checks: return code and errors as given, and no key ("1").
void expectFieldChecks(const char* messageType, const std::vector<FieldValueCase>& cases);

// A single-field check through the check module: the message type, the
// field as a path ("/kneb_file/kneb/uuk/uuk_8") and its value.
FileResult checkField(const char* messageType, const char* field, const char* value);

// The structure description of a rule set as a DTD for xmllint: its
// declarations plus a (#PCDATA) declaration for every element it only lists.
std::string descriptionAsDtd(LoadFunction load);
// Whether `xmllint --dtdvalid` accepts the data file (KAV_XMLLINT names it).
bool xmllintAccepts(const std::string& dtdFile, const std::string& dataFile);
// A rule run on the clean example's data record (field texts under their
// paths, element counts under the path of the element), changed by hand.
class ExampleRecordRun {
public:
    ExampleRecordRun(const std::string& example, LoadFunction load);

    void set(const std::string& path, const std::string& text) { values_[path] = text; }
    void remove(const std::string& path) { values_.erase(path); }
    void count(const std::string& path, int n) { counts_[path] = n; }
    void setWeightLevel(pl::Long level) { context_.setProblemWeightLevel(level); }
    pl::Plausi& plausi() { return *plausi_; }

    // The problems of one run of the standard flow, as "id|weight".
    std::vector<std::string> perform();

private:
    pl::SimpleDataRecord record_;
    pl::PlausiContext context_;
    std::unique_ptr<pl::Plausi> plausi_;
    std::map<std::string, std::string> values_;
    std::map<std::string, int> counts_;
};

}  // namespace kavtest
