/*
 * Replaces the global new and delete so that allocations pass through one counter on their way to
 * malloc. Callers read the running total before and after some work and subtract. Once armed, the
 * trace also prints call stacks until its budget runs out.
 */
#include "alloc_counter.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> g_allocations{0};
std::atomic<int> g_traceLeft{0};

// Where an unwanted allocation comes from, to stderr.
void traceAllocation() {
    if (g_traceLeft.load(std::memory_order_relaxed) <= 0) return;
    // Claims a slot atomically: with 1 left and two threads here, one gets 1 and prints, the other
    // gets 0 and returns.
    if (g_traceLeft.fetch_sub(1) <= 0) return;
    void* frames[24];
    int n = backtrace(frames, 24);
    backtrace_symbols_fd(frames, n, STDERR_FILENO);
    (void)!write(STDERR_FILENO, "----\n", 5);
}

void* counted(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    traceAllocation();
    // malloc(0) may return null, which operator new would report as bad_alloc.
    return std::malloc(size ? size : 1);
}

}  // namespace

std::size_t heapAllocations() {
    return g_allocations.load(std::memory_order_relaxed);
}

void traceNextAllocations(int count) {
    const char* wanted = std::getenv("BOSSBRAWL_TRACE_ALLOCS");
    if (!wanted) return;
    // A number asks for that many instead.
    const int n = std::atoi(wanted);
    // atoi gives 0 for text like "yes", so count applies; "5" gives 5.
    g_traceLeft.store(n > 0 ? n : count);
}

void* operator new(std::size_t size) {
    if (void* p = counted(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return counted(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
// free needs no size, so the sized forms ignore it.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
