// Helpers of the VERB rule-set tests: one-fault data files made by editing
// the clean example, and rule runs on a hand-filled record.
#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <pl/context.h>
#include <pl/datarecord.h>
#include <pl/logger.h>
#include <pl/plausi.h>

#include "support.h"

namespace verbtest {

using abrztest::Errors;
using abrztest::FileResult;
using abrztest::ReportedError;

std::string examplePath();

// One edit of the example's text: the only occurrence of `from` becomes `to`.
struct Edit {
    const char* from;
    const char* to;
};

// A path for a file of this test process's own.
std::string scratchPath(const std::string& name);

// Writes the example with the edits applied into a file of its own and
// returns its path; an edit whose text does not occur exactly once fails the
// test that asked for it.
std::string editedExample(const std::string& name, const std::vector<Edit>& edits);

// The record of the clean example as a data record holds it: field values
// by path and element counts.
std::map<std::string, std::string> cleanValues();
std::map<std::string, int> cleanCounts();

// One rule run of a freshly loaded VERB rule set on a record that starts as
// the clean example's.
class RecordRun {
public:
    explicit RecordRun(int logLevel = 0);
    ~RecordRun();

    void set(const std::string& path, const std::string& text) { values_[path] = text; }
    void remove(const std::string& path) { values_.erase(path); }
    void count(const std::string& path, int n) { counts_[path] = n; }
    pl::PlausiContext& context() { return context_; }
    pl::Plausi& plausi() { return *plausi_; }
    std::string log() const { return log_.str(); }

    // Runs the standard flow; the problems as "id|info type|weight".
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

}  // namespace verbtest
