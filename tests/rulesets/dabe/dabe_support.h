// Helpers of the DABE rule-set tests: the clean example and one-line edits of
// it, checked end to end, and rule runs on the record the example fills.
#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <pl/context.h>
#include <pl/datarecord.h>
#include <pl/logger.h>
#include <pl/plausi.h>

#include "../abrz/support.h"  // FileResult, ReportedError, checkFile

namespace dabetest {

using abrztest::FileResult;
using abrztest::ReportedError;
using Errors = std::vector<ReportedError>;

// One edit of the clean example: the text `from`, which must occur there
// exactly once, becomes `to`.
struct Edit {
    std::string from;
    std::string to;
};

std::string examplePath();
std::string exampleText();  // Latin-1, as the file holds it
// The example with the edits applied in order; fails the test when a `from`
// does not occur exactly once.
std::string edited(const std::vector<Edit>& edits);

// Writes the text to a file of its own and checks it through performPlausi.
FileResult checkText(const std::string& text);
// The same file, kept for the caller (xmllint); removed with the object.
class DataFile {
public:
    explicit DataFile(const std::string& text);
    ~DataFile();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// One rule run of a freshly loaded DABE rule set on the record that the clean
// example fills (every field path, every element count); tests change it
// before they run.
class RuleRun {
public:
    explicit RuleRun(int logLevel = 0, int weightLevel = 1);
    ~RuleRun();

    pl::SimpleDataRecord& record() { return record_; }
    pl::PlausiContext& context() { return context_; }
    pl::Plausi& plausi() { return *plausi_; }
    std::string log() const { return log_.str(); }

    void set(const std::string& path, const std::string& text) { values_[path] = text; }
    void remove(const std::string& path) { values_.erase(path); }
    void count(const std::string& path, int n) { counts_[path] = n; }
    // Stores the entries in the record and runs the standard flow; returns
    // the problems as "id|info type|weight".
    std::vector<std::string> perform();

private:
    std::ostringstream log_;
    std::unique_ptr<pl::Logger> logger_;
    pl::SimpleDataRecord record_;
    pl::PlausiContext context_;
    std::unique_ptr<pl::Plausi> plausi_;
    std::map<std::string, std::string> values_;
    std::map<std::string, int> counts_;
};

}  // namespace dabetest
