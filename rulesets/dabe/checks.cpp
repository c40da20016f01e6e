// DABE's own rule checks: their conditions, the checks of its own segments,
// of the body and of the root, the rows in which it differs from the shared
// segments, and the body flow's steps for rel and kto. Weights and texts are
// in the problem catalogue (problems_table.cpp).
#include <cstring>

#include "dabe.h"
#include "tables.h"

#include "../common/rules.h"
#include "../common/shapes.h"

namespace DABE_22_2_01 {

using kavrel::CheckScope;
using kavrel::currentFieldCheck;
using kavrel::derivedFlow;
using kavrel::digitMaskChain;
using kavrel::indexedCheck;
using kavrel::mainFieldCheck;
using kavrel::RuleCheck;
using kavrel::SegmentRules;
namespace shapes = kavrel::shapes;

namespace {

constexpr const char* kIkMask = "0#########";

// The list entries the conditions compare with, by value key.
constexpr const char* kJa = "#N_J.'Ja'";
constexpr const char* kNein = "#N_J.'Nein'";
constexpr const char* kUnbekanntJa = "#N_J_UNBEKANNT.'Ja'";
constexpr const char* kKeineBehandlungUv = "#ART_DER_BEHANDLUNG.'keine Behandlung zu Lasten der UV.'";
constexpr const char* kAllgemeineBehandlung = "#ART_DER_BEHANDLUNG_BESONDERE.'allgemeine Behandlung'";
constexpr const char* kBesondereBehandlung = "#ART_DER_BEHANDLUNG_BESONDERE.'besondere Behandlung'";
constexpr const char* kKeineBehandlungGesUv =
    "#ART_DER_BEHANDLUNG_BESONDERE.'keine Behandlung zu Lasten der ges. UV'";
constexpr const char* kHeilbehandlungEingeleitet =
    "#ART_DER_BEHANDLUNG_BESONDERE.'besondere Heilbehandlung eingeleitet'";
constexpr const char* kHeilbehandlungEinleiten =
    "#ART_DER_BEHANDLUNG_BESONDERE.'besondere Heilbehandlung einleiten'";
constexpr const char* kAmbulant = "#BEHANDLUNGSTYP.'ambulant'";
constexpr const char* kJaVav = "#N__J_VAV__J_SAV.'Ja - VAV'";
constexpr const char* kJaSav = "#N__J_VAV__J_SAV.'Ja - SAV'";
const char* const kValueKeys[] = {
    kJa, kNein, kUnbekanntJa, kKeineBehandlungUv, kAllgemeineBehandlung, kBesondereBehandlung,
    kKeineBehandlungGesUv, kHeilbehandlungEingeleitet, kHeilbehandlungEinleiten, kAmbulant, kJaVav, kJaSav,
};

// ---------------------------------------------------------------------------
// Conditions of the segment checks

// The field is filled and holds the list entry of the value key.
bool holds(CheckScope& s, const char* field, const char* key)
{
    return s.filled(s.value(field)) && s.eq(s.value(field), s.classificationByValue(key));
}

// The check's main field is missing while `field` holds the entry of `key`.
bool missingWhen(CheckScope& s, const char* field, const char* key)
{
    return holds(s, field, key) && s.empty(s.value(s.check().refField));
}

bool ALL01_bed_1_bed_2(CheckScope& s) { return missingWhen(s, "bed_1", kJa); }
bool ALL01_bef_2_bef_3(CheckScope& s) { return missingWhen(s, "bef_2", kUnbekanntJa); }

// The four address fields of a referral: beh_7 to beh_10, asked for by beh_14.
bool referralAddressMissing(CheckScope& s) { return missingWhen(s, "beh_14", kJa); }
bool ALL01_beh_1_beh_3(CheckScope& s) { return missingWhen(s, "beh_1", kAllgemeineBehandlung); }

// Looks its entry up in ART_DER_BEHANDLUNG, unlike the other checks of beh_1;
// both entries have the code '3'.
bool ALL01_beh_1_beh_15(CheckScope& s) { return missingWhen(s, "beh_1", kKeineBehandlungUv); }

bool ALL02_beh_1_beh_2(CheckScope& s)
{
    return holds(s, "beh_1", kKeineBehandlungGesUv) && s.filled(s.value("beh_2"));
}

// beh_1 takes the codes 1 to 5, but 4 and 5 are no longer allowed.
bool ALL15_beh_1(CheckScope& s)
{
    return s.filled(s.value("beh_1")) && s.eq(s.length(s.value("beh_1")), s.number(1)) &&
           (s.eq(s.value("beh_1"), s.classificationByValue(kHeilbehandlungEingeleitet)) ||
            s.eq(s.value("beh_1"), s.classificationByValue(kHeilbehandlungEinleiten)));
}

bool BEH01_beh_1_beh_2(CheckScope& s)
{
    return holds(s, "beh_1", kAllgemeineBehandlung) &&
           (s.empty(s.value("beh_2")) ||
            (s.filled(s.value("beh_2")) && s.ne(s.value("beh_2"), s.classificationByValue(kAmbulant))));
}

bool BEH02_beh_1_beh_2(CheckScope& s)
{
    return holds(s, "beh_1", kBesondereBehandlung) && s.empty(s.value("beh_2"));
}

// The four address fields of the consultant: kon_2 to kon_5, asked for by kon_7.
bool consultantAddressMissing(CheckScope& s) { return missingWhen(s, "kon_7", kJa); }

// vav_2 and vav_3 are asked for by both kinds of injury procedure.
bool procedureDetailMissing(CheckScope& s)
{
    return s.filled(s.value("vav_1")) &&
           (s.eq(s.value("vav_1"), s.classificationByValue(kJaVav)) ||
            s.eq(s.value("vav_1"), s.classificationByValue(kJaSav))) &&
           s.empty(s.value(s.check().refField));
}

// ---------------------------------------------------------------------------
// Rule properties and conditions of the body

// A rule property of the body: the segment does not occur exactly once.
bool countInvalid(CheckScope& s, const char* property, const char* segment)
{
    return CheckScope::isTrue(shapes::countNotOneProperty(s, property, segment));
}

bool ANZ_BEH_UNGUELTIG(CheckScope& s) { return countInvalid(s, "ANZ_BEH_UNGUELTIG", "beh"); }
bool ANZ_ETI_UNGUELTIG(CheckScope& s) { return countInvalid(s, "ANZ_ETI_UNGUELTIG", "eti"); }
bool ANZ_UVT_UNGUELTIG(CheckScope& s) { return countInvalid(s, "ANZ_UVT_UNGUELTIG", "uvt"); }

bool ALL50_rel_sri_kto(CheckScope& s)
{
    return s.gt(s.count("rel"), s.number(0)) &&
           (s.eq(s.count("sri"), s.number(0)) || s.eq(s.count("kto"), s.number(0)));
}

bool ALL50_kto_sri_rel(CheckScope& s)
{
    return s.gt(s.count("kto"), s.number(0)) &&
           (s.eq(s.count("sri"), s.number(0)) || s.eq(s.count("rel"), s.number(0)));
}

// A field of the first element of a body segment.
pl::Value* first(CheckScope& s, const char* segment, const char* field)
{
    return s.value(segment, 0, field);
}

bool firstHolds(CheckScope& s, const char* segment, const char* field, const char* key)
{
    return s.eq(first(s, segment, field), s.classificationByValue(key));
}

bool ALL01_afb_1_afb_4(CheckScope& s)
{
    return s.filled(first(s, "afb", "afb_1")) && firstHolds(s, "afb", "afb_1", kNein) &&
           s.empty(first(s, "afb", "afb_4"));
}

bool ALL01_afb_1_afb_7_afb_8(CheckScope& s)
{
    return s.filled(first(s, "afb", "afb_1")) && s.filled(first(s, "afb", "afb_8")) &&
           firstHolds(s, "afb", "afb_1", kNein) && firstHolds(s, "afb", "afb_8", kNein) &&
           s.empty(first(s, "afb", "afb_7"));
}

bool ALL01_afb_8(CheckScope& s)
{
    return s.empty(first(s, "afb", "afb_8")) && firstHolds(s, "afb", "afb_1", kNein);
}

bool AFB86_afb_1_afb_7_afb_8(CheckScope& s)
{
    return s.filled(first(s, "afb", "afb_1")) && firstHolds(s, "afb", "afb_1", kNein) &&
           s.empty(first(s, "afb", "afb_7")) && s.filled(first(s, "afb", "afb_8")) &&
           !firstHolds(s, "afb", "afb_8", kJa);
}

bool ALL01_abs_8(CheckScope& s) { return s.empty(first(s, "abs", "abs_8")); }

bool ALL01_vav_1(CheckScope& s)
{
    return s.eq(s.count("vav"), s.number(1)) && s.empty(first(s, "vav", "vav_1"));
}

bool uvt4Invalid(CheckScope& s)
{
    return CheckScope::isTrue(kavrel::UVT_4_UNGUELTIG(s.context(), s.element("uvt", 0)));
}

// The accident day (a text whose day, or day and month, may be "00") lies
// after the date field: a "00" part counts as 0 and never makes it later.
// Each comparison reads the accident day's part first, then the date.
bool accidentAfter(CheckScope& s, const char* segment, const char* field)
{
    using F = pl::Functions;
    pl::RuntimeContext* c = s.context();
    auto uvt4Part = [&](pl::Integer start, pl::Integer length) {
        return F::ALS_GANZZAHL(c, s.part(first(s, "uvt", "uvt_4"), start, length));
    };
    using DatePart = pl::Value* (*)(pl::RuntimeContext*, pl::Value*);
    auto later = [&](pl::Integer start, pl::Integer length, DatePart datePart) {
        pl::Value* accident = uvt4Part(start, length);
        return s.gt(accident, datePart(c, first(s, segment, field)));
    };
    auto notEarlier = [&](pl::Integer start, pl::Integer length, DatePart datePart) {
        pl::Value* accident = uvt4Part(start, length);
        return accident->ge(datePart(c, first(s, segment, field)));
    };
    return (later(1, 2, F::TAG) && notEarlier(4, 2, F::MONAT) && notEarlier(7, 4, F::JAHR)) ||
           (later(4, 2, F::MONAT) && notEarlier(7, 4, F::JAHR)) || later(7, 4, F::JAHR);
}

bool ALL06_beh_6_uvt_4(CheckScope& s)
{
    return s.filled(first(s, "uvt", "uvt_4")) && s.filled(first(s, "beh", "beh_6")) &&
           s.typeConform(first(s, "beh", "beh_6"), pl::FT_DATE, "TT.MM.JJJJ") &&
           (!ANZ_UVT_UNGUELTIG(s) && !ANZ_BEH_UNGUELTIG(s)) &&
           (!uvt4Invalid(s) && s.filled(first(s, "beh", "beh_6"))) && accidentAfter(s, "beh", "beh_6");
}

// Unlike the beh check it takes eti_1 apart without testing its form first.
bool ALL06_eti_1_uvt_4(CheckScope& s)
{
    return s.filled(first(s, "uvt", "uvt_4")) && s.filled(first(s, "eti", "eti_1")) &&
           (!ANZ_UVT_UNGUELTIG(s) && !ANZ_ETI_UNGUELTIG(s)) && !uvt4Invalid(s) &&
           accidentAfter(s, "eti", "eti_1");
}

// ---------------------------------------------------------------------------
// Checks of DABE's own segments; their flows run the fields in structure
// order, each followed by its checks.

const RuleCheck kBedChecks[] = {
    mainFieldCheck("ALL01_bed_1_bed_2", "bed_2", ALL01_bed_1_bed_2),
};

const RuleCheck kBefChecks[] = {
    mainFieldCheck("ALL01_bef_2_bef_3", "bef_3", ALL01_bef_2_bef_3),
};

// The checks of the treatment type follow beh_2, those of a referral's
// address beh_14.
const RuleCheck kBehChecks[] = {
    mainFieldCheck("ALL15_beh_1", "beh_1", ALL15_beh_1),
    mainFieldCheck("ALL01_beh_1_beh_15", "beh_15", ALL01_beh_1_beh_15),
    mainFieldCheck("BEH01_beh_1_beh_2", "beh_1", BEH01_beh_1_beh_2).runAfter("beh_2"),
    mainFieldCheck("BEH02_beh_1_beh_2", "beh_1", BEH02_beh_1_beh_2).runAfter("beh_2"),
    mainFieldCheck("ALL02_beh_1_beh_2", "beh_1", ALL02_beh_1_beh_2).runAfter("beh_2"),
    mainFieldCheck("ALL01_beh_1_beh_3", "beh_3", ALL01_beh_1_beh_3),
    mainFieldCheck("ALL01_beh_7_beh_14", "beh_7", referralAddressMissing).runAfter("beh_14"),
    mainFieldCheck("ALL01_beh_8_beh_14", "beh_8", referralAddressMissing).runAfter("beh_14"),
    mainFieldCheck("ALL01_beh_9_beh_14", "beh_9", referralAddressMissing).runAfter("beh_14"),
    mainFieldCheck("ALL01_beh_10_beh_14", "beh_10", referralAddressMissing).runAfter("beh_14"),
};

const RuleCheck kEbhChecks[] = {
    mainFieldCheck("ALL03_ebh_1", "ebh_1", shapes::invalidTyp1Date),
};

const RuleCheck kEtiChecks[] = {
    mainFieldCheck("ALL03_eti_2", "eti_2", shapes::invalidTime),
};

const RuleCheck kKonChecks[] = {
    mainFieldCheck("ALL01_kon_2_kon_7", "kon_2", consultantAddressMissing),
    mainFieldCheck("ALL01_kon_3_kon_7", "kon_3", consultantAddressMissing),
    mainFieldCheck("ALL01_kon_4_kon_7", "kon_4", consultantAddressMissing),
    mainFieldCheck("ALL01_kon_5_kon_7", "kon_5", consultantAddressMissing),
};

const RuleCheck kKsdChecks[] = {
    digitMaskChain("ksd_2", kIkMask),
    digitMaskChain("ksd_4", kIkMask),
};

// A time's rule check runs only when the field passed its own check.
const RuleCheck kUfdChecks[] = {
    mainFieldCheck("ALL03_ufd_1", "ufd_1", shapes::invalidTime).chainedToPrevious(),
    mainFieldCheck("ALL03_ufd_2", "ufd_2", shapes::invalidTime).chainedToPrevious(),
    mainFieldCheck("ALL03_ufd_3", "ufd_3", shapes::invalidTime).chainedToPrevious(),
};

const RuleCheck kVavChecks[] = {
    mainFieldCheck("ALL01_vav_1_vav_2", "vav_2", procedureDetailMissing),
    mainFieldCheck("ALL01_vav_1_vav_3", "vav_3", procedureDetailMissing),
};

const SegmentRules kSegmentRules[] = {
    derivedFlow("afb"),
    derivedFlow("bed", kBedChecks),
    derivedFlow("bef", kBefChecks),
    derivedFlow("beh", kBehChecks),
    derivedFlow("ebh", kEbhChecks),
    derivedFlow("eti", kEtiChecks),
    derivedFlow("kon", kKonChecks),
    derivedFlow("ksd", kKsdChecks),
    derivedFlow("tdh"),
    derivedFlow("ufd", kUfdChecks),
    derivedFlow("vav", kVavChecks),
    derivedFlow("wbe"),
};

// Occurrence checks (current-field writer) and cross-segment checks (indexed
// writer) of the body; those of the shared segments come with them.
const RuleCheck kBodyChecks[] = {
    currentFieldCheck("ALL50_eti", ANZ_ETI_UNGUELTIG),
    indexedCheck("ALL06_eti_1_uvt_4", "eti", "eti_1", ALL06_eti_1_uvt_4),
    currentFieldCheck("ALL50_ksd", shapes::countNotExactly, "ksd", 1),
    currentFieldCheck("ALL50_ufd", shapes::countOutside, "ufd", 0, 1),
    currentFieldCheck("ALL50_ebh", shapes::countOutside, "ebh", 0, 1),
    currentFieldCheck("ALL50_bef", shapes::countNotExactly, "bef", 1),
    currentFieldCheck("ALL50_tdh", shapes::countNotExactly, "tdh", 1),
    currentFieldCheck("ALL50_bed", shapes::countNotExactly, "bed", 1),
    currentFieldCheck("ALL50_beh", ANZ_BEH_UNGUELTIG),
    indexedCheck("ALL06_beh_6_uvt_4", "beh", "beh_6", ALL06_beh_6_uvt_4),
    currentFieldCheck("ALL50_afb", shapes::countNotExactly, "afb", 1),
    indexedCheck("ALL01_afb_1_afb_4", "afb", "afb_4", ALL01_afb_1_afb_4),
    indexedCheck("ALL01_afb_1_afb_7_afb_8", "afb", "afb_7", ALL01_afb_1_afb_7_afb_8),
    indexedCheck("ALL01_afb_8", "afb", "afb_8", ALL01_afb_8),
    indexedCheck("AFB86_afb_1_afb_7_afb_8", "afb", "afb_8", AFB86_afb_1_afb_7_afb_8),
    currentFieldCheck("ALL50_kon", shapes::countNotExactly, "kon", 1),
    currentFieldCheck("ALL50_sri", shapes::countOutside, "sri", 0, 1),
    currentFieldCheck("ALL50_rel_sri_kto", ALL50_rel_sri_kto),
    currentFieldCheck("ALL50_kto_sri_rel", ALL50_kto_sri_rel),
    currentFieldCheck("ALL50_kto", shapes::countOutside, "kto", 0, 2),
    currentFieldCheck("ALL01_abs_8", ALL01_abs_8),
    currentFieldCheck("ALL50_vav", shapes::countNotExactly, "vav", 1),
    currentFieldCheck("ALL01_vav_1", ALL01_vav_1),
    currentFieldCheck("ALL50_wbe", shapes::countOutside, "wbe", 0, 1),
};

const RuleCheck kRootChecks[] = {
    currentFieldCheck("ALL50_dabe", shapes::countNotExactly, "dabe", 1),
};

// DABE counts its uvt elements through the rule property ANZ_UVT_UNGUELTIG,
// which the date orders use too.
const RuleCheck kOverriddenBodyChecks[] = {
    currentFieldCheck("ALL50_uvt", ANZ_UVT_UNGUELTIG),
};

}  // namespace

const kavrel::RuleSetPart kOwnPart = {
    kOwnSegments, kOwnFields, kOwnValueLists, kOwnProblems, kSegmentRules, kBodyChecks, kRootChecks, kValueKeys,
};

const kavrel::RuleSetPart kOverridePart = {{}, {}, {}, {}, {}, kOverriddenBodyChecks, {}};

}  // namespace DABE_22_2_01
