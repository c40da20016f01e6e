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
// Once the report holds all the errors it can, a problem only counts toward
// its return code: no text of it is made.
void noteProblems(KavrelReport* report, pl::PlausiContext* context);
void noteProblem(KavrelReport* report, pl::PlausiProblem* problem);

// True once the report holds KavrelReport::MAX_ERRORS errors.
bool isReportFull(const KavrelReport& report);

} // namespace kavcheck
