// Memory for the large buffers of one check: the record's entries, texts and
// key table. A buffer of a megabyte or more is taken from the system
// directly and, where it spans huge pages, offered to the kernel for them,
// so that filling it costs one page fault per 2 MB instead of one per 4 KB;
// a large file's check otherwise spends a good part of its time in faults.
#pragma once
#include <cstddef>

#include "pl/api.h"

namespace pl {
inline namespace rulecore {

class PL_API LargeBlock {
public:
    LargeBlock() noexcept = default;
    // bytes of uninitialised memory; throws std::bad_alloc.
    explicit LargeBlock(std::size_t bytes);
    ~LargeBlock();
    LargeBlock(LargeBlock&& other) noexcept;
    LargeBlock& operator=(LargeBlock&& other) noexcept;
    LargeBlock(const LargeBlock&) = delete;
    LargeBlock& operator=(const LargeBlock&) = delete;

    char* data() const noexcept { return data_; }
    std::size_t size() const noexcept { return size_; }

private:
    void release() noexcept;

    char* data_ = nullptr;
    std::size_t size_ = 0;
    std::size_t mapped_ = 0; // bytes mapped from the system, 0 when from the heap
};

} // namespace rulecore
} // namespace pl
