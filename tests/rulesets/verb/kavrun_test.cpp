// The VERB example through the console program, as a separate process.
#include <gtest/gtest.h>

#include "harness.h"

namespace {

const kavtest::FileCase kCases[] = {
    {"clean example", {}, 0, {}},
    {"kto without rel", {kavtest::removeElement("verb/rel")}, 2,
     {{"#ALL50_kto_sri_rel", "", "", 1, 2, "ALL50",
       "Das Segment Konto (kto) darf nur vorkommen, wenn die Segmente Sonstige Rechnungsinfo (sri) und "
       "Rechnung (rel) ebenfalls vorkommen."}}},
};

TEST(VerbKavrun, ExitCodeKeyAndErrorLog) { kavtest::expectCases("VERB", kCases, kavtest::Route::Kavrun); }

}  // namespace
