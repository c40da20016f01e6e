/*
 * Tests the date functions in Functions through the FunctionsTest fixture, whose ctx and helpers
 * such as date, num, str, empty and nil build the argument values. Tables of cases cover
 * DATUM_VERSCHIEBEN shifts by days, weeks, months, years and working days, and DATUM_DIFFERENZ
 * counts in days, weeks and years. The same tables run again under several TZ settings to show
 * that the results do not depend on the local time zone. Further tests cover rejected units,
 * keeping the mask and time, extracting date parts, and HEUTE.
 */
#include "functions_fixture.h"

#include <cstdlib>
#include <ctime>

using pl::Functions;

namespace {

// One shift case: the start date as text, a signed amount, the unit letter, and the expected
// result in the default day.month.year form.
struct ShiftCase {
    const char* date;
    pl::Real amount;
    const char* unit;
    const char* expected;
};

// Month and year shifts clamp to the last day of the target month, so 31.01 plus one month gives
// 28.02 in 2021 and 29.02 in 2020. Century years follow the Gregorian rule: 2100 has no 29
// February, but 2400 does. A Saturday moved by one working day lands on Monday going forward and
// on Friday going back.
const ShiftCase kShiftCases[] = {
    // month ends and leap years
    {"31.01.2021", 1, "M", "28.02.2021"},
    {"31.01.2020", 1, "M", "29.02.2020"},
    {"31.03.2021", -1, "M", "28.02.2021"},
    {"31.05.2021", 1, "M", "30.06.2021"},
    {"15.01.2021", 23, "M", "15.12.2022"},
    {"15.01.2021", -1, "M", "15.12.2020"},
    {"15.01.2021", -13, "M", "15.12.2019"},
    {"15.12.2021", 1, "M", "15.01.2022"},
    {"29.02.2020", 1, "J", "28.02.2021"},
    {"29.02.2020", 4, "J", "29.02.2024"},
    {"29.02.2020", -101, "J", "28.02.1919"},
    {"29.02.2020", -100, "J", "29.02.1920"},
    {"29.02.2000", 100, "J", "28.02.2100"},
    {"29.02.2000", 400, "J", "29.02.2400"},
    // single days across month and year ends
    {"01.03.2020", -1, "T", "29.02.2020"},
    {"01.03.2021", -1, "T", "28.02.2021"},
    {"28.02.2100", 1, "T", "01.03.2100"},
    {"31.12.2020", 1, "T", "01.01.2021"},
    {"01.01.2021", -366, "T", "01.01.2020"},
    {"01.01.2000", 36525, "T", "01.01.2100"},
    {"28.03.2021", 1, "T", "29.03.2021"}, // daylight saving starts in Berlin
    {"31.10.2021", 1, "T", "01.11.2021"}, // and ends
    {"01.02.2021", 4, "W", "01.03.2021"},
    {"01.03.2021", -1, "W", "22.02.2021"},
    // working days, Monday to Friday
    {"05.03.2021", 1, "A", "08.03.2021"},   // Friday to Monday
    {"08.03.2021", -1, "A", "05.03.2021"},  // Monday back to Friday
    {"06.03.2021", 1, "A", "08.03.2021"},   // Saturday to Monday
    {"06.03.2021", -1, "A", "05.03.2021"},  // Saturday back to Friday
    {"01.03.2021", 5, "A", "08.03.2021"},
    {"01.03.2021", 10, "A", "15.03.2021"},
    {"03.03.2021", 7, "A", "12.03.2021"},
    {"03.03.2021", -7, "A", "22.02.2021"},
    {"31.12.2021", 1, "A", "03.01.2022"},
    {"01.03.2021", 260, "A", "28.02.2022"},
    // nothing moves
    {"06.03.2021", 0, "A", "06.03.2021"},
    {"31.01.2021", 0, "M", "31.01.2021"},
};

TEST_F(FunctionsTest, DatumVerschieben)
{
    // The streamed start date, amount and unit identify which table row failed.
    for (const ShiftCase& c : kShiftCases)
        EXPECT_STREQ(c.expected, Functions::DATUM_VERSCHIEBEN(&ctx, date(c.date), num(c.amount), str(c.unit))->asString())
            << c.date << " by " << c.amount << " " << c.unit;
}

TEST_F(FunctionsTest, DatumVerschiebenKeepsTheMaskAndTime)
{
    // A mask that includes the time keeps 23:59 and the mask itself in the shifted result.
    pl::Value* stamp = ctx.createDateValue("2021-01-31 23:59", "JJJJ-MM-TT SS:mm");
    EXPECT_STREQ("2021-02-28 23:59", Functions::DATUM_VERSCHIEBEN(&ctx, stamp, num(1), str("M"))->asString());
    // A text argument has no mask of its own: the result takes the default.
    EXPECT_STREQ("01.02.2021", Functions::DATUM_VERSCHIEBEN(&ctx, str("31.01.2021"), num(1), str("T"))->asString());
}

TEST_F(FunctionsTest, DatumVerschiebenRejectsOtherUnits)
{
    // Units must match exactly: a lowercase letter, an unknown letter, a doubled letter, an empty
    // text, the fixture's empty and nil values, and a null pointer all raise the invalid-argument
    // error.
    for (pl::Value* unit : {str("t"), str("D"), str("TT"), str(""), empty(), nil(), static_cast<pl::Value*>(nullptr)})
        EXPECT_EQ("Die Einheit der Datumsverschiebung ist ungültig.",
                  thrownMessage([&] { Functions::DATUM_VERSCHIEBEN(&ctx, date("01.01.2021"), num(1), unit); },
                                pl::EXCEPTION_INVALID_ARGUMENT));
    // A number given as the date fails with the number-to-date conversion error.
    EXPECT_EQ("Eine Zahl kann nicht in einen Datumswert umgewandelt werden.",
              thrownMessage([&] { Functions::DATUM_VERSCHIEBEN(&ctx, num(1), num(1), str("T")); }, pl::EXCEPTION_CONVERSION));
}

// One difference case: two date texts, the unit, and the expected signed count.
struct DifferenceCase {
    const char* first;
    const char* second;
    const char* unit;
    pl::Real expected;
};

// Years count whole completed years, so 15.06.1980 to 14.06.2021 is 40 and one day later it is 41.
// Weeks truncate, so 27 days give 3. Swapping the two dates flips the sign.
const DifferenceCase kDifferenceCases[] = {
    {"01.01.2020", "31.12.2020", "J", 0},
    {"01.01.2020", "31.12.2020", "T", 365},
    {"31.12.2020", "01.01.2020", "T", -365},
    {"01.01.2020", "01.01.2021", "J", 1},
    {"01.01.2021", "01.01.2020", "J", -1},
    {"15.06.1980", "14.06.2021", "J", 40},
    {"15.06.1980", "15.06.2021", "J", 41},
    {"29.02.2020", "28.02.2021", "J", 1},
    {"29.02.2020", "28.02.2024", "J", 4},    // the day stays on 28 once it was cut
    {"28.02.2024", "29.02.2020", "J", -4},
    {"01.03.2021", "28.02.2021", "J", 0},
    // across daylight-saving changes the day count stays whole
    {"27.03.2021", "29.03.2021", "T", 2},
    {"30.10.2021", "01.11.2021", "T", 2},
    {"01.03.2021", "01.04.2021", "T", 31},
    {"01.04.2021", "01.03.2021", "T", -31},
    {"01.10.2021", "01.11.2021", "T", 31},
    {"01.01.2021", "01.01.2022", "T", 365},
    {"01.03.2021", "29.03.2021", "W", 4},
    {"01.03.2021", "28.03.2021", "W", 3},
    {"28.03.2021", "01.03.2021", "W", -3},
    {"01.10.2021", "05.11.2021", "W", 5},
    {"01.01.2000", "01.01.2100", "T", 36525},
};

// Creates both dates with the default mask through the context and compares the DATUM_DIFFERENZ
// results exactly. Both the plain test and the time-zone loop use this helper.
void expectDifferences(pl::RuntimeContext& ctx)
{
    for (const DifferenceCase& c : kDifferenceCases) {
        pl::Value* first = ctx.createDateValue(c.first, nullptr);
        pl::Value* second = ctx.createDateValue(c.second, nullptr);
        EXPECT_EQ(c.expected, Functions::DATUM_DIFFERENZ(&ctx, first, second, ctx.createStringValue(c.unit))->asReal())
            << c.first << " to " << c.second << " in " << c.unit;
    }
}

TEST_F(FunctionsTest, DatumDifferenz)
{
    expectDifferences(ctx);
}

// Sets TZ for the scope and restores it afterwards.
class TimeZone {
public:
    // Records whether TZ was set and what it held, then sets the new zone and calls tzset so the C
    // library rereads it.
    explicit TimeZone(const char* zone)
    {
        const char* old = std::getenv("TZ");
        hadOld_ = old != nullptr;
        if (hadOld_)
            old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    // Restores the previous TZ, or removes it if there was none, then calls tzset again so later
    // tests see the original zone.
    ~TimeZone()
    {
        if (hadOld_)
            setenv("TZ", old_.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool hadOld_ = false;
    std::string old_;
};

TEST_F(FunctionsTest, DatesDoNotDependOnTheTimeZone)
{
    // Zones with and without daylight saving, from both hemispheres, must give the same results
    // for both tables as the default run.
    for (const char* zone : {"UTC", "Europe/Berlin", "America/New_York", "Australia/Lord_Howe"}) {
        SCOPED_TRACE(zone);
        TimeZone scope(zone);
        expectDifferences(ctx);
        for (const ShiftCase& c : kShiftCases)
            EXPECT_STREQ(c.expected, Functions::DATUM_VERSCHIEBEN(&ctx, date(c.date), num(c.amount), str(c.unit))->asString())
                << c.date << " by " << c.amount << " " << c.unit;
    }
}

TEST_F(FunctionsTest, DatumDifferenzCountsWholeDaysOfTimestamps)
{
    // Day differences between timestamps count whole 24-hour spans. 12:00 to 11:59 the next day is
    // 0, and to 12:00 it is 1. Going back 25 hours truncates to -1, and one hour short of a year
    // gives 0 years.
    const char* mask = "TT.MM.JJJJ SS:mm";
    auto stamp = [&](const char* text) { return ctx.createDateValue(text, mask); };
    EXPECT_EQ(0, Functions::DATUM_DIFFERENZ(&ctx, stamp("01.01.2021 12:00"), stamp("02.01.2021 11:59"), str("T"))->asReal());
    EXPECT_EQ(1, Functions::DATUM_DIFFERENZ(&ctx, stamp("01.01.2021 12:00"), stamp("02.01.2021 12:00"), str("T"))->asReal());
    EXPECT_EQ(-1, Functions::DATUM_DIFFERENZ(&ctx, stamp("02.01.2021 12:00"), stamp("01.01.2021 11:00"), str("T"))->asReal());
    EXPECT_EQ(0, Functions::DATUM_DIFFERENZ(&ctx, stamp("01.01.2020 12:00"), stamp("01.01.2021 11:00"), str("J"))->asReal());
}

TEST_F(FunctionsTest, DatumDifferenzRejectsOtherUnits)
{
    // DATUM_DIFFERENZ accepts fewer units than the shift: months and working days are rejected, as
    // are a lowercase letter, the fixture's empty value and a null pointer.
    for (pl::Value* unit : {str("M"), str("A"), str("j"), empty(), static_cast<pl::Value*>(nullptr)})
        EXPECT_EQ("Die Berechnungseinheit der Datumsdifferenz ist ungültig.",
                  thrownMessage([&] { Functions::DATUM_DIFFERENZ(&ctx, date("01.01.2021"), date("01.01.2022"), unit); },
                                pl::EXCEPTION_INVALID_ARGUMENT));
}

TEST_F(FunctionsTest, DateParts)
{
    // The numeric parts come back as numbers, and the string forms pad month and day to two
    // digits. A text argument is parsed first, so the impossible 31 April throws.
    pl::Value* d = date("07.03.2021");
    EXPECT_EQ(2021, Functions::JAHR(&ctx, d)->asReal());
    EXPECT_EQ(3, Functions::MONAT(&ctx, d)->asReal());
    EXPECT_EQ(7, Functions::TAG(&ctx, d)->asReal());
    EXPECT_STREQ("2021", Functions::JAHR_ALS_ZEICHENKETTE(&ctx, d)->asString());
    EXPECT_STREQ("03", Functions::MONAT_ALS_ZEICHENKETTE(&ctx, d)->asString());
    EXPECT_STREQ("07", Functions::TAG_ALS_ZEICHENKETTE(&ctx, d)->asString());
    EXPECT_EQ(12, Functions::MONAT(&ctx, str("31.12.1999"))->asReal());
    EXPECT_EQ("Ungültige Tagesangabe.",
              thrownMessage([&] { Functions::TAG(&ctx, str("31.04.2021")); }, pl::EXCEPTION_CONVERSION));
}

TEST_F(FunctionsTest, HeuteIsTodayAtMidnight)
{
    // HEUTE must match today's local calendar date, taken with localtime_r, and carry no time of
    // day.
    const time_t now = time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    pl::Value* today = Functions::HEUTE(&ctx);
    const tm* d = today->asDate();
    EXPECT_EQ(local.tm_year, d->tm_year);
    EXPECT_EQ(local.tm_mon, d->tm_mon);
    EXPECT_EQ(local.tm_mday, d->tm_mday);
    EXPECT_EQ(0, d->tm_hour);
    EXPECT_EQ(0, d->tm_min);
    EXPECT_EQ(0, d->tm_sec);
}

} // namespace
