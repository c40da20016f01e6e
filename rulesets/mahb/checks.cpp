// MAHB's own rule checks: the conditions and flow of kdi, the checks of the
// body and the root, and where MAHB's shared segments differ from the common
// ones. Weights and texts are in the problem catalogue (problems_table.cpp).
#include "mahb.h"

#include <string>

#include "tables.h"

#include "../common/scope.h"
#include "../common/segments.h"
#include "../common/shapes.h"

namespace MAHB_22_2_01 {

using namespace kavrel;

namespace {

// ---------------------------------------------------------------------------
// Conditions

// The entry with code 2 is "Ja, >= 10 v. H.", although the check's text
// speaks of "> 10". A kdi_8 that is no whole number is there, not missing.
constexpr const char* kMdeFrom10 = "#MINDERUNG_DER_ERWERBSFAEHIGKEIT.'Ja, >= 10 v. H.'";
const char* const kValueKeys[] = {kMdeFrom10};

bool ALL01_kdi_8_kdi_19(CheckScope& s)
{
    return s.filled(s.value("kdi_19")) && s.eq(s.value("kdi_19"), s.classificationByValue(kMdeFrom10)) &&
           s.empty(s.value("kdi_8"));
}

// Both are date values; against an absent kdi_20 the comparison is false.
bool KDI21_kdi_20_kdi_21(CheckScope& s)
{
    return s.filled(s.value("kdi_21")) && s.lt(s.value("kdi_21"), s.value("kdi_20"));
}

// The problem's texts name both dates, each text composed from fresh reads
// of the two fields; a text that cannot be composed keeps the catalogue's.
void KDI21_text(CheckScope& s, pl::PlausiProblem* problem)
{
    rewriteDescriptions(problem, Descriptions::ShortAndLong, [&] {
        pl::Value* kdi20 = s.value("kdi_20");
        pl::Value* kdi21 = s.value("kdi_21");
        return std::string("KDI21#2 Die Behandlung zu Lasten der (gesetzlichen) Krankenversicherung darf erst "
                           "erfolgen (") +
               kdi21->asString() + "), wenn die Behandlung nicht mehr zu Lasten der UV geht (" +
               kdi20->asString() + ").";
    });
}

// ALL50_kdi asks the rule property ANZ_KDI_UNGUELTIG: the count of kdi is not 1.
bool ALL50_kdi(CheckScope& s)
{
    return CheckScope::isTrue(shapes::countNotOneProperty(s, "ANZ_KDI_UNGUELTIG", "kdi"));
}

// ---------------------------------------------------------------------------
// Checks and flow of kdi

const RuleCheck kKdiChecks[] = {
    mainFieldCheck("ALL01_kdi_8_kdi_19", "kdi_8", ALL01_kdi_8_kdi_19),
    mainFieldCheck("KDI21_kdi_20_kdi_21", "kdi_21", KDI21_kdi_20_kdi_21).withText(KDI21_text),
};
// KDI21 compares the two dates only when both passed their own field checks.
const FlowStep kKdiFlow[] = {
    fieldCheck("kdi_3"),  fieldCheck("kdi_19"), fieldCheck("kdi_8"),  check("ALL01_kdi_8_kdi_19"),
    fieldCheck("kdi_9"),  fieldCheck("kdi_10"), fieldCheck("kdi_11"), fieldCheck("kdi_12"),
    fieldCheck("kdi_13"), fieldCheck("kdi_14"), fieldCheck("kdi_16"), chainingFieldCheck("kdi_20"),
    chainingFieldCheck("kdi_21"), chained("KDI21_kdi_20_kdi_21"), fieldCheck("kdi_22"),
};

const SegmentRules kSegmentRules[] = {
    explicitFlow("kdi", kKdiFlow, kKdiChecks),
};

const RuleCheck kBodyChecks[] = {
    currentFieldCheck("ALL50_kdi", ALL50_kdi),
};

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_mahb", shapes::countNotExactly, "mahb", 1),
};

// ---------------------------------------------------------------------------
// Where MAHB's shared segments differ: ALL50_ufb and ALL50_ksd weigh 3,
// ALL50_uvt counts through a rule property, UVT41's problem carries no
// reference field.

const tables::ProblemRow kOverriddenProblems[] = {
    tables::weightOf("ALL50_ufb", 3),
    tables::weightOf("ALL50_ksd", 3),
};

const RuleCheck kOverriddenBodyChecks[] = {
    common::kAll50UvtThroughProperty,
    noReferenceFieldOf("UVT41_uvt_4_vin_9"),
};

}  // namespace

const RuleSetPart kOwnPart = {
    kOwnSegments, kOwnFields, kOwnValueLists, kOwnProblems, kSegmentRules, kBodyChecks, kRootChecks,
    kValueKeys,
};

const RuleSetPart kOverridePart =
    RuleSetPart{}.withProblems(kOverriddenProblems).withBodyChecks(kOverriddenBodyChecks);

}  // namespace MAHB_22_2_01
