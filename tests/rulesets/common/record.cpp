/*
 * Binds a message type's rule set through the exports of the dlopen'ed rule library and drives it
 * over a data record. RecordRun gathers field texts, removals and element counts in its own maps.
 * storeEntries, called directly or from perform, first reads the example through the check
 * module's handler with the removed fields cut out, then writes the values and counts over it.
 * perform runs the flow and turns only the problems added by that call into "id|info type|weight"
 * strings. expectRecordCases builds a fresh RecordRun for each case and compares those strings.
 */
#include "record.h"

#include <dlfcn.h>

#include <algorithm>
#include <stdexcept>

#include <gtest/gtest.h>

#include "handler_harness.h"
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
    // Opened once per process and reused for every export; after a failed open the static stays
    // null, so every later call throws.
    static void* library = dlopen(KAV_RULE_LIBRARY_SONAME, RTLD_NOW);
    if (library == nullptr) {
        throw std::runtime_error(std::string(KAV_RULE_LIBRARY_SONAME ": ") + dlerror());
    }
    return library;
}

template <class Export>
Export exported(const std::string& name)
{
    // Throwing here instead of returning null makes a missing rule set fail the test with the
    // export's name.
    void* symbol = dlsym(ruleLibrary(), name.c_str());
    if (symbol == nullptr) {
        throw std::runtime_error("no export " + name);
    }
    return reinterpret_cast<Export>(symbol);
}

// Feeds the SCOPED_TRACE of each record case, so a failure lists its changes;
// setCount("mahb[0].kdi", 2) prints "mahb[0].kdi# = 2".
std::ostream& operator<<(std::ostream& out, const Change& change)
{
    switch (change.kind) {
    case Change::Kind::Value:
        return out << change.path << " = \"" << change.text << "\"";
    case Change::Kind::Remove:
        return out << change.path << " absent";
    case Change::Kind::Count:
        return out << change.path << "# = " << change.count;
    }
    // Not reached for the three kinds; keeps every path returning the stream.
    return out;
}

}  // namespace

// The member a kind does not use is left as empty text or count 0.
Change setValue(const std::string& path, const std::string& text) { return {Change::Kind::Value, path, text, 0}; }
Change removeValue(const std::string& path) { return {Change::Kind::Remove, path, "", 0}; }
Change setCount(const std::string& path, int count) { return {Change::Kind::Count, path, "", count}; }

// logger_ exists only for a positive level and writes into log_. Members are built in declaration
// order, so log_ exists before logger_ and record_ before context_ takes its address.
RecordRun::RecordRun(const std::string& messageType, int logLevel, Start start)
    : messageType_(messageType),
      logger_(logLevel > 0 ? new pl::Logger(&log_, static_cast<pl::LogLevel>(logLevel)) : nullptr),
      context_(&record_)
{
    // The export name carries the version suffix: "MAHB" gives "loadPlausiMAHB_22_2_01".
    plausi_ = exported<LoadExport>("loadPlausi" + messageType + "_22_2_01")();
    if (logger_) {
        context_.setLogger(logger_.get());
    }
    // With Start::Empty, fromExample_ stays false and only the given entries reach the record,
    // unless fillFromExample is called before storing.
    if (start == Start::Example) {
        fillFromExample();
    }
}

RecordRun::~RecordRun()
{
    // The rule set goes back through the unload export of the same name; the context's logger is
    // cleared in the body, before any member is destroyed.
    exported<UnloadExport>("unloadPlausi" + messageType_ + "_22_2_01")(plausi_);
    context_.setLogger(nullptr);
}

void RecordRun::set(const std::string& path, const std::string& text)
{
    // set and remove undo each other for one path, so the last call wins: set then remove leaves
    // the field absent, and remove then set keeps the text.
    values_[path] = text;
    removed_.erase(path);
}

void RecordRun::remove(const std::string& path)
{
    values_.erase(path);
    removed_.insert(path);
}

