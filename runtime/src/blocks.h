// Blocks for the runtime's small objects: values, ranges and iterators of
// rule code, and the field descriptors of array elements. A check makes them
// by the hundred thousand and frees them in bursts (a section's values when
// it is left, a segment's fields with its element); the general heap is slow
// at such bursts, so freed blocks wait in per-thread lists for the next
// object of their size.
#pragma once
#include <cstddef>


namespace pl {
inline namespace rulecore {
namespace detail {

// size bytes; small sizes come from the thread's free lists.
void* allocateBlock(std::size_t size);
// Gives back a block of allocateBlock; size must be the one it was asked for.
void releaseBlock(void* block, std::size_t size) noexcept;

} // namespace detail
} // namespace rulecore
} // namespace pl
