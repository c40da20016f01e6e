// Helpers of the ABRZ rule-set tests: a rule run on a hand-filled record, the
// clean ABRZ record, and the single-field check; files go through the shared
// harness (tests/rulesets/common/harness.h).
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

#include "harness.h"

namespace abrztest {

// The record of a clean ABRZ message (the same content as the quick-start
// example): every field path and every element count.
std::vector<std::pair<std::string, std::string>> cleanValues();
std::vector<std::pair<std::string, int>> cleanCounts();

// One rule run of a freshly loaded ABRZ rule set on a record.
class RuleRun {
public:
    explicit RuleRun(int logLevel = 0);
    ~RuleRun();

    pl::SimpleDataRecord& record() { return record_; }
    pl::PlausiContext& context() { return context_; }
    pl::Plausi& plausi() { return *plausi_; }
    std::string log() const { return log_.str(); }

    // Fills the clean message; tests then change single entries. The record
    // receives the entries when the rule set first runs.
    void fillClean();
    void set(const std::string& path, const std::string& text) { values_[path] = text; }
    void remove(const std::string& path) { values_.erase(path); }
    void count(const std::string& path, int n) { counts_[path] = n; }
    // Runs the standard flow; returns the new problems as "id|info type|weight".
    std::vector<std::string> perform();
    // Writes the entries into the record (perform does it on its first call).
    void storeEntries();

private:
    std::ostringstream log_;
    std::unique_ptr<pl::Logger> logger_;
    pl::SimpleDataRecord record_;
    pl::PlausiContext context_;
    std::unique_ptr<pl::Plausi> plausi_;
    std::map<std::string, std::string> values_;
    std::map<std::string, int> counts_;
    bool stored_ = false;
};

// Report errors and results as the shared harness compares them.
using ReportedError = kavtest::ReportedError;
using FileResult = kavtest::FileResult;
using Errors = kavtest::Errors;
using kavtest::checkFile;
using kavtest::sourcePath;

// A single-field check through the check module.
FileResult checkField(const char* messageType, const char* field, const char* value);

}  // namespace abrztest
