#pragma once
// Collects the failures the layer reports instead of failing the test.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "tests/platform/ui/harness/test.h"

namespace ui_testing {

struct captured_failures {
  captured_failures()
      : previous(ui::test::SetFailureHandler([this](const std::string& text) {
          std::lock_guard hold(lock);
          texts.push_back(text);
        })) {}
  ~captured_failures() { ui::test::SetFailureHandler(previous); }
  captured_failures(const captured_failures&) = delete;
  captured_failures& operator=(const captured_failures&) = delete;
  std::vector<std::string> all() {
    std::lock_guard hold(lock);
    return texts;
  }
  std::mutex lock;
  std::vector<std::string> texts;
  std::function<void(const std::string&)> previous;
};

}  // namespace ui_testing
