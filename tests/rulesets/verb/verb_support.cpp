/*
 * Rebuilds the VERB example's clean record by scanning its XML and runs the loaded rules on it.
 * collect walks the tags after the element whose name ends in "_file", storing each leaf text
 * under its dotted path and each element count under its path without its own index. cleanValues
 * and cleanCounts each read and scan the file anew. RecordRun loads both maps into its record,
 * runs the rules and returns only the problems that run added, each as "id|infoType|weight".
 */
#include "verb_support.h"

#include <regex>

#include "harness.h"
#include "verb/verb.h"

namespace verbtest {

namespace {

// The example's record as the check module fills it: every text element's
// text under its field path, every other element's count under its path
// without its own index.
void collect(const std::string& xml, std::map<std::string, std::string>& values,
             std::map<std::string, int>& counts)
{
    std::vector<std::string> open;  // "verb[0]", "nah[0]", ... from the body down
    std::vector<std::map<std::string, int>> seen(1);
    // A leaf like <x>text</x> matches group 3; a bare closing tag leaves group 1 empty; an opening
    // tag followed by a child leaves group 3 unmatched.
    const std::regex element("<([a-z0-9_]+)>([^<]*)(</[a-z0-9_]+>)?|</[a-z0-9_]+>");
    bool started = false;
    for (std::sregex_iterator it(xml.begin(), xml.end(), element), end; it != end; ++it) {
        const std::string name = (*it)[1];
        if (!started) {
            // Every match up to and including the "_file" element is skipped.
            started = name.size() > 5 && name.compare(name.size() - 5, 5, "_file") == 0;
            continue;
        }
        if (name.empty()) {  // the end of an element with children
            // A close with nothing open is the end of the "_file" element itself, so scanning
            // stops.
            if (open.empty()) {
                break;
            }
            open.pop_back();
            seen.pop_back();
            continue;
        }
        std::string parent;
        for (const std::string& level : open) {
            parent += level + ".";
        }
        if ((*it)[3].matched) {
            values[parent + name] = (*it)[2];
            continue;
        }
        // Counts siblings of one name under the current parent: a second <nah> inside verb[0] sets
        // "verb[0].nah" to 2 and opens "nah[1]".
        const int index = seen.back()[name]++;
        counts[parent + name] = index + 1;
        open.push_back(name + "[" + std::to_string(index) + "]");
        seen.emplace_back();
    }
}

}  // namespace

std::map<std::string, std::string> cleanValues()
{
    std::map<std::string, std::string> values;
    std::map<std::string, int> counts;
    collect(kavtest::readFile(kavtest::examplePath("VERB")), values, counts);
    return values;
}

std::map<std::string, int> cleanCounts()
{
    std::map<std::string, std::string> values;
    std::map<std::string, int> counts;
    collect(kavtest::readFile(kavtest::examplePath("VERB")), values, counts);
    return counts;
}

RecordRun::RecordRun(int logLevel)
    : logger_(logLevel > 0 ? new pl::Logger(&log_, static_cast<pl::LogLevel>(logLevel)) : nullptr),
      context_(&record_),
      plausi_(loadPlausiVERB_22_2_01()),
      values_(cleanValues()),
      counts_(cleanCounts())
{
    if (logger_) {
        context_.setLogger(logger_.get());
    }
}

RecordRun::~RecordRun()
{
    plausi_.reset();
    context_.setLogger(nullptr);
}

std::vector<std::string> RecordRun::perform()
{
    for (const auto& value : values_) {
        record_.setValue(value.first.c_str(), value.second.c_str());
    }
    for (const auto& size : counts_) {
        record_.setSize(size.first.c_str(), size.second);
    }
    // Problems from earlier runs stay in the context, so only those from this run are read.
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

}  // namespace verbtest
