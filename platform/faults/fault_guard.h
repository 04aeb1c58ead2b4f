#pragma once
// Hardware faults (bad memory access, bad instruction, arithmetic fault) of a guarded thread.
// While a fault_guard lives on a thread, a fault there runs its callback on an alternate stack,
// with the faulting frames still in place; afterwards the process ends with the fault's signal
// (resuming after a fault is not safe). A fault on an unguarded thread gets the handling the
// signal had before the first guard.
#include <cstdint>
#include <functional>

namespace faults {

enum class fault_kind {
  access_violation,
  stack_overflow,
  misaligned_data,
  in_page_error,
  int_divide_by_zero,
  int_overflow,
  flt_divide_by_zero,
  flt_overflow,
  flt_underflow,
  flt_inexact_result,
  flt_invalid_operation,
  array_bounds_exceeded,
  illegal_instruction,
  privileged_instruction,
  other,
};

struct fault_info {
  fault_kind kind = fault_kind::other;
  const char* description = "";    // the system's text for the fault's signal
  std::uintptr_t pc = 0;           // the faulting instruction
  std::uintptr_t data_address = 0; // the address the fault concerns (si_addr)
  const void* context = nullptr;   // the processor context (ucontext_t)
};

// Runs on the faulting thread inside the signal handler: it should only format into buffers
// prepared in advance and hand the text on.
using fault_callback = std::function<void(const fault_info&)>;

// What a fault signal with its reason code means; a data address just below the stack
// pointer is a stack that ran into its guard page.
fault_kind classify_fault(int signal, int code, std::uintptr_t data_address, std::uintptr_t sp);

// Called by the signal handler: runs the faulting thread's guard callback.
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
