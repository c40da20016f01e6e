// The segments that the supplementary reports of the knee (KNEB) and of the
// shoulder (SUEB) share: gew, vne, bes, uuk, spb, bfb, bbv, wme and wub, and
// anl, which KOEB and VEEB carry too. Each is a part (rows.h, RuleSetPart)
// with its fields, lists, catalogue rows, checks, flow and the body's
// cardinality check; their structure declarations are table rows
// (shared_tables.h). The body checks that name a field of one of them
// (KNEB's ALL01_gew_5, SUEB's ALL01_gew_7) stay each rule set's own.
#ifndef KAVREL_RULESETS_COMMON_SUPPLEMENT_SEGMENTS_H
#define KAVREL_RULESETS_COMMON_SUPPLEMENT_SEGMENTS_H

#include "rows.h"
#include "shared_tables.h"

namespace kavrel {
namespace common {

// The earlier report that the message supplements.
extern const RuleSetPart kAnl;
// Force on the joint, with its three detail checks.
extern const RuleSetPart kGew;
// Behaviour after the accident, with its two detail checks.
extern const RuleSetPart kVne;
// Complaints: the date of type 1 and its detail check.
extern const RuleSetPart kBes;
// Illnesses unrelated to the accident. Its six fields run in the order of
// their numbers; which five the structure description admits differs
// between the rule sets, so the declaration is each rule set's own.
extern const RuleSetPart kUuk;
extern const RuleSetPart kSpb;
extern const RuleSetPart kBfb;
extern const RuleSetPart kBbv;
extern const RuleSetPart kWme;
extern const RuleSetPart kWub;

}  // namespace common
}  // namespace kavrel

#endif
