// Whether this build runs under the address sanitizer: KAV_ADDRESS_SANITIZER
// is defined then. GCC says so by __SANITIZE_ADDRESS__, clang only through
// __has_feature.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define KAV_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KAV_ADDRESS_SANITIZER 1
#endif
#endif
