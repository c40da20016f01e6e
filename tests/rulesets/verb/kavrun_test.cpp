// A VERB fault through the console program, as a separate process.
#include <gtest/gtest.h>

#include "harness.h"

namespace {

using namespace kavtest;

const FileCase kCases[] = {
    {"kto without rel", {removeElement("verb/rel")}, 2,
     {ruleError("#ALL50_kto_sri_rel", "", "", "ALL50",
                "Das Segment Konto (kto) darf nur vorkommen, wenn die Segmente Sonstige Rechnungsinfo (sri) und "
                "Rechnung (rel) ebenfalls vorkommen.")}},
};

TEST(VerbKavrun, ExitCodeKeyAndErrorLog) { expectCases("VERB", kCases, Route::Kavrun); }

}  // namespace