void RecordRun::apply(const Change& change)
{
    switch (change.kind) {
    case Change::Kind::Value:
        set(change.path, change.text);
        break;
    case Change::Kind::Remove:
        remove(change.path);
        break;
    case Change::Kind::Count:
        count(change.path, change.count);
        break;
    }
}

// The example as the check reads it, without the fields taken out: the
// handler names the paths and counts the elements.
void RecordRun::storeExample()
{
    std::string xml = readFile(examplePath(messageType_));
    for (const std::string& path : removed_) {
        std::string elementPath = path;
        // A field path such as "mahb[0].vin[0].vin_4" becomes the element path
        // "mahb[0]/vin[0]/vin_4" that applyEdits reads.
        std::replace(elementPath.begin(), elementPath.end(), '.', '/');
        try {
            // applyEdits throws invalid_argument for a path without an element, so a removed field
            // the example lacks is skipped.
            xml = applyEdits(xml, {removeElement(elementPath)});
        } catch (const std::invalid_argument&) {
            // not in the example: nothing to take out
        }
    }
    // The structure description comes from the rule set's own function "strukturbeschreibung"; the
    // returned value is owned here.
    std::unique_ptr<pl::Value> description(plausi_->performFunction("strukturbeschreibung", &context_));
    KavrelReport report;
    report.setPlausiVersion("22_2_01");
    readWithHandler(description->asString(), xml, report, context_, record_);
    // Handler errors count as test failures only for the unchanged example, since a removed field
    // may be reported there.
    if (removed_.empty()) {
        for (int i = 0; i < report.getNumOfErrors(); ++i) {
            ADD_FAILURE() << "the example of " << messageType_ << ": " << report.getError(i)->getTextShort();
        }
    }
}

void RecordRun::storeEntries()
{
    if (stored_) {
        return;
    }
    // One-shot: entries set after the first store, including through perform, never reach the
    // record.
    stored_ = true;
    if (fromExample_) {
        storeExample();
    }
    // Written after the example, so they override its entries; the maps apply them in path order.
    for (const auto& value : values_) {
        record_.setValue(value.first.c_str(), value.second.c_str());
    }
    for (const auto& size : counts_) {
        record_.setSize(size.first.c_str(), size.second);
    }
}

Problems RecordRun::perform()
{
    storeEntries();
    // Counting first lets a second perform return only its own problems, not those already in the
    // context.
    const pl::Long before = context_.getNumOfProblems();
    plausi_->perform(&context_);
    Problems problems;
    for (pl::Long i = before; i < context_.getNumOfProblems(); ++i) {
        pl::PlausiProblem* p = context_.getProblem(i);
        problems.push_back(std::string(p->getId()) + "|" + std::to_string(p->getInfoType()) + "|" +
                           std::to_string(p->getWeight()));
    }
    return problems;
}

RecordCase countCase(const std::string& path, int count, const Problems& problems)
{
    // The case is named after its change: ("mahb[0].kdi", 2) gives "mahb[0].kdi 2".
    return {path + " " + std::to_string(count), {setCount(path, count)}, problems};
}

RecordCase valueCase(const std::string& path, const std::string& text, const Problems& problems)
{
    return {path + " = \"" + text + "\"", {setValue(path, text)}, problems};
}

void expectRecordCases(const std::string& messageType, const std::vector<RecordCase>& cases)
{
    for (const RecordCase& c : cases) {
        std::ostringstream trace;
        trace << messageType << ": " << c.name;
        for (const Change& change : c.changes) {
            trace << "\n  " << change;
        }
        if (c.weightLevel != 1) {
            trace << "\n  weight level " << c.weightLevel;
        }
        SCOPED_TRACE(trace.str());
        RecordRun run(messageType);
        for (const Change& change : c.changes) {
            run.apply(change);
        }
        run.setWeightLevel(c.weightLevel);
        EXPECT_EQ(c.problems, run.perform());
    }
}

}  // namespace kavtest
