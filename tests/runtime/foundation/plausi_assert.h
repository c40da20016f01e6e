// Assertion helper: the callable must throw PlausiException with exactly this
// type and message.
#pragma once
#include <gtest/gtest.h>
#include <string>
#include "pl/exception.h"

// Returns an AssertionResult so callers wrap it in EXPECT_TRUE and see the mismatch on failure;
// any exception other than PlausiException passes through uncaught.
template <class Call>
::testing::AssertionResult throwsPlausi(Call call, int type, const char* message) {
    try {
        call();
    } catch (const pl::PlausiException& e) {
        if (e.getType() == type && std::string(e.getMessage()) == message)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "threw type " << e.getType() << " \"" << e.getMessage() << "\", expected type " << type << " \""
               << message << "\"";
    }
    // Reached only when call returned without throwing.
    return ::testing::AssertionFailure() << "did not throw, expected \"" << message << "\"";
}
