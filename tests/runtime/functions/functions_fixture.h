// A run context on an empty record, with short makers for argument values.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "pl/context.h"
#include "pl/datarecord.h"
#include "pl/exception.h"
#include "pl/functions.h"
#include "pl/value.h"

class FunctionsTest : public ::testing::Test {
protected:
    FunctionsTest() : plausi(&record), ctx(&plausi, nullptr) {}

    pl::Value* num(pl::Real x) { return ctx.createNumberValue(x); }
    pl::Value* numText(const char* text) { return ctx.createNumberValue(text); }
    pl::Value* str(const char* text) { return ctx.createStringValue(text); }
    pl::Value* date(const char* text) { return ctx.createDateValue(text, nullptr); }
    pl::Value* empty() { return ctx.createInvalidValue(); }
    pl::Value* nil() { return ctx.createNilValue(); }
    pl::Value* inconvertible() { return ctx.createInconvertibleValue("kaputt"); }

    pl::SimpleDataRecord record;
    pl::PlausiContext plausi;
    pl::RuntimeContext ctx;
};

// Runs the call and returns the message of the PlausiException it throws;
// fails the test when the type differs or nothing is thrown.
template <class Call>
std::string thrownMessage(Call call, pl::ExceptionType type)
{
    try {
        call();
    } catch (const pl::PlausiException& e) {
        EXPECT_EQ(type, e.getType()) << e.getMessage();
        return e.getMessage();
    }
    ADD_FAILURE() << "no PlausiException";
    return std::string();
}
