/*
 * Turns the DABE example file into value paths and repetition counts, loads them into a record and
 * runs the ruleset from loadPlausiDABE_22_2_01 over that record. Each problem comes back as
 * "id|infoType|weight". The constructor does all the parsing, and perform() fills the record
 * before it calls the ruleset. The destructor releases the ruleset first and only then detaches
 * the logger from the context.
 */
#include "dabe_support.h"

#include <regex>

#include "dabe/dabe.h"
#include "harness.h"

namespace dabetest {

// The example has one element per line: a text element with its text, or the
// start or end tag of an element with children.
RuleRun::RuleRun(int logLevel, int weightLevel)
    : logger_(logLevel > 0 ? new pl::Logger(&log_, static_cast<pl::LogLevel>(logLevel)) : nullptr),
      context_(&record_),
      plausi_(loadPlausiDABE_22_2_01())
{
    if (logger_) {
        context_.setLogger(logger_.get());
    }
    context_.setProblemWeightLevel(weightLevel);
    const std::string text = kavtest::readFile(kavtest::examplePath("DABE"));
    // Groups 1 and 2 match a text element and its text, and group 3 matches an opening tag. A
    // match with neither group is a closing tag.
    const std::regex line("<([a-z0-9_]+)>([^<]*)</[a-z0-9_]+>|<([a-z0-9_]+)>|</[a-z0-9_]+>");
    struct Open {
        std::string path;  // with the element's own index; "" for the root
        std::map<std::string, int> children;
    };
    std::vector<Open> open;
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it) {
        const std::smatch& m = *it;
        if (m[1].matched) {
            // A text element is stored under its parent's indexed path, for example
            // dabe[0].ufd[0].ufd_4.
            values_[open.back().path + "." + m[1].str()] = m[2].str();
        } else if (m[3].matched) {
            if (open.empty()) {
                open.push_back({"", {}});  // the file's root element
                continue;
            }
            Open& parent = open.back();
            const std::string name = m[3].str();
            const std::string base = parent.path.empty() ? name : parent.path + "." + name;
            // A second rel under dabe[0] gets index 1, so it opens as dabe[0].rel[1] and counts_
            // for dabe[0].rel becomes 2.
            const int index = parent.children[name]++;
            counts_[base] = index + 1;
            open.push_back({base + "[" + std::to_string(index) + "]", {}});
        } else {
            open.pop_back();
        }
    }
}

RuleRun::~RuleRun()
{
    plausi_.reset();
    context_.setLogger(nullptr);
}

std::vector<std::string> RuleRun::perform()
{
    for (const auto& value : values_) {
        record_.setValue(value.first.c_str(), value.second.c_str());
    }
    for (const auto& size : counts_) {
        record_.setSize(size.first.c_str(), size.second);
    }
    plausi_->perform(&context_);
    std::vector<std::string> problems;
    for (pl::Long i = 0; i < context_.getNumOfProblems(); ++i) {
        pl::PlausiProblem* p = context_.getProblem(i);
        problems.push_back(std::string(p->getId()) + "|" + std::to_string(p->getInfoType()) + "|" +
                           std::to_string(p->getWeight()));
    }
    return problems;
}

}  // namespace dabetest
