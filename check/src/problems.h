// Turning the problems of a rule run into report errors.
#pragma once

#include "pl/api.h"

class KavrelReport;

PL_NAMESPACE_BEGIN
class PlausiContext;
class PlausiProblem;
PL_NAMESPACE_END

namespace kavcheck {

// Every problem of the context, in creation order, becomes one report error.
void noteProblems(KavrelReport* report, pl::PlausiContext* context);
void noteProblem(KavrelReport* report, pl::PlausiProblem* problem);

} // namespace kavcheck
