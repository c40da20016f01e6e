// The shared condition shapes. Like every condition they read a field anew
// each time they name it, so that the debug log shows each read.
#include "shapes.h"

namespace kavrel {
namespace shapes {

namespace {

pl::Value* mainField(CheckScope& s) { return s.value(s.check().refField); }

}  // namespace

bool fieldEmpty(CheckScope& s) { return s.empty(mainField(s)); }

bool notNumeric(CheckScope& s) { return s.filled(mainField(s)) && !s.numeric(mainField(s)); }

bool notWholeNumber(CheckScope& s)
{
    return s.filled(mainField(s)) && !s.typeConform(mainField(s), pl::FT_INTEGER, s.check().mask);
}

bool invalidIkNumber(CheckScope& s)
{
    return s.filled(mainField(s)) &&
           !CheckScope::isTrue(
               s.segment().ikNummer()->pruefeIKNummerOhneFehlnummern(s.context(), mainField(s)));
}

bool invalidTyp1Date(CheckScope& s)
{
    return s.filled(mainField(s)) &&
           !CheckScope::isTrue(s.segment().datumtyp1()->pruefeDatumTyp1(s.context(), mainField(s)));
}

bool invalidTime(CheckScope& s)
{
    return s.filled(mainField(s)) &&
           !CheckScope::isTrue(
               s.segment().uhrzeit()->pruefeUhrzeitNurDoppelpunkt(s.context(), mainField(s)));
}

bool countNotExactly(CheckScope& s)
{
    return s.ne(s.count(s.check().subject), s.number(s.check().low));
}

bool countOutside(CheckScope& s)
{
    return s.lt(s.count(s.check().subject), s.number(s.check().low)) ||
           s.gt(s.count(s.check().subject), s.number(s.check().high));
}

bool countBelow(CheckScope& s) { return s.lt(s.count(s.check().subject), s.number(s.check().low)); }

}  // namespace shapes
}  // namespace kavrel
