// The rule functions of the helper types and the rule property
// UVT_4_UNGUELTIG, the same in every rule set. Parameters are held in local
// variables (copies of the arguments) and read anew at every mention, so
// that the debug log shows each read; "and" chains stop at the first false
// operand.
#include <cstring>

#include "rules.h"
#include "topics.h"
#include "values.h"

namespace kavrel {

using F = pl::Functions;

namespace {

// True when the text passes the library's date type test under tables::kDateMask. pruefeDatumTyp1
// hands it either the whole input or a form whose open parts are filled with 01.
bool validDate(pl::RuntimeContext* context, pl::Value* text)
{
    return isTrue(F::isTypeConform(context, text, pl::FT_DATE, tables::kDateMask));
}

// Builds a closed interval from low to high, both ends included, and asks whether it contains
// value. For hours 0 to 23, 23 passes and 24 fails.
bool inInterval(pl::RuntimeContext* context, pl::Value* value, int low, int high)
{
    pl::Value* range = context->createIntervalRange(number(context, low), number(context, high),
                                                    pl::INTERVAL_CLOSED);
    return isTrue(F::contains(context, range, value));
}

}  // namespace

// Nine digits, not the dummy 123456789, not beginning with 0. No check digit.
pl::Value* TB_ik_nummer::pruefeIKNummerOhneFehlnummern(pl::RuntimeContext* context, pl::Value* ik)
{
    return ruleFunction(context, "Funktion", "pruefeIKNummerOhneFehlnummern", [&] {
        pl::LocalVariable p(ik);
        // The four tests run in this order and stop at the first false: nine characters, all
        // digits, not the dummy, first character not 0. "12345678" fails at the length;
        // "012345678" passes three tests and fails at the last.
        const bool ok =
            isTrue(F::eq(context, F::WERTLAENGE(context, p.get(context)), number(context, 9))) &&
            isTrue(F::NUMERISCH(context, p.get(context))) &&
            isTrue(F::ne(context, p.get(context), context->createStringValue("123456789"))) &&
            isTrue(F::ne(context, part(context, p.get(context), 1, 1),
                         context->createStringValue("0")));
        return context->createBoolValue(ok);
    });
}

// "TT.MM.JJJJ" where 00 leaves the day, or day and month, open.
pl::Value* TB_datumtyp1::pruefeDatumTyp1(pl::RuntimeContext* context, pl::Value* date)
{
    return ruleFunction(context, "Funktion", "pruefeDatumTyp1", [&] {
        pl::LocalVariable d(date);
        bool ok = false;
        // An invalid value, or any length but 10, leaves ok false without reaching the prefix
        // tests. So "1.5.2019" is rejected before any date test.
        if (isTrue(F::ne(context, d.get(context), context->createInvalidValue())) &&
            isTrue(F::eq(context, F::WERTLAENGE(context, d.get(context)), number(context, 10)))) {
            // This runs before the "00." test because "00.00." also begins with "00.".
            // "00.00.2019" has both parts open and is judged as "01.01.2019", the year being
            // characters 7 to 10.
            if (isTrue(F::BEGINNT_MIT(context, d.get(context), context->createStringValue("00.00.")))) {
                ok = validDate(context, F::KONKATENIEREN(context, context->createStringValue("01.01."),
                                                         part(context, d.get(context), 7, 4)));
            } else if (isTrue(F::BEGINNT_MIT(context, d.get(context), context->createStringValue("00.")))) {
                // Only the day is open: "01." is put before characters 4 to 10, so "00.05.2019" is
                // judged as "01.05.2019".
                ok = validDate(context, F::KONKATENIEREN(context, context->createStringValue("01."),
                                                         part(context, d.get(context), 4, 7)));
            } else {
                // No leading "00.": the text is judged whole, which also covers a given day with
                // month "00" such as "05.00.2019".
                ok = validDate(context, d.get(context));
            }
        }
        return context->createBoolValue(ok);
    });
}

// 1 when `later` is certainly after the type-1 date; an open day or month at
// the deciding place gives 0.
pl::Value* TB_datumtyp1::pruefeDatumGroesserDatumTyp1(pl::RuntimeContext* context, pl::Value* later,
                                                      pl::Value* typ1Date)
{
    return ruleFunction(context, "Funktion", "pruefeDatumGroesserDatumTyp1", [&] {
        pl::LocalVariable a(later);
        pl::LocalVariable b(typ1Date);
        // Day, month and year of the type-1 text become whole numbers from characters 1-2, 4-5 and
        // 7-10. An open "00" part becomes 0.
        pl::LocalVariable day(F::ALS_GANZZAHL(context, part(context, b.get(context), 1, 2)));
        pl::LocalVariable month(F::ALS_GANZZAHL(context, part(context, b.get(context), 4, 2)));
        pl::LocalVariable year(F::ALS_GANZZAHL(context, part(context, b.get(context), 7, 4)));
        int result = 0;
        // A later year decides 1 at once; an earlier year matches neither branch and leaves 0.
        if (isTrue(F::gt(context, F::JAHR(context, a.get(context)), year.get(context)))) {
            result = 1;
        } else if (isTrue(F::eq(context, F::JAHR(context, a.get(context)), year.get(context)))) {
            // Same year: an open month (0) never counts as earlier. So b = "00.00.2019" with a =
            // 15.03.2019 gives 0 here, and in the next branch too, since 3 is not 0.
            if (isTrue(F::gt(context, month.get(context), number(context, 0))) &&
                isTrue(F::gt(context, F::MONAT(context, a.get(context)), month.get(context)))) {
                result = 1;
            } else if (isTrue(F::eq(context, F::MONAT(context, a.get(context)), month.get(context)))) {
                // The day is treated alike: a = 10.05.2019 gives 1 against "09.05.2019" but 0
                // against "00.05.2019" or "10.05.2019".
                if (isTrue(F::gt(context, day.get(context), number(context, 0))) &&
                    isTrue(F::gt(context, F::TAG(context, a.get(context)), day.get(context)))) {
                    result = 1;
                }
            }
        }
        return number(context, result);
    });
}

// "HH:MM" with hours 00-23 and minutes 00-59, the colon as only separator.
pl::Value* TB_uhrzeit::pruefeUhrzeitNurDoppelpunkt(pl::RuntimeContext* context, pl::Value* time)
{
    return ruleFunction(context, "Funktion", "pruefeUhrzeitNurDoppelpunkt", [&] {
        pl::LocalVariable t(time);
        // Seven tests in order, stopping at the first false; each part is tested for digits before
        // ALS_GANZZAHL converts it. "24:00" fails at the hour range, "09.30" at the colon, "9:30"
        // at the length.
        const bool ok =
            isTrue(F::ne(context, t.get(context), context->createInvalidValue())) &&
            isTrue(F::eq(context, F::WERTLAENGE(context, t.get(context)), number(context, 5))) &&
            isTrue(F::NUMERISCH(context, part(context, t.get(context), 1, 2))) &&
            inInterval(context, F::ALS_GANZZAHL(context, part(context, t.get(context), 1, 2)), 0, 23) &&
            isTrue(F::eq(context, part(context, t.get(context), 3, 1), context->createStringValue(":"))) &&
            isTrue(F::NUMERISCH(context, part(context, t.get(context), 4, 2))) &&
            inInterval(context, F::ALS_GANZZAHL(context, part(context, t.get(context), 4, 2)), 0, 59);
        return context->createBoolValue(ok);
    });
}

pl::Value* UVT_4_UNGUELTIG(pl::RuntimeContext* context, Segment& uvt)
{
    return ruleFunction(context, "Eigenschaft", "UVT_4_UNGUELTIG", [&] {
        // Reads uvt_4 of the given segment and passes it to that segment's TB_datumtyp1 helper.
        // The property is the negation, so an empty or malformed uvt_4 yields true, and a caller
        // that needs a filled field tests that first.
        pl::Value* valid = uvt.datumtyp1()->pruefeDatumTyp1(context, uvt.field("uvt_4")->get(context));
        return context->createBoolValue(!isTrue(valid));
    });
}

}  // namespace kavrel
