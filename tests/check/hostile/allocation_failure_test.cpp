// Memory that runs out at an allocation of a check: nothing leaves an entry
// point, and the check ends as kavcheck.h says. In a process that has
// checked before, at every allocation of a check, on clean inputs and on
// inputs with errors, once and for good. In a process's first check, where
// the rule library loads and the XML parser starts, each in a process of its
// own: a second check there gives the usual result, unless the parser could
// not start.
#include <gtest/gtest.h>

#include <map>
#include <streambuf>
#include <string>

#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "allocation_control.h"
#include "kavcheck/kavcheck.h"
#include "read_file.h"
#include "standard_output.h"
#include "temp_dir.h"

namespace {

const std::string kExample = std::string(KAV_EXAMPLES) + "/abrz-beispiel.xml";
const char kField[] = "/abrz_file/abrz/rel[2]/rel_1";
const char kFailed[] = "[Ausnahmefehler - 1: Plausi konnte nicht ausgef\374hrt werden.]";
const char kParserNotStarted[] = "[Ausnahmefehler - 1: Der XML-Parser konnte nicht gestartet werden.]";

const kavtest::TempDir& scratch()
{
    static const kavtest::TempDir directory("kavcheck-allocation");
    return directory;
}

// The example with `part` replaced.
std::string exampleWith(const std::string& name, const std::string& part, const std::string& replacement)
{
    std::string text = kavtest::readFile(kExample);
    text.replace(text.find(part), part.size(), replacement);
    return scratch().write(name, text);
}

// A birth date that is no date: one rule error.
const std::string& fileWithErrors()
{
    static const std::string path =
        exampleWith("abrz-vin_9.xml", "<vin_9>12.08.1985</vin_9>", "<vin_9>31.02.1985</vin_9>");
    return path;
}

// A file that declares an entity is checked as any other only where the
// parser's count of entity references has been found to work, which a
// process finds out in its first parse.
const std::string& fileDeclaringAnEntity()
{
    static const std::string path =
        exampleWith("abrz-entity.xml", "<abrz_file>", "<!DOCTYPE abrz_file [<!ENTITY e \"x\">]>\n<abrz_file>");
    return path;
}

std::string text(const char* value)
{
    return value != nullptr ? value : "-";
}

// Return code, check key, and each error's id, code, level and text.
std::string outcome(const KavrelReport& report)
{
    std::string result = std::to_string(report.getReturnCode()) + " " + text(report.getCheckKey());
    for (int i = 0; i < report.getNumOfErrors(); ++i) {
        const KavrelError* error = report.getError(i);
        result += " [" + text(error->getId()) + " " + text(error->getCode()) + " " +
                  std::to_string(error->getLevel()) + ": " + text(error->getTextShort()) + "]";
    }
    return result;
}

struct Input {
    const char* name;
    void (*prepare)(KavrelReport&);
    void (*check)(KavrelReport*);
    const char* failedKey;
    // For the second check of a process whose first check ran out: the
    // same input unless given.
    void (*prepareSecond)(KavrelReport&) = nullptr;
};

// How memory ran out: at one allocation of a process that has checked
// before; at one of a process's first check; at one and every one after it.
enum class RanOut { Once, OnceInAFirstCheck, ForGood };

// Empty where a check on which memory ran out ends as kavcheck.h says: with
// the usual result; with a rule's problem (2); or with -1 and the fixed
// text, or a rule's problem without its message (no text, level -1), or
// (the parser's start-up in a first check) the parser's text, or (for good)
// no error at all; each with its key for every outcome but a clean one.
// Else what it broke.
std::string brokenPromise(const Input& input, const KavrelReport& report, const std::string& usual, RanOut ranOut)
{
    const std::string result = outcome(report);
    if (result == usual)
        return "";
    if (text(report.getCheckKey()) != text(input.failedKey))
        return "the check key of a check that was not clean: " + result;
    if (report.getReturnCode() == 2)
        return "";
    if (report.getReturnCode() != -1)
        return "neither the usual result nor a failure: " + result;
    if (result.find(kFailed) != std::string::npos)
        return "";
    if (ranOut == RanOut::OnceInAFirstCheck && result.find(kParserNotStarted) != std::string::npos)
        return "";
    if (ranOut == RanOut::ForGood && report.getNumOfErrors() == 0)
        return "";
    for (int i = 0; i < report.getNumOfErrors(); ++i) {
        if (report.getError(i)->getTextShort() == nullptr && report.getError(i)->getLevel() == -1)
            return "";
    }
    return "-1 without a failure noted: " + result;
}

void PrintTo(const Input& input, std::ostream* out)
{
    *out << input.name;
}

void theExample(KavrelReport& report)
{
    report.setDataSource(kExample.c_str());
}

void aField(KavrelReport& report)
{
    report.setPlausiName("ABRZ");
    report.setField(kField);
    report.setValue("08.03.2022");
}

// ------------------------------------------------ in a process's first check

// A child forked from a process that has made no check.
struct Child {
    pid_t pid = -1;
    int output = -1;
    std::size_t nth = 0;
};

// What the child writes: whether the allocation failed, what its first check
// broke of kavcheck.h's promise (nothing: an empty line), and the outcomes of
// its first and its second check.
struct Rows {
    int status = 0;
    bool failed = false;
    std::string broken;
    std::string first;
    std::string second;
};

// The child's first check runs with the nth allocation failing (none for 0),
// its second without. It ends with _exit: nothing of the test program runs
// in it after the checks, and its scratch files stay the parent's to remove.
Child startChild(const Input& input, std::size_t nth, const std::string& usual)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return Child{};
    const pid_t pid = ::fork();
    if (pid != 0) {
        ::close(fds[1]);
        if (pid < 0)
            ::close(fds[0]);
        return Child{pid, pid < 0 ? -1 : fds[0], nth};
    }
    ::close(fds[0]);
    std::string rows;
    {
        KavrelReport first;
        input.prepare(first);
        kavtest::failAllocation(nth);
        input.check(&first);
        const bool failed = kavtest::allocationHasFailed();
        kavtest::failAllocation(0);
        const std::string broken = nth > 0 ? brokenPromise(input, first, usual, RanOut::OnceInAFirstCheck) : "";
        rows = std::string(failed ? "1" : "0") + "\n" + broken + "\n" + outcome(first) + "\n";
    }
    KavrelReport second;
    (input.prepareSecond ? input.prepareSecond : input.prepare)(second);
    input.check(&second);
    rows += outcome(second) + "\n";
    for (std::size_t at = 0; at < rows.size();) {
        const ssize_t written = ::write(fds[1], rows.data() + at, rows.size() - at);
        if (written <= 0)
            ::_exit(1);
        at += static_cast<std::size_t>(written);
    }
    ::_exit(0);
}

