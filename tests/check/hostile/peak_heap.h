// The most heap the process held at once since the last reset, counted by
// this test program's own operator new: a bound on memory is asserted in
// bytes, never through time.
#pragma once
#include <cstddef>

namespace kavtest {

void resetPeakHeap();
std::size_t peakHeapBytes();

} // namespace kavtest
