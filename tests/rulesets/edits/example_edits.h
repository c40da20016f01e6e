// Test helpers shared by the rule sets checked as edits of their clean
// example: one-fault data files made by replacing texts of the example,
// the structure verdict of xmllint on the structure description, and rule
// runs on a data record filled from the example.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <pl/context.h>
#include <pl/datarecord.h>
#include <pl/plausi.h>

#include "support.h"

namespace edits {

// One edit of the example: the first occurrence of `from`, which must
// exist, becomes `to`.
struct Edit {
    const char* from;
    const char* to;
};

struct EditCase {
    const char* name;
    std::vector<Edit> edits;
    int returnCode;
    std::vector<abrztest::ReportedError> errors;
};

using LoadFunction = pl::Plausi* (*)();

// Writes the edited example to a file of its own under the test's temporary
// directory and returns its path; empty when a text to replace is missing.
std::string editedExample(const std::string& example, const EditCase& c);

// Checks the edited example through performPlausi: return code, errors in
// their order, and a key of 30 characters exactly when the code is 0.
void expectCase(const std::string& example, const EditCase& c);

// The structure description of a rule set as a DTD for xmllint: its
// declarations plus a (#PCDATA) declaration for every element it only lists.
std::string descriptionAsDtd(LoadFunction load);
bool xmllintAccepts(const std::string& dtdFile, const std::string& dataFile);

// A rule run on the clean example's data record (field texts under their
// paths, element counts under the path of the element), changed by hand.
class RecordRun {
public:
    RecordRun(const std::string& example, LoadFunction load);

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

}  // namespace edits
