#include "tests/model/fake_main_window.h"

namespace test {

fake_main_window::fake_main_window() : queue_([this] { posted(); }) { SetMainWindow(&queue_); }

fake_main_window::~fake_main_window() { SetMainWindow(nullptr); }

std::uint64_t fake_main_window::posts() const {
  std::lock_guard guard(lock_);
  return posts_;
}

void fake_main_window::posted() {
  {
    std::lock_guard guard(lock_);
    ++posts_;
  }
  post_signal_.set();
}

}  // namespace test
