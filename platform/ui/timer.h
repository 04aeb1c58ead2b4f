#pragma once
// A timer of its own, not tied to a window; it may be made before the window layer starts
// and runs once the loop does. Its ticks are messages of the loop, on the ui clock.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/ui/export.h"

namespace ui {

class TWUI_API Timer {
 public:
  explicit Timer(std::function<void()> tick);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Starts, or restarts with the new period from now.
  void Start(unsigned period_ms);
  void Stop();
  [[nodiscard]] bool running() const;
  [[nodiscard]] unsigned period() const;

 private:
  struct state;
  std::shared_ptr<state> state_;
};

// The ui clock in milliseconds: real time, or the test harness's manual clock.
TWUI_API std::uint64_t Now();
// Blocks the UI thread for `ms` on the ui clock and dispatches nothing meanwhile; under the
// test harness the manual clock moves on by `ms` (timers due by then tick at the next dispatch).
TWUI_API void Sleep(unsigned ms);

}  // namespace ui
