#pragma once

#include <cstddef>

// Counts every global operator new of this benchmark binary, so benchmarks
// can report heap allocations per frame.
std::size_t heapAllocations();

// With BOSSBRAWL_TRACE_ALLOCS set in the environment, prints the call stacks
// of the next `count` allocations to stderr (of the next N with
// BOSSBRAWL_TRACE_ALLOCS=N).
void traceNextAllocations(int count);