// Called once the child has ended: what it wrote is in the pipe.
Rows finish(const Child& child, int status)
{
    Rows rows;
    rows.status = status;
    std::string written;
    char buffer[4096];
    ssize_t got;
    while ((got = ::read(child.output, buffer, sizeof buffer)) > 0)
        written.append(buffer, static_cast<std::size_t>(got));
    ::close(child.output);
    std::string* fields[] = {&rows.broken, &rows.first, &rows.second};
    std::size_t end = written.find('\n');
    rows.failed = written.compare(0, end, "1") == 0;
    for (std::string* field : fields) {
        const std::size_t start = end == std::string::npos ? end : end + 1;
        end = start == std::string::npos ? start : written.find('\n', start);
        if (end == std::string::npos) {
            rows.broken = "the child's report is cut short: " + written;
            break;
        }
        *field = written.substr(start, end - start);
    }
    return rows;
}

std::string statusText(int status)
{
    if (WIFSIGNALED(status))
        return "ended by signal " + std::to_string(WTERMSIG(status));
    return "exit code " + std::to_string(WEXITSTATUS(status));
}

const Input kFirstChecks[] = {
    {"performPlausi", theExample, performPlausi, "1",
     [](KavrelReport& r) { r.setDataSource(fileDeclaringAnEntity().c_str()); }},
    {"performFieldCheck", aField, performFieldCheck, nullptr},
};

class FirstCheck : public testing::TestWithParam<Input> {};

// A first check makes thousands of allocations, and a child's two checks
// take about half a second under the sanitizers. So the children fail every
// one of the first hundred allocations, where the rule library loads and
// registers its rule sets, and then every 31st up to the end of the check,
// through the rule set's build and the XML parser's start-up; four run at
// once.
TEST_P(FirstCheck, OfAProcess)
{
    const Input& input = GetParam();
    if (void* library = ::dlopen("libkavrel.so.1", RTLD_LAZY | RTLD_NOLOAD)) {
        ::dlclose(library);
        GTEST_SKIP() << "this process has checked before; CTest runs each test in a process of its own";
    }
    // Written before the children start, so that none leaves a copy.
    fileDeclaringAnEntity();
    std::map<pid_t, Child> running;
    std::map<std::size_t, Rows> ended;
    const auto waitForOne = [&]() -> const Rows& {
        int status = 0;
        const pid_t pid = ::waitpid(-1, &status, 0);
        const Child child = running.at(pid);
        running.erase(pid);
        return ended[child.nth] = finish(child, status);
    };
    const Child clean = startChild(input, 0, "");
    ASSERT_GE(clean.output, 0);
    running[clean.pid] = clean;
    const Rows usual = waitForOne();
    ASSERT_EQ(usual.status, 0) << statusText(usual.status);
    ASSERT_EQ(usual.second.compare(0, 2, "0 "), 0) << usual.second;

    constexpr std::size_t kEvery = 100, kStride = 31, kAtOnce = 4;
    bool reachedTheEnd = false;
    for (std::size_t nth = 1; !reachedTheEnd || !running.empty();) {
        if (!reachedTheEnd && running.size() < kAtOnce) {
            const Child child = startChild(input, nth, usual.first);
            ASSERT_GE(child.output, 0) << "no child for allocation " << nth;
            running[child.pid] = child;
            nth += nth < kEvery ? 1 : kStride;
        } else {
            const Rows& rows = waitForOne();
            reachedTheEnd |= rows.status == 0 && !rows.failed;
        }
    }

    int parserNotStarted = 0;
    for (const auto& row : ended) {
        const Rows& rows = row.second;
        SCOPED_TRACE("allocation " + std::to_string(row.first) + ": " + rows.first);
        if (rows.status != 0) {
            ADD_FAILURE() << statusText(rows.status);
            continue;
        }
        EXPECT_EQ(rows.broken, "");
        if (rows.first.find(kParserNotStarted) != std::string::npos) {
            ++parserNotStarted;
            EXPECT_EQ(rows.second, rows.first) << "the second check";
        } else {
            EXPECT_EQ(rows.second, usual.second) << "the second check";
        }
    }
    EXPECT_EQ(parserNotStarted > 0, input.check == performPlausi);
}

