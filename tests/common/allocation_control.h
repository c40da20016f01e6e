// This test program's own operator new, which counts allocations and fails
// them on request. It keeps the most heap the process held at once since the
// last reset and the blocks allocated since then: a bound on memory is
// asserted in bytes, a bound on work in allocations, never through time. It
// fails one allocation when asked to, as memory that runs out does.
#pragma once
#include <cstddef>

namespace kavtest {

void resetPeakHeap();
std::size_t peakHeapBytes();
std::size_t allocationsSinceReset();

// The nth allocation from now, on any thread, fails (std::bad_alloc, or null
// from the nothrow forms), and only that one, or with everyOneAfter every
// one from it on, as memory that stays exhausted; 0 lets every one succeed.
void failAllocation(std::size_t nth, bool everyOneAfter = false);
// Whether the allocation asked for last has failed.
bool allocationHasFailed();

} // namespace kavtest
