// Shared pieces of the supplementary reports (segments.h): the segment anl
// and the body check ALL01_abs_8.
#include "segments.h"

#include "rules.h"
#include "shapes.h"

namespace kavrel {
namespace common {

using namespace tables;

namespace {

const SegmentRow kAnlSegment[] = {segment("anl")};
const FieldRow kAnlFields[] = {
    textField("anl", "anl_1", "Kennung des ursprünglichen D/H-Berichtes", 23).required(),
    dateField("anl", "anl_2", "Datum des entsprechenden Berichtes").required(),
};
const ProblemRow kAnlProblems[] = {
    ruleProblem("ALL50_anl", 1, kBodyTopic,
        "ALL50#2 Das Segment Anlage (anl) muss genau ein Mal vorkommen."),
    fieldProblem("anl_1", "ANL_1#2 Die Eingabe darf höchstens 23 Zeichen enthalten."),
    fieldProblem("anl_2", "ANL_2#2 Die Eingabe muß ein Datum in dem Format TT.MM.JJJJ sein."),
};
const RuleCheck kAnlBodyChecks[] = {
    currentFieldCheck("ALL50_anl", shapes::countNotExactly, "anl", 1),
};

// The body flow runs it after the abs loop, so only with exactly one abs.
bool ALL01_abs_8(CheckScope& s) { return s.empty(s.value("abs", 0, "abs_8")); }

const ProblemRow kAbsResponsibleDoctorProblems[] = {
    ruleProblem("ALL01_abs_8", 1, kBodyTopic, "ALL01#2 Verantwortlicher D-Arzt muß angegeben werden."),
};
const RuleCheck kAbsResponsibleDoctorChecks[] = {
    currentFieldCheck("ALL01_abs_8", ALL01_abs_8),
};

}  // namespace

const RuleSetPart kAnl = {
    kAnlSegment, kAnlFields, {}, kAnlProblems, {}, kAnlBodyChecks, {},
};

const RuleSetPart kAbsResponsibleDoctor = {
    {}, {}, {}, kAbsResponsibleDoctorProblems, {}, kAbsResponsibleDoctorChecks, {},
};

}  // namespace common
}  // namespace kavrel
