// Stand-in for the segments that every rule set of the library carries
// (unb, unh, uvt, vin, abs, not, swh, swi, dis): their conditions and
// segment flows as ABRZ has them, for KNEB and KOEB. It goes when the
// template holds the shared segments itself.
#include "standin_segments.h"

#include "../common/rules.h"
#include "../common/shapes.h"

namespace kavrel {
namespace standin {

using kavrel::CheckScope;
using kavrel::countOf;
using kavrel::chained;
using kavrel::check;
using kavrel::currentFieldCheck;
using kavrel::fieldCheck;
using kavrel::FlowStep;
using kavrel::mainFieldCheck;
using kavrel::RuleCheck;
using kavrel::SegmentRules;
namespace shapes = kavrel::shapes;

namespace {

// The IK mask of the ALL15 checks of unh_3, uvt_2, unb_2 and unb_3; it is the same text as the
// mask the ikNumberChain row of shapes.h sets.
constexpr const char* kIkMask = "0#########";

bool ALL01_dis_3_dis_4(CheckScope& s)
{
    // Reports only when dis_4 is filled, holds one of the two DIAGNOSESCHLUESSEL entries and dis_3
    // is empty; any other dis_4 value never asks for dis_3. dis_4 is read again for the second
    // comparison only when the first one fails.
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
    // "0" and "1" pass, as does any 30-character key. "2" or a 29-character key reports, and an
    // empty swh_8 never does.
    return s.filled(s.value("swh_8")) && s.ne(s.value("swh_8"), s.text("0")) &&
           s.ne(s.value("swh_8"), s.text("1")) && s.ne(s.length(s.value("swh_8")), s.number(30));
}

// unh_2 reads TYPE:NN:N:NN:OO (message type, version, subversion,
// subsubversion, administering organisation).
bool ALL15_unh_2_1(CheckScope& s)
{
    // Each unh_2 check tests presence itself, so an empty unh_2 reports none of the nine.
    if (!s.filled(s.value("unh_2"))) {
        return false;
    }
    // The leading 15 is the count of type texts that follow, so adding a type means changing both.
    // The first four characters of unh_2 must be one of them.
    pl::Value* types = s.context()->createRangeSeries(
        15, s.text("ABGA"), s.text("DABE"), s.text("VERB"), s.text("HABE"), s.text("NASB"),
        s.text("MAHB"), s.text("RE13"), s.text("ZWIB"), s.text("HAVB"), s.text("ABRZ"),
        s.text("KOEB"), s.text("KNEB"), s.text("STEB"), s.text("SUEB"), s.text("VEEB"));
    return !s.contains(types, s.part(s.value("unh_2"), 1, 4));
}

// Positions are 1-based. In "ABRZ:12:3:45:UV" the colons sit at 5, 8, 10 and 13, the digit groups
// at 6-7, 9 and 11-12, and the organisation at 14-15.
bool unh2CharacterIsNot(CheckScope& s, pl::Integer position, const char* character)
{
    return s.filled(s.value("unh_2")) && s.ne(s.part(s.value("unh_2"), position, 1), s.text(character));
}

bool unh2PartNotNumeric(CheckScope& s, pl::Integer position, pl::Integer length)
{
    return s.filled(s.value("unh_2")) && !s.numeric(s.part(s.value("unh_2"), position, length));
}

// Each of these checks is a plain flow step and runs on its own, so a misplaced colon can report
// beside a non-numeric group.
bool ALL15_unh_2_2(CheckScope& s) { return unh2CharacterIsNot(s, 5, ":"); }
bool ALL15_unh_2_3(CheckScope& s) { return unh2PartNotNumeric(s, 6, 2); }
bool ALL15_unh_2_4(CheckScope& s) { return unh2CharacterIsNot(s, 8, ":"); }
bool ALL15_unh_2_5(CheckScope& s) { return unh2PartNotNumeric(s, 9, 1); }
bool ALL15_unh_2_6(CheckScope& s) { return unh2CharacterIsNot(s, 10, ":"); }
bool ALL15_unh_2_7(CheckScope& s) { return unh2PartNotNumeric(s, 11, 2); }
bool ALL15_unh_2_8(CheckScope& s) { return unh2CharacterIsNot(s, 13, ":"); }

bool ALL15_unh_2_9(CheckScope& s)
{
    // Characters 14-15 of unh_2 are looked for within the text "UV".
    return s.filled(s.value("unh_2")) && !s.contains(s.text("UV"), s.part(s.value("unh_2"), 14, 2));
}

bool ALL03_uvt_4(CheckScope& s)
{
    // Needs a filled uvt_4, so with ALL01_uvt_4 (field empty) at most one of the two reports for
    // any uvt_4.
    return s.filled(s.value("uvt_4")) &&
           CheckScope::isTrue(kavrel::UVT_4_UNGUELTIG(s.context(), s.segment()));
}

bool ALL15_unb_9(CheckScope& s)
{
    // An empty unb_9 gives no report, and one that is not an integer under "0##" reports at once.
    // Otherwise it must lie in the closed range 1 to 99, so a conforming 0 reports through the
    // range test.
    if (!s.filled(s.value("unb_9"))) {
        return false;
    }
    if (!s.typeConform(s.value("unb_9"), pl::FT_INTEGER, "0##")) {
        return true;
    }
    pl::Value* range =
        s.context()->createIntervalRange(s.number(1), s.number(99), pl::INTERVAL_CLOSED);
    return !s.contains(range, s.value("unb_9"));
}

const FlowStep kAbsFlow[] = {
    fieldCheck("abs_1"), fieldCheck("abs_2"), fieldCheck("abs_3"), fieldCheck("abs_4"),
    fieldCheck("abs_5"), fieldCheck("abs_6"), fieldCheck("abs_7"), fieldCheck("abs_8"),
};

const RuleCheck kDisChecks[] = {
    mainFieldCheck("ALL01_dis_3_dis_4", "dis_3", ALL01_dis_3_dis_4),
};
// dis_4 is checked before dis_3, the order of kDisDeclaration, and the cross-field rule runs only
// after both field checks.
const FlowStep kDisFlow[] = {
    fieldCheck("dis_4"), fieldCheck("dis_3"), check("ALL01_dis_3_dis_4"),
};

const FlowStep kNotFlow[] = {fieldCheck("not_1")};

const RuleCheck kSwhChecks[] = {
    currentFieldCheck("ALL15_swh_8", ALL15_swh_8),
};
// ALL15_swh_8 follows the field check of swh_8, the field it judges as current field.
const FlowStep kSwhFlow[] = {
    fieldCheck("swh_4"), fieldCheck("swh_5"), fieldCheck("swh_6"),
    fieldCheck("swh_7"), fieldCheck("swh_8"), check("ALL15_swh_8"),
};

const FlowStep kSwiFlow[] = {fieldCheck("swi_1"), fieldCheck("swi_2")};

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
// The nine unh_2 checks are plain steps and each runs. For unh_3, ALL03 is a plain step and ALL15
// and ALL26 follow as chained steps, the sequence ikNumberChain describes.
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
// uvt_2 gets the same IK sequence as unh_3; uvt_4 gets both its presence check and its date check.
const FlowStep kUvtFlow[] = {
    fieldCheck("uvt_1"), fieldCheck("uvt_2"), check("ALL03_uvt_2"),  chained("ALL15_uvt_2"),
    chained("ALL26_uvt_2"), fieldCheck("uvt_3"), fieldCheck("uvt_4"), check("ALL01_uvt_4"),
    check("ALL03_uvt_4"), fieldCheck("uvt_5"),
};

const FlowStep kVinFlow[] = {
    fieldCheck("vin_1"), fieldCheck("vin_2"),  fieldCheck("vin_3"),  fieldCheck("vin_4"),
    fieldCheck("vin_5"), fieldCheck("vin_6"),  fieldCheck("vin_7"),  fieldCheck("vin_8"),
    fieldCheck("vin_9"), fieldCheck("vin_10"), fieldCheck("vin_11"), fieldCheck("vin_12"),
};

// unb_5 is judged by invalidTime. unb_9 is judged first by notNumeric, then by its own range check
// as a chained step.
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
const FlowStep kUnbFlow[] = {
    fieldCheck("unb_2"), check("ALL03_unb_2"), chained("ALL15_unb_2"), chained("ALL26_unb_2"),
    fieldCheck("unb_3"), check("ALL03_unb_3"), chained("ALL15_unb_3"), chained("ALL26_unb_3"),
    fieldCheck("unb_4"), fieldCheck("unb_5"), check("ALL03_unb_5"),
    fieldCheck("unb_6"), check("ALL03_unb_6"), chained("ALL15_unb_6"),
    fieldCheck("unb_9"), check("ALL03_unb_9"), chained("ALL15_unb_9"),
};

}  // namespace

// One entry per segment: name, flow, flow length, checks and check count. Segments without checks
// of their own carry nullptr and 0.
const SegmentRules kSegmentRules[] = {
    {"abs", kAbsFlow, countOf(kAbsFlow), nullptr, 0},
    {"dis", kDisFlow, countOf(kDisFlow), kDisChecks, countOf(kDisChecks)},
    {"not", kNotFlow, countOf(kNotFlow), nullptr, 0},
    {"swh", kSwhFlow, countOf(kSwhFlow), kSwhChecks, countOf(kSwhChecks)},
    {"swi", kSwiFlow, countOf(kSwiFlow), nullptr, 0},
    {"unh", kUnhFlow, countOf(kUnhFlow), kUnhChecks, countOf(kUnhChecks)},
    {"uvt", kUvtFlow, countOf(kUvtFlow), kUvtChecks, countOf(kUvtChecks)},
    {"vin", kVinFlow, countOf(kVinFlow), nullptr, 0},
    {"unb", kUnbFlow, countOf(kUnbFlow), kUnbChecks, countOf(kUnbChecks)},
};
// Derived from the array, so the count follows any added or removed entry.
const int kSegmentRulesCount = countOf(kSegmentRules);

}  // namespace standin
}  // namespace kavrel
