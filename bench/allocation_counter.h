#pragma once
// Counts heap allocations, for the benchmarks that show a frame allocates nothing. Include it in
// exactly one file of a benchmark program: it replaces the program's operator new.
#include <atomic>
#include <cstdlib>
#include <new>

namespace zh::bench {
inline std::atomic<long> allocations{0};  // operator new calls since the program began
}  // namespace zh::bench

// GCC takes the free() in a replaced global delete for a mismatch with new; it is the pair.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    zh::bench::allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
