// Condition shapes that many rule checks of many rule sets share. A rule set
// lists its instances (rule id, field or segment, mask, bounds) with the
// helpers of ruleset.h; the shape reads them from the check's definition.
#ifndef KAVREL_RULESETS_COMMON_SHAPES_H
#define KAVREL_RULESETS_COMMON_SHAPES_H

#include "rules.h"

namespace kavrel {
namespace shapes {

// ALL01: the main field is empty.
bool fieldEmpty(CheckScope& s);
// ALL03: the main field is filled and not all digits.
bool notNumeric(CheckScope& s);
// ALL15: the main field is filled and no whole number under the check's mask.
bool notWholeNumber(CheckScope& s);
// ALL26: the main field is filled and the segment's TB_ik_nummer rejects it.
bool invalidIkNumber(CheckScope& s);
// ALL03: the main field is filled and the segment's TB_datumtyp1 rejects it.
bool invalidTyp1Date(CheckScope& s);
// ALL03: the main field is filled and the segment's TB_uhrzeit rejects it.
bool invalidTime(CheckScope& s);

// ALL50: the count of the subject segment is not `low`.
bool countNotExactly(CheckScope& s);
// ALL50: the count of the subject segment is below `low` or above `high`.
bool countOutside(CheckScope& s);
// ALL50: the count of the subject segment is below `low`.
bool countBelow(CheckScope& s);

}  // namespace shapes
}  // namespace kavrel

#endif
