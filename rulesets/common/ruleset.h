// The rule-set class every rule set derives from (common/declare.h makes
// each one's class): the rule-set object kavcheck loads. It plants the topic
// tree and the field check procedures (topics.h) on the core
// (ruleset_core.h), which holds everything made from the definition, and
// dispatches the rule set's function and its flow (flows.h).
#ifndef KAVREL_RULESETS_COMMON_RULESET_H
#define KAVREL_RULESETS_COMMON_RULESET_H

#include "registry.h"
#include "rows.h"
#include "ruleset_core.h"

namespace kavrel {

class RuleSet : public RuleSetCore {
public:
    explicit RuleSet(const RuleSetDefinition& definition);

    pl::Value* evaluateFunction(pl::RuntimeContext* context, const char* name) override;
    void performRules(pl::RuntimeContext* context, const char* flowName) override;
};

}  // namespace kavrel

#endif
