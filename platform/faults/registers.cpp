#include "platform/faults/registers.h"

#include <ucontext.h>

namespace faults {

register_set context_registers(const void* context) {
  register_set set;
#if defined(__x86_64__)
  if (context == nullptr) return set;
  const auto& r = static_cast<const ucontext_t*>(context)->uc_mcontext.gregs;
  const auto reg = [&](int i) { return static_cast<std::uint64_t>(r[i]); };
  set.known = true;
  set.ax = reg(REG_RAX);
  set.bx = reg(REG_RBX);
  set.cx = reg(REG_RCX);
  set.dx = reg(REG_RDX);
  set.si = reg(REG_RSI);
  set.di = reg(REG_RDI);
  set.bp = reg(REG_RBP);
  set.sp = reg(REG_RSP);
  set.ip = reg(REG_RIP);
  set.flags = reg(REG_EFL);
  // cs, gs and fs share one word of the Linux context, from the low bits up.
  set.cs = static_cast<std::uint16_t>(reg(REG_CSGSFS));
  set.gs = static_cast<std::uint16_t>(reg(REG_CSGSFS) >> 16);
  set.fs = static_cast<std::uint16_t>(reg(REG_CSGSFS) >> 32);
#else
  (void)context;
#endif
  return set;
}

register_set current_registers() {
  ucontext_t context{};
  if (getcontext(&context) != 0) return {};
  return context_registers(&context);
}

}  // namespace faults
