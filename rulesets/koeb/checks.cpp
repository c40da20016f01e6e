// The rule checks of KOEB's report segments, their segment flows and the
// checks of the body and the root. Weights and texts are in the problem
// catalogue (problems_table.cpp).
#include "koeb.h"

#include <string>

#include "../common/scope.h"
#include "../common/segments.h"
#include "../common/shapes.h"
#include "tables.h"

namespace KOEB_22_2_01 {

using namespace kavrel;

namespace {

// The accident date the body flow handed the bek element.
pl::LocalVariable& wertUvt4(CheckScope& s) { return s.segment().topicVariable(); }

// ---------------------------------------------------------------------------
// Conditions of the bek checks

// A valid examination date before the accident date the body flow handed
// the element; silent without a usable accident date.
bool ALL06_bek_2_wert_uvt_4(CheckScope& s)
{
    pl::RuntimeContext* context = s.context();
    if (!(s.filled(wertUvt4(s).get(context)) && s.filled(s.value("bek_2")) &&
          s.typeConform(s.value("bek_2"), pl::FT_DATE, tables::kDateMask))) {
        return false;
    }
    pl::Value* accident = wertUvt4(s).get(context);
    pl::Value* examination = s.value("bek_2");
    return !CheckScope::isTrue(pruefeDatumGroesserGleichDatumTyp1(*s.segment().datumtyp1(), context,
                                                                   examination, accident));
}

// Both dates in the short text, the accident date read first; a failure to
// compose it keeps the catalogue's text with its placeholders.
void describeAll06(CheckScope& s, pl::PlausiProblem* problem)
{
    rewriteDescriptions(problem, Descriptions::Short, [&] {
        const std::string accident = wertUvt4(s).get(s.context())->asString();
        const std::string examination = s.value("bek_2")->asString();
        return "ALL06#2 Das Untersuchungsdatum (" + examination + ") mu\337 am oder nach dem Unfalldatum (" +
               accident + ") liegen.";
    });
}

// Longer values are the field check's matter.
bool ALL15_bek_12(CheckScope& s)
{
    return s.filled(s.value("bek_12")) &&
           CheckScope::isTrue(pl::Functions::le(s.context(), s.length(s.value("bek_12")), s.number(7))) &&
           !CheckScope::isTrue(static_cast<TB_blutdruck*>(s.segment().helper(tables::kBlutdruckHelper))
                                   ->pruefeBlutdruck(s.context(), s.value("bek_12")));
}

// ---------------------------------------------------------------------------
// Conditions of the body

bool ALL50_atm(CheckScope& s) { return s.ne(s.count("atm"), s.count("bek")); }
bool ALL50_anzahl_bek_atm(CheckScope& s) { return s.ne(s.count("bek"), s.count("atm")); }
bool ALL50_bem(CheckScope& s) { return s.gt(s.count("bem"), s.count("bek")); }

// From one to five son per bek, counted over all of them.
bool ALL50_son(CheckScope& s)
{
    return s.lt(s.count("son"), s.count("bek")) ||
           s.gt(s.count("son"), pl::Functions::mult(s.context(), s.number(5), s.count("bek")));
}

template <pl::Value* (*Function)(pl::RuntimeContext*, Body&)>
bool returnsOne(CheckScope& s)
{
    return s.eq(Function(s.context(), s.body()), s.number(1));
}

// ---------------------------------------------------------------------------
// Segment checks and flows. Fields run in the order of their numbers, which
// for auf and bek is not the structure order; a check stands after the last
// of its fields.

const RuleCheck kAufChecks[] = {
    detailCheck("ALL01_auf_12_auf_23", "auf_12", common::kJa, "auf_23"),
    detailCheck("ALL01_auf_16_auf_24", "auf_16", common::kJa, "auf_24"),
    detailCheck("ALL01_auf_5_auf_22", "auf_5", common::kUnknownListJa, "auf_22"),
};
const FlowStep kAufFlow[] = {
    fieldCheck("auf_5"),  fieldCheck("auf_12"), fieldCheck("auf_16"),       fieldCheck("auf_21"),
    fieldCheck("auf_22"), check("ALL01_auf_5_auf_22"), fieldCheck("auf_23"), check("ALL01_auf_12_auf_23"),
    fieldCheck("auf_24"), check("ALL01_auf_16_auf_24"),
};

const RuleCheck kBekChecks[] = {
    timeCheck("ALL03_bek_3", "bek_3"),
    currentFieldCheck("ALL06_bek_2_wert_uvt_4", ALL06_bek_2_wert_uvt_4).withText(describeAll06)
        .usesHelper(tables::kDatumTyp1Helper),
    currentFieldCheck("ALL15_bek_12", ALL15_bek_12).usesHelper(tables::kBlutdruckHelper),
};
const FlowStep kBekFlow[] = {
    fieldCheck("bek_1"),  fieldCheck("bek_2"),  check("ALL06_bek_2_wert_uvt_4"),
    fieldCheck("bek_3"),  check("ALL03_bek_3"), fieldCheck("bek_4"),
    fieldCheck("bek_5"),  fieldCheck("bek_6"),  fieldCheck("bek_7"),
    fieldCheck("bek_8"),  fieldCheck("bek_9"),  fieldCheck("bek_10"),
    fieldCheck("bek_11"), fieldCheck("bek_12"), check("ALL15_bek_12"),
    fieldCheck("bek_13"), fieldCheck("bek_15"), fieldCheck("bek_16"),
};

const SegmentRules kSegmentRules[] = {
    derivedFlow("atm"),
    explicitFlow("auf", kAufFlow, kAufChecks),
    explicitFlow("bek", kBekFlow, kBekChecks),
    derivedFlow("bem"),
    derivedFlow("son"),
    derivedFlow("tko"),
};

// Cardinality checks (current-field writer), pairing and cross-segment
// checks (reference field of element 0 of a segment) of the body; those of
// the shared segments come with them.
const RuleCheck kBodyChecks[] = {
    indexedCheck("ALL15_dis_4", "dis", "dis_4", returnsOne<dis_4_darf_nur_0_sein>),
    currentFieldCheck("ALL50_anzahl_bek_atm", ALL50_anzahl_bek_atm),
    currentFieldCheck("ALL50_atm", ALL50_atm),
    indexedCheck("ALL50_atm_1_bek_1", "atm", "atm_1", returnsOne<atm_1_passt_zu_bek_1>),
    currentFieldCheck("ALL50_auf", shapes::countNotExactly, "auf", 1),
    indexedCheck("ALL50_bek_1_atm_1", "atm", "atm_1", returnsOne<bek_1_passt_zu_atm_1>),
    indexedCheck("ALL50_bek_1_bem_1", "bem", "bem_1", returnsOne<bek_1_passt_zu_bem_1>),
    indexedCheck("ALL50_bek_1_son_1", "son", "son_1", returnsOne<bek_1_passt_zu_son_1>),
    currentFieldCheck("ALL50_bem", ALL50_bem),
    indexedCheck("ALL50_bem_1_bek_1", "bem", "bem_1", returnsOne<bem_1_passt_zu_bek_1>),
    currentFieldCheck("ALL50_son", ALL50_son),
    indexedCheck("ALL50_son_1_bek_1", "son", "son_1", returnsOne<son_1_passt_zu_bek_1>),
    currentFieldCheck("ALL50_tko", shapes::countNotExactly, "tko", 1),
    indexedCheck("BEK01_bek_1_bek_1", "bek", "bek_1", returnsOne<bek_1_passt_zu_bek_1>),
};

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_koeb", shapes::countNotExactly, "koeb", 1),
};

}  // namespace

// dis_4_darf_nur_0_sein looks up the AO entry (functions.cpp).
const char* const kValueKeys[] = {common::kAoClassification};

const RuleSetPart kOwnPart = {
    kOwnSegments, kOwnFields, kOwnValueLists, kOwnProblems, kSegmentRules, kBodyChecks, kRootChecks,
    kValueKeys,
};

}  // namespace KOEB_22_2_01
