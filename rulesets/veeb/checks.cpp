// The rule checks of VEEB's own segments and of its root, and the rows in
// which VEEB differs from the shared segments. Weights and texts are in the
// problem catalogue (problems_table.cpp).
#include "veeb.h"

#include "../common/scope.h"
#include "../common/shapes.h"
#include "tables.h"

namespace VEEB_22_2_01 {

using namespace kavrel;

namespace {

// ALL03 of ass_5 and ass_6: a value written with a leading zero, whatever
// its field check found.
bool leadingZero(CheckScope& s)
{
    const char* field = s.check().refField;
    return s.filled(s.value(field)) &&
           CheckScope::isTrue(pl::Functions::BEGINNT_MIT(s.context(), s.value(field), s.text("0")));
}

const RuleCheck kAssChecks[] = {
    mainFieldCheck("ALL03_ass_5", "ass_5", leadingZero),
    mainFieldCheck("ALL03_ass_6", "ass_6", leadingZero),
};

const SegmentRules kSegmentRules[] = {
    derivedFlow("ass", kAssChecks),
};

const RuleCheck kBodyChecks[] = {
    currentFieldCheck("ALL50_ass", shapes::countNotExactly, "ass", 1),
    currentFieldCheck("ALL50_svb", shapes::countNotExactly, "svb", 1),
    currentFieldCheck("ALL50_ver", shapes::countOutside, "ver", 1, 4),
};

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_veeb", shapes::countNotExactly, "veeb", 1),
};

// VEEB spells the software module's name in capitals.
const tables::FieldRow kFieldOverrides[] = {
    tables::displayNameOf("swh", "swh_7", "Version des SWH-KAVREL-Moduls"),
};

}  // namespace

const RuleSetPart kOwnPart = {
    kOwnSegments, kOwnFields, kOwnValueLists, kOwnProblems, kSegmentRules, kBodyChecks, kRootChecks,
};

const RuleSetPart kOverridePart = RuleSetPart{}.withFields(kFieldOverrides);

}  // namespace VEEB_22_2_01
