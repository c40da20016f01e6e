// A shared part whose rule sets differ in a detail only the log shows: the
// date order of ALL06_eti_1_uvt_4 (common::kArrivalAfterAccident) reads the
// accident day before the arrival date in each comparison in DABE, the
// arrival date first in VERB; the debug log records every read.
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <pl/context.h>
#include <pl/datarecord.h>
#include <pl/logger.h>

#include "common/ruleset.h"

namespace {

const kavrel::RuleSetDefinition& registered(const std::string& messageType)
{
    for (const kavrel::RuleSetDefinition* definition : kavrel::registeredRuleSets()) {
        if (messageType == definition->messageType) {
            return *definition;
        }
    }
    throw std::logic_error(messageType);
}

// The fields ALL06_eti_1_uvt_4 reads once UVT_4_UNGUELTIG has answered: the
// reads of its date comparisons, in their order.
std::vector<std::string> comparisonReads(const std::string& messageType)
{
    const kavrel::RuleSetDefinition& definition = registered(messageType);
    const std::string body = definition.bodyName;
    std::ostringstream log;
    pl::Logger logger(&log, pl::LOG_LEVEL_DEBUG);
    pl::SimpleDataRecord record;
    pl::PlausiContext context(&record);
    context.setLogger(&logger);
    for (const std::string& path : {std::string("unb"), body, body + "[0].uvt", body + "[0].eti"}) {
        record.setSize(path.c_str(), 1);
    }
    // The accident lies a day after the arrival: all three comparisons run.
    record.setValue((body + "[0].uvt[0].uvt_4").c_str(), "15.03.2022");
    record.setValue((body + "[0].eti[0].eti_1").c_str(), "14.03.2022");
    kavrel::RuleSet ruleSet(definition);
    ruleSet.perform(&context);

    const std::string text = log.str();
    const std::size_t check = text.find("--> Prüfung ALL06_eti_1_uvt_4");
    const std::size_t end = text.find("<-- Prüfung ALL06_eti_1_uvt_4", check);
    const std::size_t from = text.find("<-- Eigenschaft UVT_4_UNGUELTIG", check);
    std::vector<std::string> reads;
    if (check == std::string::npos || end == std::string::npos || from > end) {
        return reads;
    }
    const std::string read = "Field::get(" + body + "[0].";
    for (std::size_t at = text.find(read, from); at < end; at = text.find(read, at + 1)) {
        const std::size_t close = text.find(')', at);
        const std::size_t dot = text.rfind('.', close);
        reads.push_back(text.substr(dot + 1, close - dot - 1));
    }
    return reads;
}

TEST(SharedParts, ArrivalAfterAccidentReadsItsDatesInTheRuleSetsOrder)
{
    EXPECT_EQ((std::vector<std::string>{"uvt_4", "eti_1", "uvt_4", "eti_1", "uvt_4", "eti_1"}),
              comparisonReads("DABE"));
    EXPECT_EQ((std::vector<std::string>{"eti_1", "uvt_4", "eti_1", "uvt_4", "eti_1", "uvt_4"}),
              comparisonReads("VERB"));
}

}  // namespace
