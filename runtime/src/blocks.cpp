#include "blocks.h"

#include <new>

#include "address_sanitizer.h"
#if defined(KAV_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#endif

namespace pl {
inline namespace rulecore {
namespace detail {

namespace {

// Block sizes are multiples of kGrain up to kGrain * kSizeClasses; larger
// objects go to the general heap directly.
constexpr std::size_t kGrain = 16;
constexpr std::size_t kSizeClasses = 16;
// Free blocks kept per size: enough for the objects of the deepest sections
// and of a segment element, few enough that a large file's data record does
// not stay behind after its check.
constexpr std::size_t kMaxFreeBlocks = 4096;

struct FreeBlock {
    FreeBlock* next;
};

// A free block is poisoned for the address sanitizer while it waits, so that
// a use after delete is still reported as one.
void poisonBlock(void* block, std::size_t size) {
#if defined(KAV_ADDRESS_SANITIZER)
    __asan_poison_memory_region(block, size);
#else
    (void)block;
    (void)size;
#endif
}

void unpoisonBlock(void* block, std::size_t size) {
#if defined(KAV_ADDRESS_SANITIZER)
    __asan_unpoison_memory_region(block, size);
#else
    (void)block;
    (void)size;
#endif
}

// The thread's lists. Plain data, zero when the thread starts and never
// destroyed, so that one thread-local access finds them and an object freed
// during thread exit still finds `closed`.
struct FreeLists {
    FreeBlock* heads[kSizeClasses];
    std::size_t counts[kSizeClasses];
    bool cleanupArmed;
    bool closed; // the thread is ending: blocks go back to the heap
};

thread_local FreeLists lists;

// Gives the thread's blocks back to the heap; from then on every block goes
// back as it is released.
void closeLists() {
    FreeLists& own = lists;
    own.closed = true;
    for (std::size_t c = 0; c < kSizeClasses; ++c) {
        while (FreeBlock* block = own.heads[c]) {
            unpoisonBlock(block, (c + 1) * kGrain);
            own.heads[c] = block->next;
            ::operator delete(block);
        }
        own.counts[c] = 0;
    }
}

// Gives the blocks back to the heap when the thread ends.
struct Cleanup {
    Cleanup() = default;
    Cleanup(const Cleanup&) = delete;
    Cleanup& operator=(const Cleanup&) = delete;
    ~Cleanup() { closeLists(); }
};

// The same for the thread that ends the process, at the end: a thread's
// cleanup armed while the process ends (by a first check in an atexit
// handler) no longer runs. Made when this library is loaded, so it is
// destroyed after the atexit handlers registered later.
struct CleanupAtExit {
    CleanupAtExit() = default;
    CleanupAtExit(const CleanupAtExit&) = delete;
    CleanupAtExit& operator=(const CleanupAtExit&) = delete;
    ~CleanupAtExit() { closeLists(); }
} cleanupAtExit;

// Registers the cleanup with the first block a thread keeps.
void armCleanup(FreeLists& own) {
    thread_local Cleanup cleanup;
    (void)cleanup;
    own.cleanupArmed = true;
}

// 1-based size class; above kSizeClasses for a large object.
std::size_t sizeClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

} // namespace

void* allocateBlock(std::size_t size) {
    const std::size_t sizeClass = sizeClassOf(size);
    if (sizeClass == 0 || sizeClass > kSizeClasses) return ::operator new(size);
    FreeLists& own = lists;
    if (FreeBlock* block = own.heads[sizeClass - 1]) {
        unpoisonBlock(block, sizeClass * kGrain);
        own.heads[sizeClass - 1] = block->next;
        --own.counts[sizeClass - 1];
        return block;
    }
    // Always the whole block, so that any block of the class can serve again.
    return ::operator new(sizeClass * kGrain);
}

void releaseBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t sizeClass = sizeClassOf(size);
    if (sizeClass >= 1 && sizeClass <= kSizeClasses) {
        FreeLists& own = lists;
        if (!own.closed && own.counts[sizeClass - 1] < kMaxFreeBlocks) {
            if (!own.cleanupArmed) armCleanup(own);
            FreeBlock* free = static_cast<FreeBlock*>(block);
            free->next = own.heads[sizeClass - 1];
            own.heads[sizeClass - 1] = free;
            ++own.counts[sizeClass - 1];
            poisonBlock(block, sizeClass * kGrain);
            return;
        }
    }
    ::operator delete(block);
}

} // namespace detail
} // namespace rulecore
} // namespace pl
