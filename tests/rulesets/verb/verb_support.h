// Helpers of the VERB rule-set tests: rule runs on a record filled by hand,
// starting from the clean example's.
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

namespace verbtest {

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
