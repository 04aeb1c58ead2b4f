#include "core/fault_report.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "core/work_thread.h"
#include "platform/win32/event.h"
#include "tests/core/scripted_boxes.h"

namespace {

int* volatile bad_pointer = nullptr;

// Shows every box on the standard error stream, where a death test can see it.
class BoxesToStandardError final : public MessageBoxSink {
 public:
  BoxAnswer Show(const std::string& text, BoxIcon, BoxButtons) override {
    std::cerr << "BOX[" << text << "]" << std::endl;
    return BoxAnswer::ok;
  }
};

class NullReader final : public CWorkThread<int> {
 public:
  NullReader() { resume(); }
  ~NullReader() { Shutdown(); }
  void Queue(int item) {
    Feed([&](WorkQueue<int>& queue) {
      queue.items().push_back(item);
      return true;
    });
  }

 protected:
  // Kept out of line, so that the report's innermost frame is this function's own symbol.
  __attribute__((noinline, no_sanitize("undefined"))) void Process(int& item) override {
    if (item == 1) item = *bad_pointer;
    if (item == 2) throw 42;
  }
};

TEST(FaultReport, AWorkerThatReadsThroughANullPointerReportsThenTheProcessEnds) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        BoxesToStandardError boxes;
        SetMessageBoxSink(&boxes);
        NullReader worker;
        worker.Queue(1);
        worker.WaitIdle();
      },
      testing::KilledBySignal(SIGSEGV),
      "BOX\\[core_tests caused an EXCEPTION_ACCESS_VIOLATION in module core_tests at [0-9A-F]{4}:[0-9A-F]{8,}, "
      "\\(anonymous namespace\\)::NullReader::Process\\(\\)\\+[0-9]{4} byte\\(s\\), .*fault_report_test.cpp, line "
      "[0-9]{4}\n"
      "[0-9A-F]{4}:[0-9A-F]{8,} core_tests, \\(anonymous namespace\\)::NullReader::Process.*\n"
      "(.*\n)*RAX=[0-9A-F]{16}  RBX=.*\nRDI=.*FLG=[0-9A-F]{8}\nCS=[0-9A-F]{4} .*\n");
}

TEST(FaultReport, AnExceptionOfNoStandardTypeIsReportedAndWorkGoesOn) {
  test::scripted_boxes boxes;
  NullReader worker;
  worker.Queue(2);
  worker.Queue(0);
  worker.WaitIdle();
  EXPECT_FALSE(worker.Shutdown());
  const auto shown = boxes.shown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text.rfind("core_tests caused an Microsoft C++ Exception in module ", 0), 0u) << shown[0].text;
}

TEST(FaultReport, ExceptionNames) {
  EXPECT_STREQ(ExceptionName(0xC0000005), "EXCEPTION_ACCESS_VIOLATION");
  EXPECT_STREQ(ExceptionName(0xC00000FD), "EXCEPTION_STACK_OVERFLOW");
  EXPECT_STREQ(ExceptionName(0xE06D7363), "Microsoft C++ Exception");
  EXPECT_EQ(ExceptionName(0x12345678), nullptr);
  EXPECT_EQ(FaultCode(faults::fault_kind::access_violation), 0xC0000005u);
  EXPECT_EQ(FaultCode(faults::fault_kind::int_divide_by_zero), 0xC0000094u);
  EXPECT_EQ(FaultCode(faults::fault_kind::other), 0u);
  EXPECT_EQ(ExceptionName(FaultCode(faults::fault_kind::other)), nullptr);
}

TEST(FaultReport, ModuleBaseNameDropsFolderAndExtension) {
  char name[16];
  EXPECT_STREQ(ModuleBaseName("/usr/lib/libxmlweave.so", name, sizeof name), "libxmlweave");
  EXPECT_STREQ(ModuleBaseName("core_tests", name, sizeof name), "core_tests");
  EXPECT_STREQ(ModuleBaseName("/a/very_long_module_name.so", name, sizeof name), "very_long_modul");
}

// Types whose names double with every level, for a function name far longer than a line.
struct a_type_with_a_rather_long_name {};
template <class A, class B>
struct pair_of {};
using level1 = pair_of<a_type_with_a_rather_long_name, a_type_with_a_rather_long_name>;
using level2 = pair_of<level1, level1>;
using level3 = pair_of<level2, level2>;
using level4 = pair_of<level3, level3>;
using level5 = pair_of<level4, level4>;

template <class T>
__attribute__((noinline, no_sanitize("undefined"))) int function_with_a_huge_name() {
  return *bad_pointer;
}

faults::fault_info fault_at(std::uintptr_t pc) {
  faults::fault_info fault;
  fault.kind = faults::fault_kind::access_violation;
  fault.pc = pc;
  return fault;
}

TEST(FaultReport, EveryLineStaysWithinItsBufferForAHugeFunctionName) {
  PrepareFaultReport();
  BuildFaultReport(fault_at(reinterpret_cast<std::uintptr_t>(&function_with_a_huge_name<level5>) + 4));
  std::istringstream report(LastFaultReport());
  std::string line;
  ASSERT_TRUE(std::getline(report, line));
  EXPECT_EQ(line.size(), 1023u);
  EXPECT_NE(line.find("function_with_a_huge_name<"), std::string::npos);
  while (std::getline(report, line)) EXPECT_LT(line.size(), 1024u);
}

TEST(FaultReport, ASymbolAtDisplacementZeroIsFollowedByOneSpace) {
  BuildFaultReport(fault_at(reinterpret_cast<std::uintptr_t>(&function_with_a_huge_name<char>)));
  const std::string report = LastFaultReport();
  EXPECT_NE(report.find("function_with_a_huge_name<char> , "), std::string::npos) << report;
}

TEST(FaultReport, EachThreadKeepsItsOwnReport) {
  std::string before;
  std::thread([&] { before = LastFaultReport(); }).join();
  EXPECT_EQ(before, "") << "a thread without a report";
  win32::event first_built(true, false), second_built(true, false);
  std::string first_report, second_report;
  std::thread first([&] {
    BuildFaultReport(fault_at(reinterpret_cast<std::uintptr_t>(&function_with_a_huge_name<int>) + 4));
    first_built.set();
    (void)second_built.wait(win32::infinite);
    first_report = LastFaultReport();
  });
  std::thread second([&] {
    (void)first_built.wait(win32::infinite);
    BuildFaultReport(fault_at(reinterpret_cast<std::uintptr_t>(&function_with_a_huge_name<long>) + 4));
    second_built.set();
    second_report = LastFaultReport();
  });
  first.join();
  second.join();
  EXPECT_NE(first_report.find("function_with_a_huge_name<int>()+0004"), std::string::npos) << first_report;
  EXPECT_NE(second_report.find("function_with_a_huge_name<long>()+0004"), std::string::npos) << second_report;
}

}  // namespace
