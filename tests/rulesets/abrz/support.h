// Helpers of the ABRZ rule-set tests: a rule run on a hand-filled record, the
// clean ABRZ record, and end-to-end checks of data files.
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

struct FileResult {
    int returnCode;
    std::string checkKey;
    std::vector<ReportedError> errors;
};

using Errors = std::vector<ReportedError>;
// A single-field check through the check module.
FileResult checkField(const char* messageType, const char* field, const char* value);

std::string sourcePath(const std::string& relative);
std::string dataPath(const std::string& name);
FileResult checkFile(const std::string& path);

}  // namespace abrztest
