// The shared rule functions and the property UVT_4_UNGUELTIG, on an ABRZ
// rule-set object.
#include <string>

#include <gtest/gtest.h>

#include <pl/value.h>

#include "abrz/abrz.h"
#include "common/rules.h"
#include "common/topics.h"
#include "record.h"

namespace {

using kavtest::RecordRun;

// Fixture for one ABRZ run that starts on an empty record; context_ wraps the run's context and
// plausi so the rule functions can be called directly, outside a full perform.
class SharedRules : public ::testing::Test {
protected:
    // run_ is declared before context_, so it is built first and context_ can take its context and
    // plausi; swapping the two member declarations would hand context_ unbuilt objects.
    SharedRules() : run_("ABRZ", 6, RecordRun::Start::Empty), context_(&run_.context(), &run_.plausi())
    {
        // unb_ is element 0 of the root's header array, and uvt_ is element 0 of the "uvt" array
        // inside body element 0; the tests call the shared rule functions through these two
        // segments.
        auto* root = static_cast<kavrel::Root*>(run_.plausi().getRootTopic());
        unb_ = static_cast<kavrel::Segment*>(root->headerArray()->getElement(&context_, 1, 0));
        auto* body = static_cast<kavrel::Body*>(root->bodyArray()->getElement(&context_, 1, 0));
        uvt_ = static_cast<kavrel::Segment*>(body->array("uvt")->getElement(&context_, 1, 0));
    }

    // A value as a field would deliver it; nullptr is a missing field.
    pl::Value* text(const char* t)
    {
        // A null text gives an invalid value rather than an empty string, so the cases below can
        // tell a missing field from an empty or malformed one; DateOfType1 expects false for it.
        return t != nullptr ? context_.createStringValue(t) : context_.createInvalidValue();
    }

    RecordRun run_;
    pl::RuntimeContext context_;
    kavrel::Segment* unb_;
    kavrel::Segment* uvt_;
};

// Valid IK numbers here are exactly nine digits: eight or ten digits and a letter fail, and so do
// the nine-digit cases "123456789" and "012345678", while "123456780" and "987654321" pass.
TEST_F(SharedRules, IkNumberWithoutDummyNumbers)
{
    const struct {
        const char* ik;
        bool valid;
    } cases[] = {
        {"123456780", true},  {"987654321", true}, {"123456789", false}, {"012345678", false},
        {"12345678", false},  {"1234567890", false}, {"12345678a", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.valid, unb_->ikNummer()->pruefeIKNummerOhneFehlnummern(&context_, text(c.ik))->asBool())
            << c.ik;
    }
}

// A type-1 date is TT.MM.JJJJ where the day, or day and month, may be 00. "12.00.2019" fails
// because a day with an open month is not allowed; "31.02.2020" fails as no real day; "00.00.1899"
// fails on the year; unpadded and ISO forms fail.
TEST_F(SharedRules, DateOfType1LeavesDayOrMonthOpen)
{
    const struct {
        const char* date;
        bool valid;
    } cases[] = {
        {"00.00.2019", true},  {"00.05.2019", true},  {"15.05.2019", true},  {nullptr, false},
        {"1.1.2019", false},   {"2019-05-01", false}, {"00.13.2019", false}, {"31.02.2020", false},
        {"12.00.2019", false}, {"00.00.1899", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.valid, uvt_->datumtyp1()->pruefeDatumTyp1(&context_, text(c.date))->asBool())
            << (c.date != nullptr ? c.date : "(missing)");
    }
}

// The result is an integer, 1 when 15.03.2019 is later than the type-1 date and 0 otherwise; an
// open part compares on what is given: "00.00.2019" and "00.03.2019" give 0 (same year or month),
// "00.02.2019" and "14.03.2019" give 1.
TEST_F(SharedRules, DateLaterThanDateOfType1)
{
    const struct {
        const char* typ1;
        int later;
    } cases[] = {
        {"00.00.2018", 1}, {"00.00.2019", 0}, {"00.02.2019", 1}, {"00.03.2019", 0},
        {"14.03.2019", 1}, {"15.03.2019", 0}, {"16.03.2019", 0},
    };
    for (const auto& c : cases) {
        // A fresh date value is made in each pass, so no case can see a value changed by an
        // earlier one.
        pl::Value* date = context_.createDateValue("15.03.2019", "TT.MM.JJJJ");
        EXPECT_EQ(c.later, uvt_->datumtyp1()->pruefeDatumGroesserDatumTyp1(&context_, date, text(c.typ1))->asInteger())
            << c.typ1;
    }
}

// Only HH:MM with two digits each and a colon passes: "24:00" and "12:60" are out of range, a dot,
// a one-digit hour, seconds or letters fail, and a missing value fails too.
TEST_F(SharedRules, TimeWithColonOnly)
{
    const struct {
        const char* time;
        bool valid;
    } cases[] = {
        {"08:30", true},  {"23:59", true},  {"00:00", true},     {"24:00", false}, {"12:60", false},
        {"12.30", false}, {"8:30", false},  {"08:30:00", false}, {nullptr, false}, {"ab:cd", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.valid, unb_->uhrzeit()->pruefeUhrzeitNurDoppelpunkt(&context_, text(c.time))->asBool())
            << (c.time != nullptr ? c.time : "(missing)");
    }
}

TEST_F(SharedRules, AccidentDayPropertyAndItsSections)
{
    // The property is true for a missing uvt_4 and for a text that is no type-1 date, and false
    // for "00.00.2019"; each call reads the record again, so the values set between calls change
    // the answer.
    EXPECT_TRUE(kavrel::UVT_4_UNGUELTIG(&context_, *uvt_)->asBool());  // uvt_4 missing
    run_.record().setValue("abrz[0].uvt[0].uvt_4", "31-12-2019");
    EXPECT_TRUE(kavrel::UVT_4_UNGUELTIG(&context_, *uvt_)->asBool());
    run_.record().setValue("abrz[0].uvt[0].uvt_4", "00.00.2019");
    EXPECT_FALSE(kavrel::UVT_4_UNGUELTIG(&context_, *uvt_)->asBool());
    // The trace shows the property's section with the call of pruefeDatumTyp1 nested one level
    // deeper inside it.
    const std::string log = run_.log();
    EXPECT_NE(std::string::npos, log.find("TRACE:   --> Eigenschaft UVT_4_UNGUELTIG"));
    EXPECT_NE(std::string::npos, log.find("TRACE:     --> Funktion pruefeDatumTyp1"));
    EXPECT_NE(std::string::npos, log.find("TRACE:   <-- Eigenschaft UVT_4_UNGUELTIG"));
}

// An operation that fails inside a function is logged under the function's
// name and passed on; the section is left on the way out.
TEST_F(SharedRules, FailureIsLoggedAndPassedOn)
{
    pl::Value* number = context_.createNumberValue("1a");  // no number: its copy fails
    // The invalid number makes the function fail, and the exception reaches the caller instead of
    // being turned into a false result.
    EXPECT_THROW(uvt_->datumtyp1()->pruefeDatumTyp1(&context_, number), pl::PlausiException);
    const std::string log = run_.log();
    EXPECT_NE(std::string::npos, log.find("ERROR: Fehler während Ausführung: pruefeDatumTyp1 ("));
    EXPECT_NE(std::string::npos, log.find("TRACE:   <-- Funktion pruefeDatumTyp1"));
    // After the throw the current section is back at "Plausi", so the function's section was
    // closed on the way out despite the exception.
    EXPECT_EQ(context_.getCurrentSection()->getName(), std::string("Plausi"));
}

}  // namespace
