#pragma once
// Counts heap allocations: replaces the global operator new of the benchmark program that includes it
// (include it in one file of a program only). allocation_count() is the number made so far.

#include <atomic>
#include <cstdlib>
#include <new>

namespace bakery::bench {
inline std::atomic<long long> allocations_made{0};
inline long long allocation_count() { return allocations_made.load(std::memory_order_relaxed); }
}  // namespace bakery::bench

// The counting operator new hands out malloc'ed memory, so the matching delete frees it.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    bakery::bench::allocations_made.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