INSTANTIATE_TEST_SUITE_P(EachEntryPoint, FirstCheck, testing::ValuesIn(kFirstChecks),
                         [](const testing::TestParamInfo<Input>& info) { return std::string(info.param.name); });

// ------------------------------------------------- in a process that checked

// What a rule run made before memory ran out is not always given back; the
// test asks what the caller gets. The rule runtime keeps freed blocks for
// reuse, so every check of the test, the clean ones too, is left out of the
// leak check.
class LeaksIgnored {
public:
#if defined(__SANITIZE_ADDRESS__)
    LeaksIgnored() { __lsan_disable(); }
    ~LeaksIgnored() { __lsan_enable(); }
#endif
};

const Input kInputs[] = {
    {"performPlausi", theExample, performPlausi, "1"},
    // The log on standard output at level 6, which a buffer that drops
    // everything takes.
    {"performPlausi_logged",
     [](KavrelReport& r) {
         theExample(r);
         r.setLogLevel(6);
     },
     performPlausi, "1"},
    {"performPlausi_with_a_rule_error", [](KavrelReport& r) { r.setDataSource(fileWithErrors().c_str()); },
     performPlausi, "1"},
    {"performFieldCheck", aField, performFieldCheck, nullptr},
    {"performFieldCheck_with_a_rule_error",
     [](KavrelReport& r) {
         aField(r);
         r.setValue("31.02.2022");
     },
     performFieldCheck, nullptr},
};

class AllocationFailure : public testing::TestWithParam<Input> {};

// At each allocation of the check memory runs out, there once, then for good.
TEST_P(AllocationFailure, NothingLeavesAnEntryPoint)
{
    const Input& input = GetParam();
    const LeaksIgnored ignored;
    struct : std::streambuf {
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    } dropping;
    kavtest::CallersStandardOutput output(&dropping, std::locale::classic());
    KavrelReport clean;
    input.prepare(clean);
    input.check(&clean);
    ASSERT_NE(clean.getReturnCode(), -1) << outcome(clean);
    const std::string usual = outcome(clean);
    // Returns whether the nth allocation failed.
    const auto check = [&](KavrelReport& report, std::size_t nth, RanOut ranOut) {
        input.prepare(report);
        bool escaped = false;
        kavtest::failAllocation(nth, ranOut == RanOut::ForGood);
        try {
            input.check(&report);
        } catch (...) {
            escaped = true;
        }
        const bool failed = kavtest::allocationHasFailed();
        kavtest::failAllocation(0);
        EXPECT_FALSE(escaped) << "allocation " << nth;
        EXPECT_EQ(brokenPromise(input, report, usual, ranOut), "") << "allocation " << nth;
        return failed;
    };
    int ranOut = 0, inARule = 0;
    for (std::size_t nth = 1;; ++nth) {
        KavrelReport report;
        const bool failed = check(report, nth, RanOut::Once);
        if (report.getReturnCode() == -1)
            ++ranOut;
        else if (outcome(report) != usual)
            ++inARule;
        if (HasFailure() || !failed)
            break;
    }
    EXPECT_GT(ranOut, 0);
    EXPECT_GT(inARule, 0);

    for (std::size_t nth = 1;; ++nth) {
        KavrelReport report;
        const bool failed = check(report, nth, RanOut::ForGood);
        // Exhausted from the check's first allocation on, memory leaves no
        // room for an error; performPlausi's key is set without allocating.
        if (nth == 1) {
            EXPECT_EQ(outcome(report), "-1 " + text(input.failedKey));
        }
        if (HasFailure() || !failed)
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(EachInput, AllocationFailure, testing::ValuesIn(kInputs),
                         [](const testing::TestParamInfo<Input>& info) { return std::string(info.param.name); });

} // namespace
