#pragma once

#include <cstddef>

// Counts every global operator new of this benchmark binary, so benchmarks
// can report heap allocations per frame.
std::size_t heapAllocations();
