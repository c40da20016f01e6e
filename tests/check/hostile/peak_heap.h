// The most heap the process held at once since the last reset, and the
// blocks it allocated since then, counted by this test program's own
// operator new: a bound on memory is asserted in bytes, a bound on work in
// allocations, never through time.
#pragma once
#include <cstddef>

namespace kavtest {

void resetPeakHeap();
std::size_t peakHeapBytes();
std::size_t allocationsSinceReset();

} // namespace kavtest
