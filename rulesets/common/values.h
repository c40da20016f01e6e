// Values of the rule language that rule functions and conditions make
// alike: each belongs to the running section.
#ifndef KAVREL_RULESETS_COMMON_VALUES_H
#define KAVREL_RULESETS_COMMON_VALUES_H

#include "runtime.h"

namespace kavrel {

inline bool isTrue(pl::Value* value) { return value->asBool(); }

inline pl::Value* number(pl::RuntimeContext* context, pl::Real n) { return context->createNumberValue(n); }

// TEIL: `length` characters of `text` from position `start` (1-based).
inline pl::Value* part(pl::RuntimeContext* context, pl::Value* text, pl::Integer start, pl::Integer length)
{
    return pl::Functions::TEIL(context, text, number(context, static_cast<pl::Real>(start)),
                               number(context, static_cast<pl::Real>(length)));
}

}  // namespace kavrel

#endif
