// The rule language's date operations.
//
// Dates are broken-down times of which only seconds to year are used. All
// calendar arithmetic here runs on a proleptic Gregorian day count, not on
// the machine's local time: a day that a daylight-saving change makes 23 or
// 25 hours long must still count as one day. Only HEUTE asks the local time,
// because "today" is the machine's today.
#include "pl/functions.h"

#include <cstring>
#include <ctime>

#include "pl/context.h"
#include "pl/exception.h"
#include "pl/util.h"
#include "pl/value.h"

namespace pl {
inline namespace rulecore {

namespace {

const char* const kDefaultMask = "TT.MM.JJJJ";
const Integer kSecondsPerDay = 86400;

Integer floorDiv(Integer a, Integer b)
{
    Integer q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

bool isLeapYear(Integer year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month 1-12
int daysInMonth(Integer year, int month)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 of a civil date (month 1-12). The day enters
// linearly, so day 0 is the last day of the month before.
Integer daysFromCivil(Integer year, Integer month, Integer day)
{
    year -= month <= 2 ? 1 : 0;
    const Integer era = floorDiv(year, 400);
    const Integer yoe = year - era * 400;
    const Integer mp = (month + 9) % 12;
    const Integer doy = (153 * mp + 2) / 5 + day - 1;
    const Integer doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(Integer days, Integer& year, int& month, int& day)
{
    days += 719468;
    const Integer era = floorDiv(days, 146097);
    const Integer doe = days - era * 146097;
    const Integer yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const Integer doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const Integer mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

// The day count of a date, its month carried into the year first so that a
// month outside 0-11 still names a day.
Integer dayNumber(const tm& date)
{
    const Integer months = static_cast<Integer>(date.tm_year) * 12 + date.tm_mon;
    const Integer year = 1900 + floorDiv(months, 12);
    const Integer month = months - floorDiv(months, 12) * 12 + 1;
    return daysFromCivil(year, month, date.tm_mday);
}

void setDayNumber(tm& date, Integer days)
{
    Integer year = 0;
    int month = 0;
    int day = 0;
    civilFromDays(days, year, month, day);
    date.tm_year = static_cast<int>(year - 1900);
    date.tm_mon = month - 1;
    date.tm_mday = day;
}

Integer secondsOf(const tm& date)
{
    return dayNumber(date) * kSecondsPerDay + date.tm_hour * 3600 + date.tm_min * 60 + date.tm_sec;
}

// 1970-01-01 was a Thursday.
bool isWorkingDay(Integer days)
{
    Integer weekday = (days + 4) % 7; // 0 Sunday .. 6 Saturday
    if (weekday < 0)
        weekday += 7;
    return weekday >= 1 && weekday <= 5;
}

// Years and months move the month; a day beyond the new month's end drops to
// its last day.
void shiftMonths(tm& date, Integer months)
{
    const Integer total = static_cast<Integer>(date.tm_year) * 12 + date.tm_mon + months;
    date.tm_year = static_cast<int>(floorDiv(total, 12));
    date.tm_mon = static_cast<int>(total - floorDiv(total, 12) * 12);
    const int last = daysInMonth(1900 + static_cast<Integer>(date.tm_year), date.tm_mon + 1);
    if (date.tm_mday > last)
        date.tm_mday = last;
}

// Moves by n days that are Monday to Friday. Any seven days in a row hold
// five working days, so whole weeks are skipped at once and only the last
// one to five working days are walked.
Integer shiftWorkingDays(Integer days, Integer n)
{
    if (n == 0)
        return days;
    const Integer direction = n > 0 ? 1 : -1;
    Integer remaining = n > 0 ? n : -n;
    const Integer weeks = (remaining - 1) / 5;
    days += direction * weeks * 7;
    remaining -= weeks * 5;
    while (remaining > 0) {
        days += direction;
        if (isWorkingDay(days))
            --remaining;
    }
    return days;
}

bool unitIs(Value* unit, const char* text)
{
    return std::strcmp(unit->asString(), text) == 0;
}

bool isUsable(Value* v)
{
    return v && !v->isNil() && v->isValid();
}

// The number of yearly steps from `from` that stay on or before `to`, where
// each step adds one year to the previous result. Only the first step can
// shorten the day (February 29, or a day the month does not have); after it
// every step just raises the year.
Integer wholeYearsBetween(const tm& from, const tm& to)
{
    tm step = from;
    shiftMonths(step, 12);
    if (Util::compareDate(&step, &to) > 0)
        return 0;
    const Integer firstYear = step.tm_year;
    Integer more = static_cast<Integer>(to.tm_year) - firstYear;
    step.tm_year = static_cast<int>(firstYear + more);
    if (Util::compareDate(&step, &to) > 0)
        --more;
    return 1 + more;
}

Value* dateText(RuntimeContext* ctx, Value* a, const char* mask)
{
    char buffer[64];
    Util::dateToString(buffer, a->asDate(), mask);
    return ctx->createStringValue(buffer);
}

} // namespace

Value* Functions::HEUTE(RuntimeContext* ctx)
{
    const time_t now = time(nullptr);
    tm today{};
    localtime_r(&now, &today);
    today.tm_hour = 0;
    today.tm_min = 0;
    today.tm_sec = 0;
    return ctx->createDateValue(&today, nullptr);
}

Value* Functions::JAHR(RuntimeContext* ctx, Value* a)
{
    return ctx->createNumberValue(static_cast<Real>(1900 + a->asDate()->tm_year));
}

Value* Functions::MONAT(RuntimeContext* ctx, Value* a)
{
    return ctx->createNumberValue(static_cast<Real>(a->asDate()->tm_mon + 1));
}

Value* Functions::TAG(RuntimeContext* ctx, Value* a)
{
    return ctx->createNumberValue(static_cast<Real>(a->asDate()->tm_mday));
}

Value* Functions::JAHR_ALS_ZEICHENKETTE(RuntimeContext* ctx, Value* a) { return dateText(ctx, a, "JJJJ"); }
Value* Functions::MONAT_ALS_ZEICHENKETTE(RuntimeContext* ctx, Value* a) { return dateText(ctx, a, "MM"); }
Value* Functions::TAG_ALS_ZEICHENKETTE(RuntimeContext* ctx, Value* a) { return dateText(ctx, a, "TT"); }

Value* Functions::DATUM_VERSCHIEBEN(RuntimeContext* ctx, Value* date, Value* amount, Value* unit)
{
    if (!isUsable(unit) || !(unitIs(unit, "J") || unitIs(unit, "M") || unitIs(unit, "W")
                             || unitIs(unit, "T") || unitIs(unit, "A")))
        throw PlausiException(EXCEPTION_INVALID_ARGUMENT, "Die Einheit der Datumsverschiebung ist ung\374ltig.");
    tm result = *date->asDate();
    // The amount is a 32-bit count.
    const Integer n = static_cast<Long>(amount->asInteger());
    if (n != 0) {
        if (unitIs(unit, "J"))
            shiftMonths(result, 12 * n);
        else if (unitIs(unit, "M"))
            shiftMonths(result, n);
        else if (unitIs(unit, "W"))
            setDayNumber(result, dayNumber(result) + 7 * n);
        else if (unitIs(unit, "T"))
            setDayNumber(result, dayNumber(result) + n);
        else
            setDayNumber(result, shiftWorkingDays(dayNumber(result), n));
    }
    const DateValue* source = dynamic_cast<DateValue*>(date);
    return ctx->createDateValue(&result, source ? source->getMask() : kDefaultMask);
}

Value* Functions::DATUM_DIFFERENZ(RuntimeContext* ctx, Value* date1, Value* date2, Value* unit)
{
    if (!isUsable(unit) || !(unitIs(unit, "J") || unitIs(unit, "W") || unitIs(unit, "T")))
        throw PlausiException(EXCEPTION_INVALID_ARGUMENT, "Die Berechnungseinheit der Datumsdifferenz ist ung\374ltig.");
    const tm first = *date1->asDate();
    const tm second = *date2->asDate();
    Integer difference = 0;
    if (unitIs(unit, "J")) {
        if (Util::compareDate(&second, &first) >= 0)
            difference = wholeYearsBetween(first, second);
        else
            difference = -wholeYearsBetween(second, first);
    } else {
        const Integer seconds = secondsOf(second) - secondsOf(first);
        difference = seconds / (unitIs(unit, "W") ? 7 * kSecondsPerDay : kSecondsPerDay);
    }
    return ctx->createNumberValue(static_cast<Real>(difference));
}

} // namespace rulecore
} // namespace pl
