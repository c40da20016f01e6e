// The rule checks of KNEB's report segments, their segment flows and the
// checks of the body and the root. Weights and texts are in the problem
// catalogue (problems_table.cpp).
#include "kneb.h"

#include "../common/rules.h"
#include "../common/shapes.h"

namespace KNEB_22_2_01 {

using kavrel::CheckScope;
using kavrel::countOf;
using kavrel::check;
using kavrel::currentFieldCheck;
using kavrel::detailCheck;
using kavrel::fieldCheck;
using kavrel::FlowStep;
using kavrel::indexedCheck;
using kavrel::mainFieldCheck;
using kavrel::RuleCheck;
using kavrel::SegmentRules;
namespace shapes = kavrel::shapes;

namespace {

constexpr const char* kJa = "#N_J.'Ja'";
constexpr const char* kSpaeter = "#SOFORT_SPAETER.'Später'";

// ---------------------------------------------------------------------------
// Conditions of the segment checks

// Joint noises on both sides need the answer whether they are equally strong.
bool ALL01_bnd_23_bnd_24_bnd_25(CheckScope& s)
{
    return s.filled(s.value("bnd_23")) && s.filled(s.value("bnd_24")) &&
           s.eq(s.value("bnd_23"), s.classificationByValue(kJa)) &&
           s.eq(s.value("bnd_24"), s.classificationByValue(kJa)) && s.empty(s.value("bnd_25"));
}

// ---------------------------------------------------------------------------
// Conditions of the body

bool onlyElementLacks(CheckScope& s, const char* segment, const char* field)
{
    return s.eq(s.count(segment), s.number(1)) && s.empty(s.value(segment, 0, field));
}

bool ALL01_vne_9(CheckScope& s) { return onlyElementLacks(s, "vne", "vne_9"); }
bool ALL01_gew_5(CheckScope& s) { return onlyElementLacks(s, "gew", "gew_5"); }

// Runs only behind ALL50_abs, so there is exactly one abs element.
bool ALL01_abs_8(CheckScope& s) { return s.empty(s.value("abs", 0, "abs_8")); }

// ---------------------------------------------------------------------------
// Segment checks and flows. Fields run in the order of their numbers (dis:
// of its declaration); each check stands where the flow places it, which is
// not always right after its fields.

const FlowStep kAnlFlow[] = {fieldCheck("anl_1"), fieldCheck("anl_2")};

const FlowStep kBbvFlow[] = {fieldCheck("bbv_1")};

const RuleCheck kBesChecks[] = {
    detailCheck("ALL01_bes_1_bes_2", "bes_1", kSpaeter, "bes_2"),
    mainFieldCheck("ALL03_bes_2", "bes_2", shapes::invalidTyp1Date),
};
const FlowStep kBesFlow[] = {
    fieldCheck("bes_1"), fieldCheck("bes_2"), check("ALL03_bes_2"),
    fieldCheck("bes_3"), check("ALL01_bes_1_bes_2"), fieldCheck("bes_4"),
};

const FlowStep kBfbFlow[] = {fieldCheck("bfb_3"), fieldCheck("bfb_4")};

const RuleCheck kBndChecks[] = {
    detailCheck("ALL01_bnd_12_bnd_13", "bnd_12", kJa, "bnd_13"),
    detailCheck("ALL01_bnd_17_bnd_18", "bnd_17", "#NORMAL_VERAENDERT.'verändert'", "bnd_18"),
    detailCheck("ALL01_bnd_1_bnd_2", "bnd_1", kJa, "bnd_2"),
    detailCheck("ALL01_bnd_21_bnd_22", "bnd_21", kJa, "bnd_22"),
    mainFieldCheck("ALL01_bnd_23_bnd_24_bnd_25", "bnd_25", ALL01_bnd_23_bnd_24_bnd_25),
    detailCheck("ALL01_bnd_37_bnd_38", "bnd_37", kJa, "bnd_38"),
    detailCheck("ALL01_bnd_37_bnd_50", "bnd_37", kJa, "bnd_50"),
    detailCheck("ALL01_bnd_3_bnd_4", "bnd_3", kJa, "bnd_4"),
    detailCheck("ALL01_bnd_41_bnd_42", "bnd_41", kJa, "bnd_42"),
    detailCheck("ALL01_bnd_43_bnd_44", "bnd_43", kJa, "bnd_44"),
    detailCheck("ALL01_bnd_45_bnd_46", "bnd_45",
                "#VORDERE_HINTERE_NICHT_PRUEFBAR.'nicht prüfbar'", "bnd_46"),
    detailCheck("ALL01_bnd_5_bnd_6", "bnd_5", kJa, "bnd_6"),
    detailCheck("ALL01_bnd_7_bnd_8", "bnd_7", kJa, "bnd_8"),
    detailCheck("ALL01_bnd_9_bnd_10", "bnd_9", kJa, "bnd_10"),
};
const FlowStep kBndFlow[] = {
    fieldCheck("bnd_1"),  fieldCheck("bnd_2"),  check("ALL01_bnd_1_bnd_2"),
    fieldCheck("bnd_3"),  fieldCheck("bnd_4"),  check("ALL01_bnd_3_bnd_4"),
    fieldCheck("bnd_5"),  fieldCheck("bnd_6"),  check("ALL01_bnd_5_bnd_6"),
    fieldCheck("bnd_7"),  fieldCheck("bnd_8"),  check("ALL01_bnd_7_bnd_8"),
    fieldCheck("bnd_9"),  fieldCheck("bnd_10"), check("ALL01_bnd_9_bnd_10"),
    fieldCheck("bnd_11"), fieldCheck("bnd_12"), fieldCheck("bnd_13"),
    check("ALL01_bnd_12_bnd_13"),
    fieldCheck("bnd_14"), fieldCheck("bnd_15"), fieldCheck("bnd_16"),
    fieldCheck("bnd_17"), fieldCheck("bnd_18"), check("ALL01_bnd_17_bnd_18"),
    fieldCheck("bnd_21"), fieldCheck("bnd_22"), check("ALL01_bnd_21_bnd_22"),
    fieldCheck("bnd_23"), fieldCheck("bnd_24"), fieldCheck("bnd_25"),
    check("ALL01_bnd_23_bnd_24_bnd_25"),
    fieldCheck("bnd_26"), fieldCheck("bnd_27"), fieldCheck("bnd_28"),
    fieldCheck("bnd_29"), fieldCheck("bnd_30"), fieldCheck("bnd_31"),
    fieldCheck("bnd_32"), fieldCheck("bnd_33"), fieldCheck("bnd_34"),
    fieldCheck("bnd_35"), fieldCheck("bnd_36"), fieldCheck("bnd_37"),
    fieldCheck("bnd_38"), check("ALL01_bnd_37_bnd_38"),
    fieldCheck("bnd_41"), fieldCheck("bnd_42"), check("ALL01_bnd_41_bnd_42"),
    fieldCheck("bnd_43"), fieldCheck("bnd_44"), check("ALL01_bnd_43_bnd_44"),
    fieldCheck("bnd_45"), fieldCheck("bnd_46"), check("ALL01_bnd_45_bnd_46"),
    fieldCheck("bnd_47"), fieldCheck("bnd_48"), fieldCheck("bnd_49"),
    fieldCheck("bnd_50"), check("ALL01_bnd_37_bnd_50"),
};

const RuleCheck kGewChecks[] = {
    detailCheck("ALL01_gew_1_gew_2", "gew_1", kJa, "gew_2"),
    detailCheck("ALL01_gew_3_gew_4", "gew_3", kJa, "gew_4"),
    detailCheck("ALL01_gew_5_gew_6", "gew_5", kJa, "gew_6"),
};
const FlowStep kGewFlow[] = {
    fieldCheck("gew_1"), fieldCheck("gew_2"), check("ALL01_gew_1_gew_2"),
    fieldCheck("gew_3"), fieldCheck("gew_4"), check("ALL01_gew_3_gew_4"),
    fieldCheck("gew_5"), fieldCheck("gew_6"), check("ALL01_gew_5_gew_6"),
    fieldCheck("gew_7"), fieldCheck("gew_8"),
};

const RuleCheck kSpbChecks[] = {
    detailCheck("ALL01_spb_1_spb_2", "spb_1", kJa, "spb_2"),
};
const FlowStep kSpbFlow[] = {fieldCheck("spb_1"), fieldCheck("spb_2"), check("ALL01_spb_1_spb_2")};

const FlowStep kTknFlow[] = {fieldCheck("tkn_1"), fieldCheck("tkn_2"), fieldCheck("tkn_3")};

const FlowStep kUukFlow[] = {
    fieldCheck("uuk_1"), fieldCheck("uuk_2"), fieldCheck("uuk_3"),
    fieldCheck("uuk_4"), fieldCheck("uuk_5"), fieldCheck("uuk_8"),
};

const RuleCheck kVneChecks[] = {
    detailCheck("ALL01_vne_1_vne_2", "vne_1", kJa, "vne_2"),
    detailCheck("ALL01_vne_3_vne_4", "vne_3", kSpaeter, "vne_4"),
};
const FlowStep kVneFlow[] = {
    fieldCheck("vne_1"), check("ALL01_vne_1_vne_2"), fieldCheck("vne_2"), fieldCheck("vne_3"),
    check("ALL01_vne_3_vne_4"), fieldCheck("vne_4"), fieldCheck("vne_9"),
};

const RuleCheck kWmeChecks[] = {
    detailCheck("ALL01_wme_1_wme_2", "wme_1", kJa, "wme_2"),
};
const FlowStep kWmeFlow[] = {fieldCheck("wme_1"), fieldCheck("wme_2"), check("ALL01_wme_1_wme_2")};

const FlowStep kWubFlow[] = {fieldCheck("wub_1")};

}  // namespace

const SegmentRules kOwnSegmentRules[] = {
    {"anl", kAnlFlow, countOf(kAnlFlow), nullptr, 0},
    {"bbv", kBbvFlow, countOf(kBbvFlow), nullptr, 0},
    {"bes", kBesFlow, countOf(kBesFlow), kBesChecks, countOf(kBesChecks)},
    {"bfb", kBfbFlow, countOf(kBfbFlow), nullptr, 0},
    {"bnd", kBndFlow, countOf(kBndFlow), kBndChecks, countOf(kBndChecks)},
    {"gew", kGewFlow, countOf(kGewFlow), kGewChecks, countOf(kGewChecks)},
    {"spb", kSpbFlow, countOf(kSpbFlow), kSpbChecks, countOf(kSpbChecks)},
    {"tkn", kTknFlow, countOf(kTknFlow), nullptr, 0},
    {"uuk", kUukFlow, countOf(kUukFlow), nullptr, 0},
    {"vne", kVneFlow, countOf(kVneFlow), kVneChecks, countOf(kVneChecks)},
    {"wme", kWmeFlow, countOf(kWmeFlow), kWmeChecks, countOf(kWmeChecks)},
    {"wub", kWubFlow, countOf(kWubFlow), nullptr, 0},
};
const int kOwnSegmentRulesCount = countOf(kOwnSegmentRules);

// Cardinality checks (current-field writer) and cross-segment checks of the
// body. ALL01_gew_5 and UVT41 refer to a field of element 0 of their
// segment; ALL01_vne_9 and ALL01_abs_8 to the current field, which is none.
const RuleCheck kBodyChecks[] = {
    currentFieldCheck("ALL01_abs_8", ALL01_abs_8),
    indexedCheck("ALL01_gew_5", "gew", "gew_5", ALL01_gew_5),
    currentFieldCheck("ALL01_vne_9", ALL01_vne_9),
    currentFieldCheck("ALL50_abs", shapes::countNotExactly, "abs", 1),
    currentFieldCheck("ALL50_anl", shapes::countNotExactly, "anl", 1),
    currentFieldCheck("ALL50_bbv", shapes::countNotExactly, "bbv", 1),
    currentFieldCheck("ALL50_bes", shapes::countNotExactly, "bes", 1),
    currentFieldCheck("ALL50_bfb", shapes::countNotExactly, "bfb", 1),
    currentFieldCheck("ALL50_bnd", shapes::countNotExactly, "bnd", 1),
    currentFieldCheck("ALL50_gew", shapes::countNotExactly, "gew", 1),
    currentFieldCheck("ALL50_not", shapes::countOutside, "not", 0, 1),
    currentFieldCheck("ALL50_spb", shapes::countNotExactly, "spb", 1),
    currentFieldCheck("ALL50_swh", shapes::countNotExactly, "swh", 1),
    currentFieldCheck("ALL50_tkn", shapes::countNotExactly, "tkn", 1),
    currentFieldCheck("ALL50_unh", shapes::countNotExactly, "unh", 1),
    currentFieldCheck("ALL50_uuk", shapes::countNotExactly, "uuk", 1),
    currentFieldCheck("ALL50_uvt", shapes::countNotExactly, "uvt", 1),
    currentFieldCheck("ALL50_vin", shapes::countNotExactly, "vin", 1),
    currentFieldCheck("ALL50_vne", shapes::countNotExactly, "vne", 1),
    currentFieldCheck("ALL50_wme", shapes::countNotExactly, "wme", 1),
    currentFieldCheck("ALL50_wub", shapes::countOutside, "wub", 0, 1),
    indexedCheck("UVT41_uvt_4_vin_9", "uvt", "uvt_4", shapes::birthAfterAccident),
};
const int kBodyCheckCount = countOf(kBodyChecks);

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_kneb", shapes::countNotExactly, "kneb", 1),
    currentFieldCheck("ALL50_unb", shapes::countNotExactly, "unb", 1),
};
const int kRootCheckCount = countOf(kRootChecks);

}  // namespace KNEB_22_2_01
