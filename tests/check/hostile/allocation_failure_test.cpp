// Memory that runs out at any one allocation of a check: nothing leaves an
// entry point. The check ends with -1 and its fixed text; or, where it ran
// out inside a rule, with that rule's problem, as any failure inside a rule
// ends (the key "1", never a clean result); or with the clean result where
// it needed nothing more of what failed.
#include <gtest/gtest.h>

#include <cstring>
#include <streambuf>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "allocation_control.h"
#include "kavcheck/kavcheck.h"
#include "standard_output.h"

namespace {

const std::string kExample = std::string(KAV_EXAMPLES) + "/abrz-beispiel.xml";

std::string outcome(const KavrelReport& report)
{
    std::string text = std::to_string(report.getReturnCode()) + " " +
                       (report.getCheckKey() ? report.getCheckKey() : "(kein Schl\374ssel)");
    for (int i = 0; i < report.getNumOfErrors(); ++i) {
        const KavrelError* error = report.getError(i);
        text += std::string(" [") + (error->getId() ? error->getId() : "-") + ": " +
                (error->getTextShort() ? error->getTextShort() : "-") + "]";
    }
    return text;
}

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

TEST(AllocationFailure, NothingLeavesAnEntryPoint)
{
    const struct {
        const char* name;
        void (*prepare)(KavrelReport&);
        void (*check)(KavrelReport*);
        const char* failedKey;
    } entryPoints[] = {
        {"performPlausi", [](KavrelReport& r) { r.setDataSource(kExample.c_str()); }, performPlausi, "1"},
        // The log on standard output at level 6, which a buffer that drops
        // everything takes.
        {"performPlausi, logged",
         [](KavrelReport& r) {
             r.setDataSource(kExample.c_str());
             r.setLogLevel(6);
         },
         performPlausi, "1"},
        {"performFieldCheck",
         [](KavrelReport& r) {
             r.setPlausiName("ABRZ");
             r.setField("/abrz_file/abrz/rel[2]/rel_1");
             r.setValue("08.03.2022");
         },
         performFieldCheck, nullptr},
    };
    const LeaksIgnored ignored;
    struct : std::streambuf {
        int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    } dropping;
    kavtest::CallersStandardOutput output(&dropping, std::locale::classic());
    for (const auto& entryPoint : entryPoints) {
        SCOPED_TRACE(entryPoint.name);
        KavrelReport clean;
        entryPoint.prepare(clean);
        entryPoint.check(&clean);
        ASSERT_EQ(clean.getReturnCode(), 0) << outcome(clean);
        int ranOut = 0, inARule = 0;
        for (std::size_t nth = 1;; ++nth) {
            KavrelReport report;
            entryPoint.prepare(report);
            bool escaped = false;
            kavtest::failAllocation(nth);
            try {
                entryPoint.check(&report);
            } catch (...) {
                escaped = true;
            }
            const bool failed = kavtest::allocationHasFailed();
            kavtest::failAllocation(0);
            ASSERT_FALSE(escaped) << "allocation " << nth;
            const std::string result = outcome(report);
            const std::string failedKey = entryPoint.failedKey ? entryPoint.failedKey : "";
            const std::string key = report.getCheckKey() ? report.getCheckKey() : "";
            if (report.getReturnCode() == 0) {
                EXPECT_EQ(result, outcome(clean)) << "allocation " << nth;
            } else if (report.getReturnCode() == -1) {
                ++ranOut;
                EXPECT_EQ(key, failedKey) << "allocation " << nth << ": " << result;
                EXPECT_NE(result.find("[Ausnahmefehler: Plausi konnte nicht ausgef\374hrt werden.]"), std::string::npos)
                    << "allocation " << nth << ": " << result;
            } else {
                ++inARule;
                EXPECT_EQ(report.getReturnCode(), 2) << "allocation " << nth << ": " << result;
                EXPECT_EQ(key, failedKey) << "allocation " << nth << ": " << result;
            }
            if (!failed)
                break;
        }
        EXPECT_GT(ranOut, 0);
        EXPECT_GT(inARule, 0);
    }
}

} // namespace
