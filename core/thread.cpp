#include "core/thread.h"

#include <algorithm>
#include <chrono>
#include <iostream>

#include "core/fault_report.h"
#include "platform/faults/fault_guard.h"

namespace mswin {
namespace {

// A run that fails sooner than this after starting counts as failing at once.
constexpr auto fast_failure = std::chrono::seconds(1);
constexpr unsigned first_delay_ms = 50;
constexpr unsigned longest_delay_ms = 5000;

}  // namespace

bool run_catching(const work_function& work, const error_sink& sink) {
  try {
    work();
    return true;
  } catch (const std::exception& failure) {
    sink(failure.what());
    return false;
  }
}

bool run_guarded(const work_function& work, const error_sink& sink) {
  PrepareFaultReport();
  faults::fault_guard guard([&sink](const faults::fault_info& fault) {
    BuildFaultReport(fault);
    sink(LastFaultReport());
  });
  try {
    return run_catching(work, sink);
  } catch (...) {
    BuildForeignExceptionReport();
    sink(LastFaultReport());
    return false;
  }
}

unsigned restart_delay_ms(unsigned fast_failures) {
  if (fast_failures <= 1) return 0;
  const unsigned doublings = std::min(fast_failures - 2, 16u);
  return std::min(first_delay_ms << doublings, longest_delay_ms);
}

thread::thread(bool suspended) : handle_([this] { return run_loop(); }, suspended) {}

bool thread::join() {
  // A thread never resumed never runs: there is nothing to wait for.
  if (resumed_) handle_.wait();
  return succeeded;
}

void thread::report_error(const char* text) {
  succeeded = false;
  OnError(text);
}

void thread::OnError(const char* text) { std::clog << "\nthread error: " << text << std::endl; }

unsigned thread::run_loop() {
  const auto report = [this](const char* text) { report_error(text); };
  unsigned fast_failures = 0;
  for (;;) {
    const auto started = std::chrono::steady_clock::now();
    progress_ = false;
    if (run_guarded([this] { Run(); }, report) || !restart) break;
    const bool at_once = !progress_ && std::chrono::steady_clock::now() - started < fast_failure;
    fast_failures = at_once ? fast_failures + 1 : 0;
    if (const unsigned delay = restart_delay_ms(fast_failures)) (void)restart_wait_cut_.wait(delay);
  }
  return succeeded ? 1 : 0;
}

}  // namespace mswin
