// The parts of the rule runtime that rule-set code is written against.
#ifndef KAVREL_RULESETS_COMMON_RUNTIME_H
#define KAVREL_RULESETS_COMMON_RUNTIME_H

#include <pl/array.h>
#include <pl/context.h>
#include <pl/datarecord.h>
#include <pl/descriptor.h>
#include <pl/exception.h>
#include <pl/field.h>
#include <pl/functions.h>
#include <pl/logger.h>
#include <pl/plausi.h>
#include <pl/problem.h>
#include <pl/range.h>
#include <pl/topic.h>
#include <pl/types.h>
#include <pl/value.h>

#endif
