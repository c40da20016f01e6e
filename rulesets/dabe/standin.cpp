// The segments DABE shares with other rule sets, and the invoice checks it
// shares with ABRZ, written as ABRZ has them: a stand-in until the template
// holds them once for all rule sets.
#include "standin.h"

#include "../common/rules.h"
#include "../common/shapes.h"

namespace DABE_22_2_01 {
namespace shared {

using kavrel::CheckScope;
using kavrel::countOf;
using kavrel::chained;
using kavrel::check;
using kavrel::currentFieldCheck;
using kavrel::fieldCheck;
using kavrel::FlowStep;
using kavrel::indexedCheck;
using kavrel::mainFieldCheck;
using kavrel::RuleCheck;
using kavrel::SegmentRules;
namespace shapes = kavrel::shapes;

namespace {

// Mask passed to notWholeNumber for each IK number field here (kto_3, unh_3, uvt_2, unb_2, unb_3);
// unb_6 uses its own eight-position mask.
constexpr const char* kIkMask = "0#########";

// Invoice type keys looked up with classificationByValue: R1 needs one kto and a filled rel_5, R2
// two kto and rel_5, R3 two kto and rel_6 and rel_7.
constexpr const char* kR1 = "#RECHNUNGSTYP.'R1 (niedergel. D-Arzt/ allgemein Arzt)'";
constexpr const char* kR2 = "#RECHNUNGSTYP.'R2 (im Krankenhaus)'";
constexpr const char* kR3 = "#RECHNUNGSTYP.'R3 (im Krankenhaus mit Besonderheiten)'";

// Reports only when dis_4 names one of these two keys and dis_3 is empty; with any other key, or
// an empty dis_4, dis_3 may stay empty.
bool ALL01_dis_3_dis_4(CheckScope& s)
{
    return s.filled(s.value("dis_4")) &&
           (s.eq(s.value("dis_4"), s.classificationByValue("#DIAGNOSESCHLUESSEL.'ICD10'")) ||
            s.eq(s.value("dis_4"),
                 s.classificationByValue("#DIAGNOSESCHLUESSEL.'AO-Klassifikation "
                                         "(AO-Klassifikation nicht im AHNO-Bericht)'"))) &&
           s.empty(s.value("dis_3"));
}

// swh_8 carries the check key: "0", "1" or 30 characters.
bool ALL15_swh_8(CheckScope& s)
{
    // A problem is any filled value that is neither "0" nor "1" and not exactly 30 characters
    // long: "2" reports, a 30-character key and an empty field do not.
    return s.filled(s.value("swh_8")) && s.ne(s.value("swh_8"), s.text("0")) &&
           s.ne(s.value("swh_8"), s.text("1")) && s.ne(s.length(s.value("swh_8")), s.number(30));
}

// unh_2 reads TYPE:NN:N:NN:OO (message type, version, subversion,
// subsubversion, administering organisation).
bool ALL15_unh_2_1(CheckScope& s)
{
    // An empty unh_2 raises none of the unh_2 rule checks.
    if (!s.filled(s.value("unh_2"))) {
        return false;
    }
    // The first argument is the number of texts that follow and must stay equal to it when a type
    // is added or removed.
    pl::Value* types = s.context()->createRangeSeries(
        15, s.text("ABGA"), s.text("DABE"), s.text("VERB"), s.text("HABE"), s.text("NASB"),
        s.text("MAHB"), s.text("RE13"), s.text("ZWIB"), s.text("HAVB"), s.text("ABRZ"),
        s.text("KOEB"), s.text("KNEB"), s.text("STEB"), s.text("SUEB"), s.text("VEEB"));
    // part is 1-based: positions 1 to 4 hold the type, so "DABE:..." yields "DABE", which is in
    // the series and reports nothing.
    return !s.contains(types, s.part(s.value("unh_2"), 1, 4));
}

// Reports when the one character at the given 1-based position differs from character.
bool unh2CharacterIsNot(CheckScope& s, pl::Integer position, const char* character)
{
    return s.filled(s.value("unh_2")) && s.ne(s.part(s.value("unh_2"), position, 1), s.text(character));
}

bool unh2PartNotNumeric(CheckScope& s, pl::Integer position, pl::Integer length)
{
    return s.filled(s.value("unh_2")) && !s.numeric(s.part(s.value("unh_2"), position, length));
}

// Positions from the layout above: ':' at 5, 8, 10 and 13, digits at 6-7, 9 and 11-12,
// organisation at 14-15.
bool ALL15_unh_2_2(CheckScope& s) { return unh2CharacterIsNot(s, 5, ":"); }
bool ALL15_unh_2_3(CheckScope& s) { return unh2PartNotNumeric(s, 6, 2); }
bool ALL15_unh_2_4(CheckScope& s) { return unh2CharacterIsNot(s, 8, ":"); }
bool ALL15_unh_2_5(CheckScope& s) { return unh2PartNotNumeric(s, 9, 1); }
bool ALL15_unh_2_6(CheckScope& s) { return unh2CharacterIsNot(s, 10, ":"); }
bool ALL15_unh_2_7(CheckScope& s) { return unh2PartNotNumeric(s, 11, 2); }
bool ALL15_unh_2_8(CheckScope& s) { return unh2CharacterIsNot(s, 13, ":"); }

bool ALL15_unh_2_9(CheckScope& s)
{
    // Reports when positions 14 and 15 are not found in the text "UV".
    return s.filled(s.value("unh_2")) && !s.contains(s.text("UV"), s.part(s.value("unh_2"), 14, 2));
}

bool ALL03_uvt_4(CheckScope& s)
{
    // The empty case is left to ALL01_uvt_4, which runs just before this in the uvt flow, so an
    // empty uvt_4 gets one problem, not two.
    return s.filled(s.value("uvt_4")) &&
           CheckScope::isTrue(kavrel::UVT_4_UNGUELTIG(s.context(), s.segment()));
}

bool ALL15_unb_9(CheckScope& s)
{
    // Empty: no problem.
    if (!s.filled(s.value("unb_9"))) {
        return false;
    }
    // A value not matching the integer mask is reported at once, without the range test.
    if (!s.typeConform(s.value("unb_9"), pl::FT_INTEGER, "0##")) {
        return true;
    }
    // Closed interval: 1 and 99 pass, 0 reports.
    pl::Value* range =
        s.context()->createIntervalRange(s.number(1), s.number(99), pl::INTERVAL_CLOSED);
    return !s.contains(range, s.value("unb_9"));
}

// 1 when there is no rel element or some rel element lacks the field, else 0.
// The counter and the size stay plain numbers: as values of the rule language
// they would leave several objects per pass in the function's section, some
// eight for each of thousands of rel elements. The size is still read anew for
// every pass and each field still read as a value, so the log shows the same.
pl::Value* relFieldMissing(CheckScope& s, const char* name, const char* field)
{
    pl::RuntimeContext* context = s.context();
    // Counter runs 1 to the count while elements are indexed from 0, hence counter - 1. With three
    // rel elements, the second lacking the field, the loop returns 1 on its second pass.
    return kavrel::ruleFunction(context, "Funktion", name, [&] {
        if (s.elementCount("rel") == 0) {
            return s.number(1);
        }
        for (pl::Long counter = 1; counter <= s.elementCount("rel"); ++counter) {
            if (s.empty(s.value("rel", counter - 1, field))) {
                return s.number(1);
            }
        }
        return s.number(0);
    });
}

// Each wrapper names its rule function after itself and reads one rel field.
pl::Value* rel_5_leer(CheckScope& s) { return relFieldMissing(s, "rel_5_leer", "rel_5"); }
pl::Value* rel_6_leer(CheckScope& s) { return relFieldMissing(s, "rel_6_leer", "rel_6"); }
pl::Value* rel_7_leer(CheckScope& s) { return relFieldMissing(s, "rel_7_leer", "rel_7"); }

// The one sri element holds an invoice type.
bool oneSriWithType(CheckScope& s)
{
    // Guards invoiceTypeIs, which reads sri element 0: with no sri or an empty sri_2, the kto and
    // rel checks below stay false.
    return s.eq(s.count("sri"), s.number(1)) && s.filled(s.value("sri", 0, "sri_2"));
}

bool invoiceTypeIs(CheckScope& s, const char* type)
{
    return s.eq(s.value("sri", 0, "sri_2"), s.classificationByValue(type));
}

bool ALL50_kto_sri_2_R1(CheckScope& s)
{
    // R1 with zero or two kto elements reports.
    return s.ne(s.count("kto"), s.number(1)) && oneSriWithType(s) && invoiceTypeIs(s, kR1);
}

bool ALL50_kto_sri_2_R2_R3(CheckScope& s)
{
    // R2 or R3 with any kto count but two reports.
    return s.ne(s.count("kto"), s.number(2)) && oneSriWithType(s) &&
           (invoiceTypeIs(s, kR2) || invoiceTypeIs(s, kR3));
}

bool ALL01_rel_5_sri_2(CheckScope& s)
{
    // R1 and R2 share the rel_5 demand; R3 is left to the two checks below.
    return oneSriWithType(s) && (invoiceTypeIs(s, kR1) || invoiceTypeIs(s, kR2)) &&
           s.eq(rel_5_leer(s), s.number(1));
}

bool ALL01_rel_6_sri_2(CheckScope& s)
{
    return oneSriWithType(s) && invoiceTypeIs(s, kR3) && s.eq(rel_6_leer(s), s.number(1));
}

bool ALL01_rel_7_sri_2(CheckScope& s)
{
    return oneSriWithType(s) && invoiceTypeIs(s, kR3) && s.eq(rel_7_leer(s), s.number(1));
}

// Field checks only, so kAbsRules passes no rule checks.
const FlowStep kAbsFlow[] = {
    fieldCheck("abs_1"), fieldCheck("abs_2"), fieldCheck("abs_3"), fieldCheck("abs_4"),
    fieldCheck("abs_5"), fieldCheck("abs_6"), fieldCheck("abs_7"), fieldCheck("abs_8"),
};

const RuleCheck kDisChecks[] = {
    mainFieldCheck("ALL01_dis_3_dis_4", "dis_3", ALL01_dis_3_dis_4),
};
// dis_4 is checked before dis_3, and the rule check runs once both field checks are done.
const FlowStep kDisFlow[] = {
    fieldCheck("dis_4"), fieldCheck("dis_3"), check("ALL01_dis_3_dis_4"),
};

const RuleCheck kKtoChecks[] = {
    mainFieldCheck("ALL03_kto_3", "kto_3", shapes::notNumeric),
    mainFieldCheck("ALL15_kto_3", "kto_3", shapes::notWholeNumber, kIkMask),
    mainFieldCheck("ALL26_kto_3", "kto_3", shapes::invalidIkNumber),
};
// ALL15 and ALL26 are chained after ALL03, so the numeric test, the mask and the IK number test
// run in that order.
const FlowStep kKtoFlow[] = {
    fieldCheck("kto_1"), fieldCheck("kto_2"), fieldCheck("kto_3"),
    check("ALL03_kto_3"), chained("ALL15_kto_3"), chained("ALL26_kto_3"),
};

const FlowStep kNotFlow[] = {fieldCheck("not_1")};

// Unlike the other shared checks, swh_8's is a current-field check.
const RuleCheck kSwhChecks[] = {
    currentFieldCheck("ALL15_swh_8", ALL15_swh_8),
};
const FlowStep kSwhFlow[] = {
    fieldCheck("swh_4"), fieldCheck("swh_5"), fieldCheck("swh_6"),
    fieldCheck("swh_7"), fieldCheck("swh_8"), check("ALL15_swh_8"),
};

const FlowStep kSwiFlow[] = {fieldCheck("swi_1"), fieldCheck("swi_2")};

const RuleCheck kUfbChecks[] = {
    mainFieldCheck("ALL03_ufb_7", "ufb_7", shapes::invalidTyp1Date),
};
// The date check of ufb_7 follows its field check; the other ufb fields have field checks only.
const FlowStep kUfbFlow[] = {
    fieldCheck("ufb_1"), fieldCheck("ufb_2"), fieldCheck("ufb_3"), fieldCheck("ufb_4"),
    fieldCheck("ufb_5"), fieldCheck("ufb_6"), fieldCheck("ufb_7"), check("ALL03_ufb_7"),
};

const RuleCheck kUnhChecks[] = {
    mainFieldCheck("ALL15_unh_2_1", "unh_2", ALL15_unh_2_1),
    mainFieldCheck("ALL15_unh_2_2", "unh_2", ALL15_unh_2_2),
    mainFieldCheck("ALL15_unh_2_3", "unh_2", ALL15_unh_2_3),
    mainFieldCheck("ALL15_unh_2_4", "unh_2", ALL15_unh_2_4),
    mainFieldCheck("ALL15_unh_2_5", "unh_2", ALL15_unh_2_5),
    mainFieldCheck("ALL15_unh_2_6", "unh_2", ALL15_unh_2_6),
    mainFieldCheck("ALL15_unh_2_7", "unh_2", ALL15_unh_2_7),
    mainFieldCheck("ALL15_unh_2_8", "unh_2", ALL15_unh_2_8),
    mainFieldCheck("ALL15_unh_2_9", "unh_2", ALL15_unh_2_9),
    mainFieldCheck("ALL03_unh_3", "unh_3", shapes::notNumeric),
    mainFieldCheck("ALL15_unh_3", "unh_3", shapes::notWholeNumber, kIkMask),
    mainFieldCheck("ALL26_unh_3", "unh_3", shapes::invalidIkNumber),
};
// The nine unh_2 rule checks are plain check steps, not chained, while unh_3's are chained as in
// kto.
const FlowStep kUnhFlow[] = {
    fieldCheck("unh_2"),  check("ALL15_unh_2_1"), check("ALL15_unh_2_2"),
    check("ALL15_unh_2_3"), check("ALL15_unh_2_4"), check("ALL15_unh_2_5"),
    check("ALL15_unh_2_6"), check("ALL15_unh_2_7"), check("ALL15_unh_2_8"),
    check("ALL15_unh_2_9"), fieldCheck("unh_3"),  check("ALL03_unh_3"),
    chained("ALL15_unh_3"), chained("ALL26_unh_3"),
};

const RuleCheck kUvtChecks[] = {
    mainFieldCheck("ALL01_uvt_4", "uvt_4", shapes::fieldEmpty),
    mainFieldCheck("ALL03_uvt_2", "uvt_2", shapes::notNumeric),
    mainFieldCheck("ALL03_uvt_4", "uvt_4", ALL03_uvt_4),
    mainFieldCheck("ALL15_uvt_2", "uvt_2", shapes::notWholeNumber, kIkMask),
    mainFieldCheck("ALL26_uvt_2", "uvt_2", shapes::invalidIkNumber),
};
// The check array is sorted by id, but this flow sets the run order: uvt_2's chain first, then
// ALL01_uvt_4 before ALL03_uvt_4.
const FlowStep kUvtFlow[] = {
    fieldCheck("uvt_1"), fieldCheck("uvt_2"), check("ALL03_uvt_2"),  chained("ALL15_uvt_2"),
    chained("ALL26_uvt_2"), fieldCheck("uvt_3"), fieldCheck("uvt_4"), check("ALL01_uvt_4"),
    check("ALL03_uvt_4"), fieldCheck("uvt_5"),
};

// Twelve field checks and no rule checks, so kVinRules has none.
const FlowStep kVinFlow[] = {
    fieldCheck("vin_1"), fieldCheck("vin_2"),  fieldCheck("vin_3"),  fieldCheck("vin_4"),
    fieldCheck("vin_5"), fieldCheck("vin_6"),  fieldCheck("vin_7"),  fieldCheck("vin_8"),
    fieldCheck("vin_9"), fieldCheck("vin_10"), fieldCheck("vin_11"), fieldCheck("vin_12"),
};

const RuleCheck kUnbChecks[] = {
    mainFieldCheck("ALL03_unb_2", "unb_2", shapes::notNumeric),
    mainFieldCheck("ALL03_unb_3", "unb_3", shapes::notNumeric),
    mainFieldCheck("ALL03_unb_5", "unb_5", shapes::invalidTime),
    mainFieldCheck("ALL03_unb_6", "unb_6", shapes::notNumeric),
    mainFieldCheck("ALL03_unb_9", "unb_9", shapes::notNumeric),
    mainFieldCheck("ALL15_unb_2", "unb_2", shapes::notWholeNumber, kIkMask),
    mainFieldCheck("ALL15_unb_3", "unb_3", shapes::notWholeNumber, kIkMask),
    mainFieldCheck("ALL15_unb_6", "unb_6", shapes::notWholeNumber, "0#######"),
    mainFieldCheck("ALL15_unb_9", "unb_9", ALL15_unb_9),
    mainFieldCheck("ALL26_unb_2", "unb_2", shapes::invalidIkNumber),
    mainFieldCheck("ALL26_unb_3", "unb_3", shapes::invalidIkNumber),
};
// unb_4 has only its field check; unb_5 gets a time test and unb_9 its range check chained after
// ALL03_unb_9.
const FlowStep kUnbFlow[] = {
    fieldCheck("unb_2"), check("ALL03_unb_2"), chained("ALL15_unb_2"), chained("ALL26_unb_2"),
    fieldCheck("unb_3"), check("ALL03_unb_3"), chained("ALL15_unb_3"), chained("ALL26_unb_3"),
    fieldCheck("unb_4"), fieldCheck("unb_5"), check("ALL03_unb_5"),
    fieldCheck("unb_6"), check("ALL03_unb_6"), chained("ALL15_unb_6"),
    fieldCheck("unb_9"), check("ALL03_unb_9"), chained("ALL15_unb_9"),
};

}  // namespace

// Each row gives segment, flow, flow length, rule checks and their count; countOf keeps the counts
// tied to the arrays, and segments without rule checks pass nullptr and 0.
const SegmentRules kAbsRules = {"abs", kAbsFlow, countOf(kAbsFlow), nullptr, 0};
const SegmentRules kDisRules = {"dis", kDisFlow, countOf(kDisFlow), kDisChecks, countOf(kDisChecks)};
const SegmentRules kKtoRules = {"kto", kKtoFlow, countOf(kKtoFlow), kKtoChecks, countOf(kKtoChecks)};
const SegmentRules kNotRules = {"not", kNotFlow, countOf(kNotFlow), nullptr, 0};
const SegmentRules kSwhRules = {"swh", kSwhFlow, countOf(kSwhFlow), kSwhChecks, countOf(kSwhChecks)};
const SegmentRules kSwiRules = {"swi", kSwiFlow, countOf(kSwiFlow), nullptr, 0};
const SegmentRules kUfbRules = {"ufb", kUfbFlow, countOf(kUfbFlow), kUfbChecks, countOf(kUfbChecks)};
const SegmentRules kUnhRules = {"unh", kUnhFlow, countOf(kUnhFlow), kUnhChecks, countOf(kUnhChecks)};
const SegmentRules kUvtRules = {"uvt", kUvtFlow, countOf(kUvtFlow), kUvtChecks, countOf(kUvtChecks)};
const SegmentRules kVinRules = {"vin", kVinFlow, countOf(kVinFlow), nullptr, 0};
const SegmentRules kUnbRules = {"unb", kUnbFlow, countOf(kUnbFlow), kUnbChecks, countOf(kUnbChecks)};

RuleCheck relCostsCheck(const char* id)
{
    // Index 10 of "ALL01_rel_5_sri_2" is '5'; '6' picks rel_6, any other character rel_7.
    const char* field = id[10] == '5' ? "rel_5" : id[10] == '6' ? "rel_6" : "rel_7";
    kavrel::Condition condition = id[10] == '5'   ? ALL01_rel_5_sri_2
                                  : id[10] == '6' ? ALL01_rel_6_sri_2
                                                  : ALL01_rel_7_sri_2;
    return indexedCheck(id, "rel", field, condition);
}

RuleCheck accountCountCheck(const char* id)
{
    // Index 17 is '1' in "ALL50_kto_sri_2_R1" and '2' in "ALL50_kto_sri_2_R2_R3", which selects
    // the R2/R3 condition.
    return indexedCheck(id, "sri", "sri_2",
                        id[17] == '1' ? ALL50_kto_sri_2_R1 : ALL50_kto_sri_2_R2_R3);
}

}  // namespace shared
}  // namespace DABE_22_2_01
