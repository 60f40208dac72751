#pragma once
// BAKERY_ADDRESS_SANITIZER is defined when this file is compiled with the address sanitizer (GCC or clang).

#if defined(__SANITIZE_ADDRESS__)
#define BAKERY_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BAKERY_ADDRESS_SANITIZER 1
#endif
#endif
