#pragma once
// End steps of objects that hold host state (an undo group, a bulk addition, a dialog, hidden
// files). They are run explicitly on the normal path, where a failure is reported like any
// other; a destructor runs whatever is left and drops failures, since a destructor that throws
// while another error unwinds ends the host's process.
#include <exception>
#include <utility>

// Runs each step even when an earlier one failed, so that nothing stays open, and raises the
// first failure once every step has run.
class EndSteps {
 public:
  template <class Step>
  void Run(Step&& step) noexcept {
    try {
      std::forward<Step>(step)();
    } catch (...) {
      if (!first_) first_ = std::current_exception();
    }
  }
  void Finish() {
    if (first_) std::rethrow_exception(std::exchange(first_, nullptr));
  }

 private:
  std::exception_ptr first_;
};

// For destructors: the step's failure is dropped.
template <class Step>
void run_quietly(Step&& step) noexcept {
  try {
    std::forward<Step>(step)();
  } catch (...) {
  }
}
