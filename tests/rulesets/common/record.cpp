#include "record.h"

#include <dlfcn.h>

#include <cctype>
#include <stdexcept>

#include "harness.h"

namespace kavtest {

namespace {

using LoadExport = pl::Plausi* (*)();
using UnloadExport = void (*)(pl::Plausi*);

// The rule library this program links, opened by its soname: under a
// sanitizer that intercepts dlopen the search does not see the program's
// RUNPATH, so only the name of the loaded library finds it.
void* ruleLibrary()
{
    static void* library = dlopen(KAV_RULE_LIBRARY_SONAME, RTLD_NOW);
    if (library == nullptr) {
        throw std::runtime_error(std::string(KAV_RULE_LIBRARY_SONAME ": ") + dlerror());
    }
    return library;
}

template <class Export>
Export exported(const std::string& name)
{
    void* symbol = dlsym(ruleLibrary(), name.c_str());
    if (symbol == nullptr) {
        throw std::runtime_error("no export " + name);
    }
    return reinterpret_cast<Export>(symbol);
}

// The entries of a data file as the check module stores them: the text of
// every element without children under its path, below the root element, and
// for every element its count under its path without index. The examples
// write one element per line, a text element with its text on that line.
void readRecord(const std::string& xml, std::map<std::string, std::string>& values,
                std::map<std::string, int>& counts)
{
    struct Level {
        std::string path;                 // with index, "mahb[0]"
        std::map<std::string, int> seen;  // children by name
    };
    std::vector<Level> open;
    std::size_t at = xml.find("?>");
    at = at == std::string::npos ? 0 : at + 2;
    bool root = true;
    while ((at = xml.find('<', at)) != std::string::npos) {
        const std::size_t end = xml.find('>', at);
        std::string tag = xml.substr(at + 1, end - at - 1);
        at = end + 1;
        if (tag[0] == '/') {
            if (!open.empty()) {
                open.pop_back();
            }
            continue;
        }
        const bool empty = tag.back() == '/';
        if (empty) {
            tag.pop_back();
        }
        if (root) {
            root = false;
            open.push_back({"", {}});
            continue;
        }
        Level& parent = open.back();
        const int index = parent.seen[tag]++;
        const std::string prefix = parent.path.empty() ? "" : parent.path + ".";
        counts[prefix + tag] = index + 1;
        const std::string path = prefix + tag + "[" + std::to_string(index) + "]";
        const std::size_t next = xml.find('<', at);
        if (empty || xml.compare(next, tag.size() + 3, "</" + tag + ">") == 0) {
            counts.erase(prefix + tag);  // a text element: no count
            if (!empty && next > at) {
                values[prefix + tag] = xml.substr(at, next - at);
            }
            if (!empty) {
                at = next + tag.size() + 3;
            }
            continue;
        }
        open.push_back({path, {}});
    }
}

}  // namespace

RecordRun::RecordRun(const std::string& messageType, int logLevel)
    : messageType_(messageType),
      logger_(logLevel > 0 ? new pl::Logger(&log_, static_cast<pl::LogLevel>(logLevel)) : nullptr),
      context_(&record_)
{
    plausi_ = exported<LoadExport>("loadPlausi" + messageType + "_22_2_01")();
    if (logger_) {
        context_.setLogger(logger_.get());
    }
    readRecord(readFile(examplePath(messageType)), values_, counts_);
}

RecordRun::~RecordRun()
{
    exported<UnloadExport>("unloadPlausi" + messageType_ + "_22_2_01")(plausi_);
    context_.setLogger(nullptr);
}

void storeEntries(pl::SimpleDataRecord& record, const std::map<std::string, std::string>& values,
                  const std::map<std::string, int>& counts)
{
    for (const auto& value : values) {
        record.setValue(value.first.c_str(), value.second.c_str());
    }
    for (const auto& size : counts) {
        record.setSize(size.first.c_str(), size.second);
    }
}

std::vector<std::string> performListingProblems(pl::Plausi& plausi, pl::PlausiContext& context)
{
    const pl::Long before = context.getNumOfProblems();
    plausi.perform(&context);
    std::vector<std::string> problems;
    for (pl::Long i = before; i < context.getNumOfProblems(); ++i) {
        pl::PlausiProblem* p = context.getProblem(i);
        problems.push_back(std::string(p->getId()) + "|" + std::to_string(p->getInfoType()) + "|" +
                           std::to_string(p->getWeight()));
    }
    return problems;
}

std::vector<std::string> RecordRun::perform()
{
    if (!stored_) {
        stored_ = true;
        storeEntries(record_, values_, counts_);
    }
    return performListingProblems(*plausi_, context_);
}

}  // namespace kavtest
