#pragma once
// The general registers of a processor context, for fault reports.
#include <cstdint>

namespace faults {

struct register_set {
  bool known = false;
  std::uint64_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, sp = 0, ip = 0, flags = 0;
  std::uint16_t cs = 0, fs = 0, gs = 0;
};

// From a signal handler's context (ucontext_t); unknown for a null context.
register_set context_registers(const void* context);
// The calling thread's registers at the call.
register_set current_registers();

}  // namespace faults
