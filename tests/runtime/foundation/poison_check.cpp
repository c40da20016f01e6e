// A block waiting in the runtime's free lists is poisoned for the address
// sanitizer, so a use after delete is still reported. Built and run by both
// sanitizer builds (GCC's tests, clang's fuzz build): the two compilers say
// differently that they build for the sanitizer.
#include <cstdio>

#include <sanitizer/asan_interface.h>

#include "blocks.h"

int main()
{
    void* block = pl::detail::allocateBlock(32);
    pl::detail::releaseBlock(block, 32);
    if (__asan_address_is_poisoned(block) == 0) {
        std::puts("a freed runtime block is not poisoned");
        return 1;
    }
    // Taken again, it is usable.
    void* again = pl::detail::allocateBlock(32);
    if (__asan_address_is_poisoned(again) != 0) {
        std::puts("a block taken from the free list is still poisoned");
        return 1;
    }
    pl::detail::releaseBlock(again, 32);
    return 0;
}
