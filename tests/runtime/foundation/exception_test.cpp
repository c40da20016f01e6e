/*
 * Checks how PlausiException is built, copied and thrown. A null or missing message falls back to
 * a fixed default text. The exception copies the caller's text instead of pointing at it, copies
 * and assignments each keep separate storage, and a by-value throw reaches a reference catch with
 * type and message intact.
 */
#include <gtest/gtest.h>
#include <cstring>

#include "pl/exception.h"

using pl::PlausiException;

TEST(PlausiException, NullMessageAndDefaultConstruction) {
    // The raw code 3 is expected to equal EXCEPTION_UNLOAD_ENTRY_MISSING, so the int constructor
    // takes the numeric type as is.
    PlausiException withType(3, nullptr);
    EXPECT_EQ(withType.getType(), pl::EXCEPTION_UNLOAD_ENTRY_MISSING);
    EXPECT_STREQ(withType.getMessage(), "Keine weiteren Angaben.");

    PlausiException plain;
    EXPECT_EQ(plain.getType(), pl::EXCEPTION_UNSPECIFIED);
    EXPECT_STREQ(plain.getMessage(), "Keine weiteren Angaben.");
}

TEST(PlausiException, KeepsOwnCopyOfMessage) {
    char buffer[32];
    std::strcpy(buffer, "ABRZ_22_2_01");
    PlausiException e(pl::EXCEPTION_LOAD_ENTRY_MISSING, buffer);
    // Overwriting the caller's buffer after construction shows whether the exception kept its own
    // copy or only the pointer.
    std::strcpy(buffer, "overwritten");
    EXPECT_STREQ(e.getMessage(), "ABRZ_22_2_01");
}

TEST(PlausiException, CopiesAndAssignmentsAreIndependent) {
    PlausiException original(8, "Ungültige Tagesangabe.");
    PlausiException copied(original);
    PlausiException assigned(11, "Division durch 0.");
    assigned = original;
    assigned = assigned; // self-assignment keeps the message
    // Different pointers with equal text show that the copy owns its own buffer instead of sharing
    // the original's.
    EXPECT_NE(copied.getMessage(), original.getMessage());
    EXPECT_STREQ(copied.getMessage(), "Ungültige Tagesangabe.");
    // Type 8 was assigned from original, so the assigned object now reports the conversion type
    // instead of 11.
    EXPECT_EQ(assigned.getType(), pl::EXCEPTION_CONVERSION);
    EXPECT_STREQ(assigned.getMessage(), "Ungültige Tagesangabe.");
}

TEST(PlausiException, ThrownByValueCaughtByReference) {
    try {
        throw PlausiException(pl::EXCEPTION_ITERATION_OVERFLOW, "Iterationsüberlauf.");
    } catch (PlausiException& e) {
        EXPECT_EQ(e.getType(), 10);
        EXPECT_STREQ(e.getMessage(), "Iterationsüberlauf.");
        return;
    }
    FAIL() << "not caught";
}
