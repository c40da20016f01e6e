/*
 * Replaces the global operator new and delete forms without alignment with versions built on
 * malloc and free. They keep the live usable bytes, the highest value those reached, and an
 * allocation count, all of which the kavtest functions read or reset. A countdown shared by every
 * thread picks the allocation that fails, and failAllocation arms it.
 */
#include "allocation_control.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

// Counted in malloc_usable_size bytes, which can exceed the sizes asked for; release subtracts the
// same measure, so the pair balances.
std::atomic<std::size_t> live{0};
std::atomic<std::size_t> peak{0};
std::atomic<std::size_t> allocations{0};
// Allocations left up to and including the one to fail; 0: none is to fail.
std::atomic<std::size_t> failingIn{0};
// Whether every allocation after that one fails too.
std::atomic<bool> staysExhausted{false};
std::atomic<bool> failed{false};

// Each call takes one step off the countdown, and the call that sees 1 fails. Example: after
// failAllocation(3), calls see 3, 2 and 1, the third fails and leaves 0, and later ones succeed;
// with staysExhausted the 1 is kept, so every later call fails too.
bool failsNow()
{
    std::size_t left = failingIn.load();
    for (;;) {
        if (left == 0)
            return false;
        const std::size_t after = left == 1 && staysExhausted ? 1 : left - 1;
        // On failure compare_exchange_weak reloads left, so a racing thread retries from the
        // current count and no two calls take the same step.
        if (failingIn.compare_exchange_weak(left, after))
            break;
    }
    if (left != 1)
        return false;
    failed = true;
    return true;
}

void* allocate(std::size_t size)
{
    if (failsNow())
        throw std::bad_alloc();
    // malloc(0) may return null, which would be taken for exhaustion; one byte gives a zero-size
    // new a block of its own.
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    ++allocations;
    const std::size_t now = live += ::malloc_usable_size(block);
    std::size_t high = peak.load();
    // Raises peak only while this total is higher; a failed exchange reloads high when another
    // thread raised it first.
    while (now > high && !peak.compare_exchange_weak(high, now)) {
    }
    return block;
}

void release(void* block) noexcept
{
    if (block == nullptr)
        return;
    live -= ::malloc_usable_size(block);
    std::free(block);
}

} // namespace

namespace kavtest {

void resetPeakHeap()
{
    // The peak restarts from the bytes live now, so only growth after the reset shows.
    peak = live.load();
    allocations = 0;
}

std::size_t peakHeapBytes()
{
    return peak.load();
}

std::size_t allocationsSinceReset()
{
    return allocations.load();
}

void failAllocation(std::size_t nth, bool everyOneAfter)
{
    // The countdown is cleared before staysExhausted changes and armed last, so no allocation
    // pairs the new mode with the old count.
    failed = false;
    failingIn = 0;
    staysExhausted = everyOneAfter;
    failingIn = nth;
}

bool allocationHasFailed()
{
    return failed.load();
}

} // namespace kavtest

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void operator delete(void* block) noexcept { release(block); }
void operator delete[](void* block) noexcept { release(block); }
// Sized forms ignore the size, since release measures the block itself.
void operator delete(void* block, std::size_t) noexcept { release(block); }
void operator delete[](void* block, std::size_t) noexcept { release(block); }
// The sanitizer's own forms would meet the delete above: every form that
// allocates or frees without an alignment is this program's.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* block, const std::nothrow_t&) noexcept { release(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { release(block); }
