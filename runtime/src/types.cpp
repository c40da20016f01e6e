/*
 * Compile-time checks on the widths of Long and Real.
 */
#include "pl/types.h"

static_assert(sizeof(pl::Long) == 4, "pl::Long is 32 bits");
static_assert(sizeof(pl::Real) == 8, "pl::Real is an IEEE double");
