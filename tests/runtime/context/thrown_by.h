// The PlausiException a call throws; a call that throws nothing fails the test.
#pragma once
#include <functional>

#include <gtest/gtest.h>

#include "pl/exception.h"

inline pl::PlausiException thrownBy(const std::function<void()>& call) {
    try {
        call();
    } catch (const pl::PlausiException& e) {
        return e;
    }
    ADD_FAILURE() << "no exception";
    return pl::PlausiException();
}
