/*
 * Supplies a clean ABRZ record as path/value pairs plus matching element counts, and a runner that
 * loads the ABRZ rule set, copies its collected entries into a record and runs the checks on it. A
 * test fills the runner, with fillClean or its own set/count calls, and then calls perform, which
 * stores the entries and reports each problem that run added as "id|infoType|weight". checkField
 * sends one field value through the kavcheck field check and turns the report into a FileResult.
 */
#include "support.h"

#include <cstdlib>
#include <ostream>

#include <kavcheck/kavcheck.h>

#include "abrz/abrz.h"

namespace abrztest {

// Paths name a segment and its 0-based index at each level, and each segment used here must also
// appear in cleanCounts with a matching count: rel[0] and rel[1] go with {"abrz[0].rel", 2}.
std::vector<std::pair<std::string, std::string>> cleanValues()
{
    return {
        {"unb[0].unb_2", "123456780"},
        {"unb[0].unb_3", "987654321"},
        {"unb[0].unb_4", "15.03.2022"},
        {"unb[0].unb_5", "10:30"},
        {"unb[0].unb_6", "0000001"},
        {"unb[0].unb_9", "01"},
        {"abrz[0].unh[0].unh_2", "ABRZ:22:2:01:UV"},
        {"abrz[0].unh[0].unh_3", "120390001"},
        {"abrz[0].uvt[0].uvt_1", "Berufsgenossenschaft Holz und Metall"},
        {"abrz[0].uvt[0].uvt_2", "120390001"},
        {"abrz[0].uvt[0].uvt_3", "14.03.2022"},
        {"abrz[0].uvt[0].uvt_4", "01.03.2022"},
        {"abrz[0].vin[0].vin_1", "Mustermann"},
        {"abrz[0].vin[0].vin_2", "Erika"},
        {"abrz[0].vin[0].vin_4", "w"},
        {"abrz[0].vin[0].vin_5", "10115"},
        {"abrz[0].vin[0].vin_6", "Berlin"},
        {"abrz[0].vin[0].vin_7", "Hauptstraße 1"},
        {"abrz[0].vin[0].vin_9", "12.08.1985"},
        {"abrz[0].vin[0].vin_12", "0"},
        {"abrz[0].ufb[0].ufb_1", "Tischlerei Beispiel GmbH"},
        {"abrz[0].ufb[0].ufb_4", "Berlin"},
        {"abrz[0].dis[0].dis_4", "0"},
        {"abrz[0].dis[0].dis_3", "S61.0"},
        {"abrz[0].sri[0].sri_1", "1"},
        {"abrz[0].sri[0].sri_2", "1"},
        {"abrz[0].sri[0].sri_4", "25,48"},
        {"abrz[0].rel[0].rel_1", "01.03.2022"},
        {"abrz[0].rel[0].rel_2", "15,23"},
        {"abrz[0].rel[0].rel_3", "1"},
        {"abrz[0].rel[0].rel_4", "1"},
        {"abrz[0].rel[0].rel_5", "3,15"},
        {"abrz[0].rel[1].rel_1", "08.03.2022"},
        {"abrz[0].rel[1].rel_2", "10,25"},
        {"abrz[0].rel[1].rel_3", "200"},
        {"abrz[0].rel[1].rel_4", "1"},
        {"abrz[0].rel[1].rel_5", "3,15"},
        {"abrz[0].kto[0].kto_1", "31,78"},
        {"abrz[0].kto[0].kto_3", "123456780"},
        {"abrz[0].aba[0].aba_1", "Abrechnungszentrum Beispiel"},
        {"abrz[0].aba[0].aba_4", "Berlin"},
        {"abrz[0].aba[0].aba_6", "123456780"},
        {"abrz[0].abs[0].abs_1", "Praxis Dr. med. Muster"},
        {"abrz[0].abs[0].abs_4", "Berlin"},
        {"abrz[0].abs[0].abs_7", "Dr. med. Max Muster"},
        {"abrz[0].swh[0].swh_4", "Beispiel Software GmbH"},
        {"abrz[0].swh[0].swh_5", "Praxis 2000"},
        {"abrz[0].swh[0].swh_6", "4.2"},
        {"abrz[0].swh[0].swh_7", "22_2_01"},
        {"abrz[0].swh[0].swh_8", "0"},
    };
}

// Element counts per segment path; every index used in cleanValues must lie below the count given
// here, or the record would hold values for elements it does not list.
std::vector<std::pair<std::string, int>> cleanCounts()
{
    return {
        {"unb", 1},          {"abrz", 1},         {"abrz[0].unh", 1}, {"abrz[0].uvt", 1},
        {"abrz[0].vin", 1},  {"abrz[0].ufb", 1},  {"abrz[0].dis", 1}, {"abrz[0].sri", 1},
        {"abrz[0].rel", 2},  {"abrz[0].kto", 1},  {"abrz[0].aba", 1}, {"abrz[0].abs", 1},
        {"abrz[0].swh", 1},
    };
}

// A logger is made only for a log level above 0; it writes into log_, and the level is cast
// straight to pl::LogLevel. The context is bound to record_, which the checks then read.
RuleRun::RuleRun(int logLevel)
    : logger_(logLevel > 0 ? new pl::Logger(&log_, static_cast<pl::LogLevel>(logLevel)) : nullptr),
      context_(&record_),
      plausi_(loadPlausiABRZ_22_2_01())
{
    if (logger_) {
        context_.setLogger(logger_.get());
    }
}

// The rule set is released first, and the logger is detached from the context before the members
// are destroyed, so the context holds no pointer to a logger that is already gone.
RuleRun::~RuleRun()
{
    plausi_.reset();
    context_.setLogger(nullptr);
}

void RuleRun::fillClean()
{
    for (const auto& value : cleanValues()) {
        set(value.first, value.second);
    }
    for (const auto& size : cleanCounts()) {
        count(size.first, size.second);
    }
}

// stored_ makes this a one-time copy: entries added after the first call, including the one made
// by perform, never reach the record through it.
void RuleRun::storeEntries()
{
    if (stored_) {
        return;
    }
    stored_ = true;
    for (const auto& value : values_) {
        record_.setValue(value.first.c_str(), value.second.c_str());
    }
    for (const auto& size : counts_) {
        record_.setSize(size.first.c_str(), size.second);
    }
}

// Problems already in the context are skipped: with 3 present before the run and 2 added by it,
// only indices 3 and 4 are read. A second perform on the same runner therefore reports only its
// own findings.
std::vector<std::string> RuleRun::perform()
{
    storeEntries();
    const pl::Long before = context_.getNumOfProblems();
    plausi_->perform(&context_);
    std::vector<std::string> problems;
    for (pl::Long i = before; i < context_.getNumOfProblems(); ++i) {
        pl::PlausiProblem* p = context_.getProblem(i);
        problems.push_back(std::string(p->getId()) + "|" + std::to_string(p->getInfoType()) + "|" +
                           std::to_string(p->getWeight()));
    }
    return problems;
}

// The check key is preset to "1" so that the result shows whether the field check left a key; the
// shared harness expects an empty one afterwards.
FileResult checkField(const char* messageType, const char* field, const char* value)
{
    KavrelReport report;
    report.setPlausiName(messageType);
    report.setField(field);
    report.setValue(value);
    report.setCheckKey("1");
    performFieldCheck(&report);
    return kavtest::resultOf(report);
}

}  // namespace abrztest
