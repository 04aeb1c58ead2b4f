#include "platform/faults/fault_guard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "platform/faults/registers.h"
#include "platform/faults/symbols.h"

namespace {

int* volatile bad_pointer = nullptr;

__attribute__((noinline, no_sanitize("undefined"))) int read_through_bad_pointer() { return *bad_pointer; }

void say(const char* text) { (void)!write(STDERR_FILENO, text, std::strlen(text)); }

class FaultGuard : public testing::Test {
 protected:
  FaultGuard() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(FaultGuard, AFaultOnAGuardedThreadRunsTheCallbackThenEndsTheProcess) {
  EXPECT_EXIT(
      {
        std::thread worker([] {
          faults::fault_guard guard([](const faults::fault_info& fault) {
            faults::address_info where;
            faults::describe_address(fault.pc, where);
            say(fault.kind == faults::fault_kind::access_violation ? "access violation in " : "other fault in ");
            say(where.symbol);
            say("\n");
          });
          read_through_bad_pointer();
        });
        worker.join();
      },
      testing::KilledBySignal(SIGSEGV), "access violation in .*read_through_bad_pointer");
}

// Each call keeps a page of its own on the stack, so the recursion soon runs out of stack.
volatile bool keep_recursing = true;

__attribute__((noinline)) int recurse_for_ever(int depth) {
  volatile char page[4096];
  page[depth % sizeof page] = static_cast<char>(depth);
  return keep_recursing ? recurse_for_ever(depth + 1) + page[0] : depth;
}

TEST_F(FaultGuard, RunningOutOfStackIsReportedAsAStackOverflow) {
  EXPECT_EXIT(
      {
        std::thread worker([] {
          faults::fault_guard guard([](const faults::fault_info& fault) {
            say(fault.kind == faults::fault_kind::stack_overflow ? "stack overflow\n" : "other fault\n");
          });
          recurse_for_ever(0);
        });
        worker.join();
      },
      testing::KilledBySignal(SIGSEGV), "stack overflow");
}

// The guard's callback would end the process with this code; another handling never does.
constexpr int reported_code = 42;

bool ended_by_another_handling(int status) {
  return !(WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == reported_code));
}

TEST_F(FaultGuard, AFaultOutsideAnyGuardKeepsTheHandlingItHadBefore) {
  EXPECT_EXIT(
      {
        { faults::fault_guard installs_the_handlers([](const faults::fault_info&) { _exit(reported_code); }); }
        read_through_bad_pointer();
      },
      ended_by_another_handling, "");
}

TEST(FaultKinds, SignalsAreClassifiedByTheirReason) {
  using faults::fault_kind;
  const std::uintptr_t sp = 0x7fff0000;
  const struct {
    int signal, code;
    std::uintptr_t data_address;
    fault_kind kind;
  } cases[] = {
      {SIGSEGV, SEGV_MAPERR, 0, fault_kind::access_violation},
      {SIGSEGV, SEGV_MAPERR, sp - 8, fault_kind::stack_overflow},
      {SIGBUS, BUS_ADRALN, 0, fault_kind::misaligned_data},
      {SIGBUS, BUS_ADRERR, 0, fault_kind::in_page_error},
      {SIGFPE, FPE_INTDIV, 0, fault_kind::int_divide_by_zero},
      {SIGFPE, FPE_FLTINV, 0, fault_kind::flt_invalid_operation},
      {SIGFPE, FPE_FLTSUB, 0, fault_kind::array_bounds_exceeded},
      {SIGILL, ILL_ILLOPC, 0, fault_kind::illegal_instruction},
      {SIGILL, ILL_PRVOPC, 0, fault_kind::privileged_instruction},
      {SIGTRAP, 0, 0, fault_kind::other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal * 100 + c.code);
    EXPECT_EQ(faults::classify_fault(c.signal, c.code, c.data_address, sp), c.kind);
  }
}

TEST(Symbols, NameTheFunctionAndItsSourceLine) {
  faults::prepare_symbols();
  faults::address_info where;
  ASSERT_TRUE(faults::describe_address(reinterpret_cast<std::uintptr_t>(&read_through_bad_pointer) + 1, where));
  EXPECT_EQ(std::string(where.symbol), "(anonymous namespace)::read_through_bad_pointer");
  EXPECT_EQ(where.displacement, 1u);
  ASSERT_NE(where.file, nullptr);
  EXPECT_NE(std::string(where.file).find("fault_guard_test.cpp"), std::string::npos);
  EXPECT_STREQ(where.module_path, faults::executable_path());
  EXPECT_FALSE(faults::describe_address(16, where)) << "no module holds the first page";
}

TEST(Symbols, AStackWalkPassesThroughTheCallers) {
  faults::prepare_symbols();
  std::uintptr_t pcs[32];
  const std::size_t count = faults::walk_stack(0, pcs, 32);
  bool found_caller = false;
  for (std::size_t i = 0; i < count; ++i) {
    faults::address_info where;
    if (faults::describe_address(pcs[i], where) && std::string(where.symbol).find("AStackWalkPassesThroughTheCallers_Test::TestBody") != std::string::npos) {
      found_caller = true;
    }
  }
  EXPECT_TRUE(found_caller);
}

TEST(Registers, TheCurrentContextIsKnown) {
  const faults::register_set registers = faults::current_registers();
  EXPECT_TRUE(registers.known);
  EXPECT_NE(registers.sp, 0u);
  EXPECT_FALSE(faults::context_registers(nullptr).known);
}

}  // namespace
