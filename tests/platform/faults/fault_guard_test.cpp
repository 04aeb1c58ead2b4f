#include "platform/faults/fault_guard.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <thread>

#include "platform/faults/registers.h"
#include "platform/faults/symbols.h"

namespace {

int* volatile bad_pointer = nullptr;

__attribute__((noinline)) int read_through_bad_pointer() { return *bad_pointer; }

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
            say(fault.signal == SIGSEGV ? "segment fault in " : "other fault in ");
            say(where.symbol);
            say("\n");
          });
          read_through_bad_pointer();
        });
        worker.join();
      },
      testing::KilledBySignal(SIGSEGV), "segment fault in .*read_through_bad_pointer");
}

TEST_F(FaultGuard, AFaultOutsideAnyGuardKeepsTheDefaultHandling) {
  EXPECT_EXIT(
      {
        { faults::fault_guard installs_the_handlers([](const faults::fault_info&) { say("reported\n"); }); }
        read_through_bad_pointer();
      },
      testing::KilledBySignal(SIGSEGV), "^$");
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
