// The ABRZ rule set through the console program, as a separate process: exit
// code, error log and check key of edits of the clean example.
#include <string>

#include <gtest/gtest.h>

#include "harness.h"

namespace {

TEST(AbrzKavrun, ExitCodesErrorLogsAndKeys)
{
    const kavtest::FileCase cases[] = {
        // A clean file exits with 0 and its 30-character key: aba_1 at its
        // maximum length.
        {"clean", {kavtest::set("abrz/aba/aba_1", std::string(120, 'A'))}, 0, {}},
        {"rule problem", {kavtest::duplicate("abrz/kto"), kavtest::duplicate("abrz/kto")}, 2,
         {{"#ALL50_kto", "", "", 1, 2, "ALL50", "Das Segment Konto (kto) muss 1 bis 2 Mal vorkommen."}}},
        {"structure error",
         {kavtest::insertAfter("abrz/dis", "<tab><tab_1>Text</tab_1></tab>"), kavtest::duplicate("abrz/tab")}, 1,
         {kavtest::xmlError("tab darf höchstens ein Mal vorkommen.")}},
    };
    kavtest::expectCases("ABRZ", cases, kavtest::Route::Kavrun);
}

}  // namespace
