#include "blocks.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace pl {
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
#if defined(__SANITIZE_ADDRESS__)
    __asan_poison_memory_region(block, size);
#else
    (void)block;
    (void)size;
#endif
}

void unpoisonBlock(void* block, std::size_t size) {
#if defined(__SANITIZE_ADDRESS__)
    __asan_unpoison_memory_region(block, size);
#else
    (void)block;
    (void)size;
#endif
}

// Set when the thread's lists are gone (the thread is ending): blocks freed
// after that, by static destructors for instance, go back to the heap.
thread_local bool listsClosed = false;

struct FreeLists {
    FreeBlock* heads[kSizeClasses] = {};
    std::size_t counts[kSizeClasses] = {};

    FreeLists() = default;
    FreeLists(const FreeLists&) = delete;
    FreeLists& operator=(const FreeLists&) = delete;
    ~FreeLists() {
        listsClosed = true;
        for (std::size_t c = 0; c < kSizeClasses; ++c) {
            while (FreeBlock* block = heads[c]) {
                unpoisonBlock(block, (c + 1) * kGrain);
                heads[c] = block->next;
                ::operator delete(block);
            }
        }
    }
};

FreeLists& freeLists() {
    thread_local FreeLists lists;
    return lists;
}

// 1-based size class; above kSizeClasses for a large object.
std::size_t sizeClassOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

} // namespace

void* allocateBlock(std::size_t size) {
    const std::size_t sizeClass = sizeClassOf(size);
    if (sizeClass == 0 || sizeClass > kSizeClasses) return ::operator new(size);
    if (!listsClosed) {
        FreeLists& lists = freeLists();
        if (FreeBlock* block = lists.heads[sizeClass - 1]) {
            unpoisonBlock(block, sizeClass * kGrain);
            lists.heads[sizeClass - 1] = block->next;
            --lists.counts[sizeClass - 1];
            return block;
        }
    }
    // Always the whole block, so that any block of the class can serve again.
    return ::operator new(sizeClass * kGrain);
}

void releaseBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
    const std::size_t sizeClass = sizeClassOf(size);
    if (sizeClass >= 1 && sizeClass <= kSizeClasses && !listsClosed) {
        FreeLists& lists = freeLists();
        if (lists.counts[sizeClass - 1] < kMaxFreeBlocks) {
            FreeBlock* free = static_cast<FreeBlock*>(block);
            free->next = lists.heads[sizeClass - 1];
            lists.heads[sizeClass - 1] = free;
            ++lists.counts[sizeClass - 1];
            poisonBlock(block, sizeClass * kGrain);
            return;
        }
    }
    ::operator delete(block);
}

} // namespace detail
} // namespace pl
