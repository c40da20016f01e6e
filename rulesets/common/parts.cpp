// The parts of parts.h: rows, checks and their conditions.
#include "parts.h"

#include "rules.h"

namespace kavrel {
namespace common {

using namespace tables;

namespace {

// ---------------------------------------------------------------------------
// Responsible physician

bool ALL01_abs_8(CheckScope& s) { return s.empty(s.value("abs", 0, "abs_8")); }

const ProblemRow kAbsResponsibleProblems[] = {
    ruleProblem("ALL01_abs_8", 1, kBodyTopic, "ALL01#2 Verantwortlicher D-Arzt muß angegeben werden."),
};

// The body flow calls it only when ALL50_abs let the abs loop run, so
// exactly one abs element is there.
const RuleCheck kAbsResponsibleBodyChecks[] = {
    currentFieldCheck("ALL01_abs_8", ALL01_abs_8),
};

}  // namespace

const RuleSetPart kAbsResponsible = {
    {}, {}, {}, kAbsResponsibleProblems, {}, kAbsResponsibleBodyChecks, {},
};

}  // namespace common
}  // namespace kavrel
