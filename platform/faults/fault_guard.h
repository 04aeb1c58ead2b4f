#pragma once
// Hardware faults (bad memory access, bad instruction, arithmetic fault) of a guarded thread.
// While a fault_guard lives on a thread, a fault there runs its callback on an alternate stack,
// with the faulting frames still in place; afterwards the process ends with the fault's signal
// (resuming after a fault is not safe). A fault on an unguarded thread gets the handling the
// signal had before the first guard.
#include <cstdint>
#include <functional>

namespace faults {

struct fault_info {
  int signal = 0;
  int code = 0;                    // the signal's reason code (si_code)
  std::uintptr_t pc = 0;           // the faulting instruction
  std::uintptr_t data_address = 0; // the address the fault concerns (si_addr)
  const void* context = nullptr;   // the processor context (ucontext_t)
};

// Runs on the faulting thread inside the signal handler: it should only format into buffers
// prepared in advance and hand the text on.
using fault_callback = std::function<void(const fault_info&)>;

void dispatch_fault(const fault_info& fault);

class fault_guard {
 public:
  explicit fault_guard(fault_callback callback);
  ~fault_guard();
  fault_guard(const fault_guard&) = delete;
  fault_guard& operator=(const fault_guard&) = delete;

 private:
  fault_callback callback_;
  fault_guard* outer_;
  friend void dispatch_fault(const fault_info&);
};

}  // namespace faults
