// Rule runs of the DABE rule set on the record that its clean example fills;
// data files go through the shared harness (tests/rulesets/common/harness.h).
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

namespace dabetest {

// One rule run of a freshly loaded DABE rule set on the record that the clean
// example fills (every field path, every element count); tests change it
// before they run.
class RuleRun {
public:
    explicit RuleRun(int logLevel = 0, int weightLevel = 1);
    ~RuleRun();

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
