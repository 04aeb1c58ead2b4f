#pragma once
// How much memory the machine has, for budgets that are a fraction of it.
#include <cstdint>

namespace win32 {

// Total physical memory in bytes; 0 when the system does not tell.
std::uint64_t total_physical_memory();

}  // namespace win32
