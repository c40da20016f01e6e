// Condition shapes that many rule checks of many rule sets share, and the
// rows that use them. A rule set lists its instances (rule id, field or
// segment, mask, bounds) with the helpers of rows.h and the rows below; the
// shape reads them from the check's definition. A row of a shape whose
// condition calls a helper type says so itself (RuleCheck::helper), and a
// chain row carries the links it expands into.
#ifndef KAVREL_RULESETS_COMMON_SHAPES_H
#define KAVREL_RULESETS_COMMON_SHAPES_H

#include "rows.h"
#include "scope.h"

namespace kavrel {
namespace shapes {

// ALL01: the main field is empty.
bool fieldEmpty(CheckScope& s);
// ALL03: the main field is filled and not all digits.
bool notNumeric(CheckScope& s);
// ALL15: the main field is filled and no whole number under the check's mask.
bool notWholeNumber(CheckScope& s);
// ALL26: the main field is filled and the segment's TB_ik_nummer rejects it.
bool invalidIkNumber(CheckScope& s);
// ALL03: the main field is filled and the segment's TB_datumtyp1 rejects it.
bool invalidTyp1Date(CheckScope& s);
// ALL03: the main field is filled and the segment's TB_uhrzeit rejects it.
bool invalidTime(CheckScope& s);

// The field is filled and holds the list entry of the value key.
bool holds(CheckScope& s, const char* field, const char* key);
// ALL01: the question (subject) is filled and holds the check's list entry,
// and the detail (main field) is empty.
bool detailMissing(CheckScope& s);
// ALL01: both questions (subject, otherQuestion) are filled and hold the
// check's list entry, and the detail (main field) is empty; both presences
// are tested before either value.
bool pairDetailMissing(CheckScope& s);

// UVT41 (body): one uvt and one vin, both dates filled, uvt_4 a valid date
// of type 1, vin_9 a valid date, and vin_9 certainly after uvt_4.
bool birthAfterAccident(CheckScope& s);

// Which of the two dates each comparison of accidentAfter reads first.
enum class ReadFirst { AccidentDay, Date };
// The accident day uvt_4 of the first uvt (a text "TT.MM.JJJJ" whose day,
// or day and month, may be "00") lies after the date `field` of the first
// element of `segment`, compared by year, then month, then day: a "00" part
// counts as 0 and never makes the accident day later. The comparisons stop
// as soon as the answer is known; each reads both dates anew.
bool accidentAfter(CheckScope& s, const char* segment, const char* field,
                   ReadFirst first = ReadFirst::AccidentDay);

// ALL01 (body): the body holds one element of the check's segment
// (refSegment), and it lacks the check's field (refField).
bool onlyElementLacksField(CheckScope& s);

// ALL50: the count of the subject segment is not `low`.
bool countNotExactly(CheckScope& s);
// The rule property `property` (ANZ_UVT_UNGUELTIG, ANZ_ETI_UNGUELTIG …) in
// its own section: the body holds other than exactly one `segment`.
pl::Value* countNotOneProperty(CheckScope& s, const char* property, const char* segment);
// ALL50: the count of the subject segment is below `low` or above `high`.
bool countOutside(CheckScope& s);
// ALL50: the count of the subject segment is below `low`.
bool countBelow(CheckScope& s);

// Checks of the body over the invoice segments sri, rel and kto, which the
// invoicing message types share, and the invoice types they name.
constexpr const char* kInvoiceTypeR1 = "#RECHNUNGSTYP.'R1 (niedergel. D-Arzt/ allgemein Arzt)'";
constexpr const char* kInvoiceTypeR2 = "#RECHNUNGSTYP.'R2 (im Krankenhaus)'";
constexpr const char* kInvoiceTypeR3 = "#RECHNUNGSTYP.'R3 (im Krankenhaus mit Besonderheiten)'";
// ALL50_kto_sri_2_R1: the invoice type is R1 and there is not exactly one kto.
bool ktoCountForR1(CheckScope& s);
// ALL50_kto_sri_2_R2_R3: the invoice type is R2 or R3 and there are not
// exactly two kto.
bool ktoCountForR2R3(CheckScope& s);
// ALL01_rel_5_sri_2: R1 or R2, and no rel or some rel without rel_5.
bool specialCostsMissing(CheckScope& s);
// ALL01_rel_6_sri_2: R3, and no rel or some rel without rel_6.
bool generalCostsMissing(CheckScope& s);
// ALL01_rel_7_sri_2: R3, and no rel or some rel without rel_7.
bool materialCostsMissing(CheckScope& s);

}  // namespace shapes

// ALL03 of a segment class: `field`, when given, is a time "HH:MM" that the
// segment's TB_uhrzeit accepts.
constexpr RuleCheck timeCheck(const char* id, const char* field)
{
    return mainFieldCheck(id, field, shapes::invalidTime).usesHelper(tables::kUhrzeitHelper);
}

// ALL03 of a segment class: `field`, when given, is a date of type 1
// ("TT.MM.JJJJ", "00" for a day or month not given) that the segment's
// TB_datumtyp1 accepts.
constexpr RuleCheck typ1DateCheck(const char* id, const char* field)
{
    return mainFieldCheck(id, field, shapes::invalidTyp1Date).usesHelper(tables::kDatumTyp1Helper);
}

// The links of the two chains below.
inline constexpr ChainLink kIkNumberLinks[] = {
    {"ALL03_", shapes::notNumeric, false, tables::kNoHelper},
    {"ALL15_", shapes::notWholeNumber, true, tables::kNoHelper},
    {"ALL26_", shapes::invalidIkNumber, false, tables::kIkNummerHelper},
};
inline constexpr ChainLink kDigitMaskLinks[] = {
    {"ALL03_", shapes::notNumeric, false, tables::kNoHelper},
    {"ALL15_", shapes::notWholeNumber, true, tables::kNoHelper},
};

// The IK-number chain of a field: ALL03_<field> (not all digits) ->
// ALL15_<field> (not nine digits under "0#########") -> ALL26_<field> (not a
// valid IK number), each on the field, each only while the one before it
// reported nothing. The three ids need catalogue rows.
constexpr RuleCheck ikNumberChain(const char* field)
{
    RuleCheck row{};
    row.refField = field;
    row.mask = "0#########";
    row.chain = kIkNumberLinks;
    return row;
}

// ALL03_<field> (not all digits) -> ALL15_<field> (no whole number under
// `mask`).
constexpr RuleCheck digitMaskChain(const char* field, const char* mask)
{
    RuleCheck row{};
    row.refField = field;
    row.mask = mask;
    row.chain = kDigitMaskLinks;
    return row;
}

// ALL01 of a segment class: when `question` holds the list entry `entry`
// (a value key), `detail` must be given; the problem refers to `detail`.
constexpr RuleCheck detailCheck(const char* id, const char* question, const char* entry,
                                const char* detail)
{
    RuleCheck row = mainFieldCheck(id, detail, shapes::detailMissing);
    row.subject = question;
    row.entry = entry;
    return row;
}

// ALL01 of a segment class: when `question` and `other` both hold the list
// entry `entry`, `detail` must be given; the problem refers to `detail`.
constexpr RuleCheck pairDetailCheck(const char* id, const char* question, const char* other,
                                    const char* entry, const char* detail)
{
    RuleCheck row = detailCheck(id, question, entry, detail);
    row.condition = shapes::pairDetailMissing;
    row.otherQuestion = other;
    return row;
}

}  // namespace kavrel

#endif
