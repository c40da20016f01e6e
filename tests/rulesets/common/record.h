// Rule runs on a hand-filled data record, for checks that the structure
// check keeps a data file from reaching: the record of a rule set's clean
// example, changed entry by entry, run through the rule set's standard flow.
//
//   kavtest::RecordRun run("MAHB");
//   run.count("mahb[0].kdi", 2);
//   EXPECT_EQ(std::vector<std::string>{"#ALL50_kdi|0|1"}, run.perform());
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

namespace kavtest {

// Writes field texts and element counts into a record.
void storeEntries(pl::SimpleDataRecord& record, const std::map<std::string, std::string>& values,
                  const std::map<std::string, int>& counts);
// Runs the rule set's standard flow on the context; the problems it added,
// as "id|info type|weight".
std::vector<std::string> performListingProblems(pl::Plausi& plausi, pl::PlausiContext& context);

class RecordRun {
public:
    // Binds the rule set of the message type ("MAHB") through the rule
    // library's load export and fills the record of its clean example.
    explicit RecordRun(const std::string& messageType, int logLevel = 0);
    ~RecordRun();
    RecordRun(const RecordRun&) = delete;
    RecordRun& operator=(const RecordRun&) = delete;

    // Entries, by field path ("mahb[0].kdi[0].kdi_8") and by element path
    // for a count ("mahb[0].kdi"); the record receives them on the first run.
    void set(const std::string& path, const std::string& text) { values_[path] = text; }
    void remove(const std::string& path) { values_.erase(path); }
    void count(const std::string& path, int n) { counts_[path] = n; }

    pl::PlausiContext& context() { return context_; }
    pl::Plausi& plausi() { return *plausi_; }
    std::string log() const { return log_.str(); }
    // Runs the standard flow; the new problems as "id|info type|weight".
    std::vector<std::string> perform();

private:
    std::string messageType_;
    std::ostringstream log_;
    std::unique_ptr<pl::Logger> logger_;
    pl::SimpleDataRecord record_;
    pl::PlausiContext context_;
    pl::Plausi* plausi_ = nullptr;
    std::map<std::string, std::string> values_;
    std::map<std::string, int> counts_;
    bool stored_ = false;
};

}  // namespace kavtest
