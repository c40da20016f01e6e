#include "pl/largeblock.h"

#include <cstdint>
#include <new>
#include <utility>

#include <sys/mman.h>

#include "address_sanitizer.h"

namespace pl {
inline namespace rulecore {

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;
// Below this a buffer comes from the heap: a mapping per small buffer would
// cost more system calls than the faults it saves.
constexpr std::size_t kMappedFrom = std::size_t{1} << 20;

// The address sanitizer sees into heap blocks only: its builds keep every
// buffer there.
#if defined(KAV_ADDRESS_SANITIZER)
constexpr bool kHeapOnly = true;
#else
constexpr bool kHeapOnly = false;
#endif

std::size_t roundUp(std::size_t value, std::size_t step) { return (value + step - 1) / step * step; }

} // namespace

LargeBlock::LargeBlock(std::size_t bytes) {
    if (kHeapOnly || bytes < kMappedFrom) {
        data_ = static_cast<char*>(::operator new(bytes));
        size_ = bytes;
        return;
    }
    // A huge page must start on a 2 MB boundary: map one huge page more than
    // needed and give back what lies before the first boundary and after the
    // buffer's end.
    const std::size_t length = roundUp(bytes, kHugePage);
    if (length < bytes || length + kHugePage < length) throw std::bad_alloc();
    void* mapping = ::mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED) throw std::bad_alloc();
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(mapping);
    const std::uintptr_t start = roundUp(first, kHugePage);
    const std::size_t head = start - first;
    if (head > 0) ::munmap(mapping, head);
    if (kHugePage - head > 0) ::munmap(reinterpret_cast<void*>(start + length), kHugePage - head);
    // Where the kernel gives no huge pages, the buffer works all the same.
    ::madvise(reinterpret_cast<void*>(start), length, MADV_HUGEPAGE);
    data_ = reinterpret_cast<char*>(start);
    size_ = bytes;
    mapped_ = length;
}

LargeBlock::~LargeBlock() { release(); }

LargeBlock::LargeBlock(LargeBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)),
      mapped_(std::exchange(other.mapped_, 0)) {}

LargeBlock& LargeBlock::operator=(LargeBlock&& other) noexcept {
    if (this != &other) {
        release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapped_ = std::exchange(other.mapped_, 0);
    }
    return *this;
}

void LargeBlock::release() noexcept {
    if (data_ == nullptr) return;
    if (mapped_ > 0)
        ::munmap(data_, mapped_);
    else
        ::operator delete(data_);
    data_ = nullptr;
    size_ = 0;
    mapped_ = 0;
}

} // namespace rulecore
} // namespace pl
