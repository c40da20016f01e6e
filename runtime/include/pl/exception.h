// The one exception type of the rule runtime.
//
// Thrown by value and caught by reference. Carries a type number, which tells
// the check module how to report it, and an owned message text: a German
// sentence, or the name of the library, rule set, procedure or field that
// failed to bind.
#pragma once
#include <cstdint>

#include "pl/api.h"

namespace pl {
inline namespace rulecore {

enum ExceptionType : int32_t {
    EXCEPTION_UNSPECIFIED = 0,
    EXCEPTION_LIBRARY_NOT_LOADABLE = 1,
    EXCEPTION_LOAD_ENTRY_MISSING = 2,
    EXCEPTION_UNLOAD_ENTRY_MISSING = 3,
    EXCEPTION_UNKNOWN_PROCEDURE = 4,
    EXCEPTION_UNKNOWN_FIELD = 5,
    EXCEPTION_MATERIAL_NOT_ACCESSIBLE = 6,
    EXCEPTION_BAD_ACCESS = 7,
    EXCEPTION_CONVERSION = 8,
    EXCEPTION_INVALID_ARGUMENT = 9,
    EXCEPTION_ITERATION_OVERFLOW = 10,
    EXCEPTION_DIVISION_BY_ZERO = 11
};

class PL_API PlausiException {
public:
    // Takes an int so that callers may pass either an ExceptionType or a plain
    // type number. A NULL message becomes "Keine weiteren Angaben.".
    explicit PlausiException(int type = EXCEPTION_UNSPECIFIED, const char* message = nullptr);
    PlausiException(const PlausiException& other);
    PlausiException& operator=(const PlausiException& other);
    ~PlausiException();

    ExceptionType getType() const { return type; }
    // Never NULL; valid while the exception lives.
    const char* getMessage() const { return message; }

private:
    ExceptionType type;
    char* message;
};

} // namespace rulecore
} // namespace pl
