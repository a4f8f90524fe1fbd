#pragma once

// Replaces the global allocation functions of the test binary that includes
// this header (include it from exactly one source file) to count heap
// allocations while `testAlloc::counting` is set. Every form is replaced, so
// the standard library's nothrow buffers pair with the right free.

#include <atomic>
#include <cstdlib>
#include <new>

namespace testAlloc {
inline std::atomic<bool> counting{true};
inline std::atomic<long> allocations{0};

inline void* allocate(std::size_t n) {
    if (counting) ++allocations;
    return std::malloc(n ? n : 1);
}
}  // namespace testAlloc

void* operator new(std::size_t n) {
    if (void* p = testAlloc::allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    return operator new(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return testAlloc::allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return testAlloc::allocate(n);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
