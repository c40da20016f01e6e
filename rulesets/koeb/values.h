// Small helpers of KOEB's rule functions and body flow for values of the
// rule language.
#ifndef KAVREL_RULESETS_KOEB_VALUES_H
#define KAVREL_RULESETS_KOEB_VALUES_H

#include "../common/runtime.h"

namespace KOEB_22_2_01 {

inline bool isTrue(pl::Value* value) { return value->asBool(); }

// A number value of the running section.
inline pl::Value* number(pl::RuntimeContext* context, int n)
{
    return context->createNumberValue(static_cast<pl::Real>(n));
}

}  // namespace KOEB_22_2_01

#endif
