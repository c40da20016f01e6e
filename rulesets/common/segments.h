// The segments that several message types share: unb, unh, uvt, vin, ufb,
// abs, not, swh, swi, dis, kto, rel, sri, eti, ksd and vav, each a part
// (rows.h, RuleSetPart) with its fields, catalogue rows, checks and the
// cardinality check of the body; the body checks that some of the rule sets
// take as parts of their own; the override rows and conditions some rule
// sets take instead of the parts' own. Their structure declarations and the
// value lists several segments use are table rows (shared_tables.h). Their
// field checks, rule checks and flows are the same in every rule set; a rule
// set lists the parts it has and overrides the rows in which it differs
// (rows.h, RuleSetDefinition).
#ifndef KAVREL_RULESETS_COMMON_SEGMENTS_H
#define KAVREL_RULESETS_COMMON_SEGMENTS_H

#include "rows.h"
#include "scope.h"
#include "shapes.h"
#include "shared_tables.h"

namespace kavrel {
namespace common {

// The interchange header, below the root: its fields and checks and the
// root's cardinality check "ALL50_unb".
extern const RuleSetPart kUnb;
// The message header with the nine position checks of unh_2 and ALL50_unh.
extern const RuleSetPart kUnh;
// The accident-insurance carrier with ALL50_uvt and UVT41_uvt_4_vin_9 (the
// latter a body check that compares uvt_4 with vin_9: a rule set with uvt
// has vin too).
extern const RuleSetPart kUvt;
extern const RuleSetPart kVin;
extern const RuleSetPart kUfb;
extern const RuleSetPart kAbs;
extern const RuleSetPart kNot;
extern const RuleSetPart kSwh;
// Neither a cardinality check nor a rule check.
extern const RuleSetPart kSwi;
// Fields, list and ALL01_dis_3_dis_4; the body flow runs dis unguarded.
extern const RuleSetPart kDis;
// Fields and the IK-number chain of kto_3. How often kto, rel and sri may
// occur comes with kInvoiceOccurrences or kOptionalInvoiceOccurrences.
extern const RuleSetPart kKto;
// The invoice lines with the body checks ALL01_rel_5_sri_2 to
// ALL01_rel_7_sri_2, which ask for costs by the invoice type of sri (a rule
// set with rel has sri too) and run after rel's loop.
extern const RuleSetPart kRel;
// The invoice summary with the body checks ALL50_kto_sri_2_R1 and
// ALL50_kto_sri_2_R2_R3, which tie the number of kto elements to the invoice
// type (a rule set with sri has kto too) and run after kto's loop.
extern const RuleSetPart kSri;
// The arrival at the physician's with the time check ALL03_eti_2 and
// ALL50_eti.
extern const RuleSetPart kEti;
// The health and care insurance funds: their IK numbers ksd_2 and ksd_4 get
// the digit chain (ALL03, ALL15) and no IK-number rule; ALL50_ksd.
extern const RuleSetPart kKsd;
// The injury procedure with its list N__J_VAV__J_SAV, the two checks that
// ask for the catalogue digits and ALL50_vav (at most once). Whether vav_1
// may be left out differs between the rule sets, so the declaration is each
// rule set's own.
extern const RuleSetPart kVav;

// Body checks that only some rule sets take.
//
// ALL01_abs_8: the responsible physician abs_8 of the one abs element must
// be given. It runs after abs's loop, behind ALL50_abs.
extern const RuleSetPart kAbsPhysician;
// ALL06_eti_1_uvt_4: the arrival date eti_1 must not lie before the accident
// day uvt_4 (each given, uvt and eti once each, uvt_4 a valid date of type
// 1); the problem refers to eti_1 of the first eti element.
extern const RuleSetPart kArrivalAfterAccident;
// How often the segments of an invoice occur: sri once, rel at least once,
// kto once or twice.
extern const RuleSetPart kInvoiceOccurrences;
// The same for a report that may carry an invoice: sri at most once, kto at
// most twice, and rel and kto only together with the other two
// (ALL50_rel_sri_kto, ALL50_kto_sri_rel).
extern const RuleSetPart kOptionalInvoiceOccurrences;
// Its body steps of rel and kto: rel has no guard, and the checks after its
// loop run only when ALL50_rel_sri_kto, asked then, reports nothing; kto's
// guard ALL50_kto_sri_rel is followed by ALL50_kto.
inline constexpr BodyStep kOptionalRelStep = bodyStep("rel").afterLoopBehind("ALL50_rel_sri_kto");
inline constexpr BodyStep kOptionalKtoStep = bodyStep("kto").guardedBy("ALL50_kto_sri_rel").thenGuard("ALL50_kto");

// The rule properties ANZ_UVT_UNGUELTIG and ANZ_ETI_UNGUELTIG of the body,
// each in its own section: the count of uvt, of eti, is not 1.
pl::Value* ANZ_UVT_UNGUELTIG(CheckScope& s);
pl::Value* ANZ_ETI_UNGUELTIG(CheckScope& s);

// Rows for overrides where a rule set counts uvt or eti through its rule
// property instead of comparing the count with 1 itself.
bool ALL50_uvt_through_property(CheckScope& s);
bool ALL50_eti_through_property(CheckScope& s);
inline constexpr RuleCheck kAll50UvtThroughProperty =
    currentFieldCheck("ALL50_uvt", ALL50_uvt_through_property);
inline constexpr RuleCheck kAll50EtiThroughProperty =
    currentFieldCheck("ALL50_eti", ALL50_eti_through_property);

// The ALL06 conditions of a date that must not lie before the accident
// day: uvt_4 of the first uvt and the date `field` of the first `segment` are
// filled, uvt and `segment` occur once each (ANZ_UVT_UNGUELTIG and the
// segment's own rule property `dateCount`), uvt_4 is a valid date of type 1
// and the accident day lies after the date (shapes::accidentAfter). A
// DateForm::Date must also be a date "TT.MM.JJJJ", asked right after it was
// found filled, and is found filled once more before the comparison.
enum class DateForm { AnyText, Date };
bool dateBeforeAccident(CheckScope& s, const char* segment, const char* field,
                        pl::Value* (*dateCount)(CheckScope&), DateForm form,
                        shapes::ReadFirst first = shapes::ReadFirst::AccidentDay);

// The override row of ALL06_eti_1_uvt_4 that reads the arrival date before
// the accident day in each comparison of the two and writes without
// reference field, as VERB does; the debug log shows the reads in this order.
bool ALL06_eti_1_uvt_4_readingArrivalFirst(CheckScope& s);
inline constexpr RuleCheck kArrivalAfterAccidentReadingArrivalFirst =
    currentFieldCheck("ALL06_eti_1_uvt_4", ALL06_eti_1_uvt_4_readingArrivalFirst).runAfterLoopOf("eti");

// List entries of the shared lists (shared_tables.h) as conditions name
// them, by value key.
constexpr const char* kJa = "#N_J.'Ja'";
constexpr const char* kNein = "#N_J.'Nein'";
constexpr const char* kUnknownListJa = "#N_J_UNBEKANNT.'Ja'";
// The diagnosis keys of dis_4 (DIAGNOSESCHLUESSEL).
constexpr const char* kIcd10 = "#DIAGNOSESCHLUESSEL.'ICD10'";
constexpr const char* kAoClassification =
    "#DIAGNOSESCHLUESSEL.'AO-Klassifikation (AO-Klassifikation nicht im AHNO-Bericht)'";

}  // namespace common
}  // namespace kavrel

#endif
