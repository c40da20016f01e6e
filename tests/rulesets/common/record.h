// Rule runs on a data record, for what the structure check keeps a data file
// from reaching: the record of a rule set's clean example as the check
// module's XML handler fills it, changed entry by entry, run through the rule
// set's standard flow.
// The problems a run writes read "id|info type|weight".
//
//   const kavtest::RecordCase kCases[] = {
//       kavtest::countCase("mahb[0].kdi", 2, {"#ALL50_kdi|0|1"}),
//       {"second kdi unchecked", {kavtest::setCount("mahb[0].kdi", 2), kavtest::setValue("mahb[0].kdi[1].kdi_8", "9")},
//        {"#ALL50_kdi|0|1"}},
//   };
//   TEST(MahbRecord, Guards) { kavtest::expectRecordCases("MAHB", kCases); }
//
// A test that reads the log or the problems themselves uses a RecordRun.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <pl/context.h>
#include <pl/datarecord.h>
#include <pl/logger.h>
#include <pl/plausi.h>

namespace kavtest {

using Problems = std::vector<std::string>;

// One change of the record: a field's text, a field taken out, or the count of
// an element ("mahb[0].kdi", stored under "mahb[0].kdi#").
struct Change {
    enum class Kind { Value, Remove, Count };
    Kind kind;
    std::string path;
    std::string text;
    int count;
};
Change setValue(const std::string& path, const std::string& text);
Change removeValue(const std::string& path);
Change setCount(const std::string& path, int count);

class RecordRun {
public:
    enum class Start { Example, Empty };

    // Binds the rule set of the message type ("MAHB") through the rule
    // library's load export and, unless told to start empty, takes the
    // record of its clean example. A log level above 0 logs into log().
    explicit RecordRun(const std::string& messageType, int logLevel = 0, Start start = Start::Example);
    ~RecordRun();
    RecordRun(const RecordRun&) = delete;
    RecordRun& operator=(const RecordRun&) = delete;

    // Entries by field path ("mahb[0].kdi[0].kdi_8") and element counts by
    // element path ("mahb[0].kdi"); the record receives them when the rule
    // set first runs, or on storeEntries(). A field of the example taken out
    // is left out of the file the handler reads.
    void set(const std::string& path, const std::string& text);
    void remove(const std::string& path);
    void count(const std::string& path, int n) { counts_[path] = n; }
    void apply(const Change& change);
    // The clean example's entries, for a run that started empty.
    void fillFromExample() { fromExample_ = true; }
    void storeEntries();
    void setWeightLevel(pl::Long level) { context_.setProblemWeightLevel(level); }

    pl::SimpleDataRecord& record() { return record_; }
    pl::PlausiContext& context() { return context_; }
    pl::Plausi& plausi() { return *plausi_; }
    std::string log() const { return log_.str(); }

    // Runs the standard flow; the problems this run wrote.
    Problems perform();

private:
    void storeExample();

    std::string messageType_;
    std::ostringstream log_;
    std::unique_ptr<pl::Logger> logger_;
    pl::SimpleDataRecord record_;
    pl::PlausiContext context_;
    pl::Plausi* plausi_ = nullptr;
    std::map<std::string, std::string> values_;
    std::map<std::string, int> counts_;
    std::set<std::string> removed_;
    bool fromExample_ = false;
    bool stored_ = false;
};

// The clean example's record with the changes, run at the weight level: the
// problems in the order the flow wrote them.
struct RecordCase {
    std::string name;
    std::vector<Change> changes;
    Problems problems;
    pl::Long weightLevel = 1;
};
// The case of one element count, and of one field's text, named by it.
RecordCase countCase(const std::string& path, int count, const Problems& problems);
RecordCase valueCase(const std::string& path, const std::string& text, const Problems& problems);

void expectRecordCases(const std::string& messageType, const std::vector<RecordCase>& cases);
template <std::size_t N>
void expectRecordCases(const std::string& messageType, const RecordCase (&cases)[N])
{
    expectRecordCases(messageType, std::vector<RecordCase>(cases, cases + N));
}

}  // namespace kavtest
