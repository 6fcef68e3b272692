#pragma once

#include <cstddef>

/// C++ heap allocations made by the program so far.
std::size_t AllocationCount();
