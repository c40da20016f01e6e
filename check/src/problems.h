// Turning the problems of a rule run into report errors.
#pragma once


class KavrelReport;

namespace pl {
inline namespace rulecore {
class PlausiContext;
class PlausiProblem;
} // namespace rulecore
} // namespace pl

namespace kavcheck {

// Every problem of the context, in creation order, becomes one report error.
void noteProblems(KavrelReport* report, pl::PlausiContext* context);
void noteProblem(KavrelReport* report, pl::PlausiProblem* problem);

} // namespace kavcheck
