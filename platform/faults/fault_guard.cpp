#include "platform/faults/fault_guard.h"

#include <signal.h>
#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <string.h>

#include <mutex>

#include "platform/faults/registers.h"
#include "platform/faults/symbols.h"

namespace faults {
namespace {

constexpr int fault_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// Room for the handler and the symbol look-ups, which read debug information.
constexpr std::size_t alternate_stack_size = 256 * 1024;

struct sigaction previous_actions[sizeof fault_signals / sizeof fault_signals[0]];
thread_local fault_guard* current_guard = nullptr;

// One alternate stack per thread, kept until the thread ends.
struct alternate_stack {
  void* memory = nullptr;
  alternate_stack() {
    stack_t existing{};
    if (sigaltstack(nullptr, &existing) == 0 && !(existing.ss_flags & SS_DISABLE)) return;
    memory = mmap(nullptr, alternate_stack_size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
      memory = nullptr;
      return;
    }
    stack_t stack{};
    stack.ss_sp = memory;
    stack.ss_size = alternate_stack_size;
    sigaltstack(&stack, nullptr);
  }
  ~alternate_stack() {
    if (memory == nullptr) return;
    stack_t off{};
    off.ss_flags = SS_DISABLE;
    sigaltstack(&off, nullptr);
    munmap(memory, alternate_stack_size);
  }
};

std::uintptr_t program_counter(const void* context) {
#if defined(__x86_64__)
  return static_cast<std::uintptr_t>(static_cast<const ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
  return static_cast<std::uintptr_t>(static_cast<const ucontext_t*>(context)->uc_mcontext.pc);
#else
  (void)context;
  return 0;
#endif
}

std::size_t signal_index(int signal) {
  std::size_t i = 0;
  while (fault_signals[i] != signal) ++i;
  return i;
}

fault_kind classify_arithmetic(int code) {
  switch (code) {
    case FPE_INTDIV: return fault_kind::int_divide_by_zero;
    case FPE_INTOVF: return fault_kind::int_overflow;
    case FPE_FLTDIV: return fault_kind::flt_divide_by_zero;
    case FPE_FLTOVF: return fault_kind::flt_overflow;
    case FPE_FLTUND: return fault_kind::flt_underflow;
    case FPE_FLTRES: return fault_kind::flt_inexact_result;
    case FPE_FLTSUB: return fault_kind::array_bounds_exceeded;
    default: return fault_kind::flt_invalid_operation;
  }
}

void on_fault(int signal, siginfo_t* info, void* context) {
  const std::size_t index = signal_index(signal);
  if (current_guard == nullptr) {
    // Not ours: the previous handling applies when the instruction runs again.
    sigaction(signal, &previous_actions[index], nullptr);
    return;
  }
  fault_info fault;
  fault.pc = program_counter(context);
  fault.data_address = reinterpret_cast<std::uintptr_t>(info->si_addr);
  fault.context = context;
  const register_set registers = context_registers(context);
  fault.kind = classify_fault(signal, info->si_code, fault.data_address, registers.known ? registers.sp : 0);
  const char* description = sigdescr_np(signal);
  fault.description = description ? description : "";
  dispatch_fault(fault);
  // End the process with the fault itself: the default action applies when it runs again.
  struct sigaction end {};
  end.sa_handler = SIG_DFL;
  sigemptyset(&end.sa_mask);
  sigaction(signal, &end, nullptr);
  raise(signal);  // delivered once the handler returns, also for a signal sent by kill
}

void install_handlers() {
  struct sigaction action {};
  action.sa_sigaction = on_fault;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < sizeof fault_signals / sizeof fault_signals[0]; ++i) {
    sigaction(fault_signals[i], &action, &previous_actions[i]);
  }
}

}  // namespace

fault_kind classify_fault(int signal, int code, std::uintptr_t data_address, std::uintptr_t sp) {
  switch (signal) {
    case SIGSEGV:
      return sp != 0 && data_address < sp + 4096 && data_address + 65536 >= sp ? fault_kind::stack_overflow
                                                                                 : fault_kind::access_violation;
    case SIGBUS:
      return code == BUS_ADRALN ? fault_kind::misaligned_data : fault_kind::in_page_error;
    case SIGFPE:
      return classify_arithmetic(code);
    case SIGILL:
      return code == ILL_PRVOPC || code == ILL_PRVREG ? fault_kind::privileged_instruction
                                                      : fault_kind::illegal_instruction;
    default:
      return fault_kind::other;
  }
}

void dispatch_fault(const fault_info& fault) {
  fault_guard* guard = current_guard;
  current_guard = nullptr;  // a fault inside the callback is not reported again
  guard->callback_(fault);
}

fault_guard::fault_guard(fault_callback callback) : callback_(std::move(callback)), outer_(current_guard) {
  static std::once_flag installed;
  std::call_once(installed, [] {
    prepare_symbols();
    install_handlers();
  });
  thread_local alternate_stack stack;
  current_guard = this;
}

fault_guard::~fault_guard() { current_guard = outer_; }

}  // namespace faults
