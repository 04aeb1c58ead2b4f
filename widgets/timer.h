#pragma once
// A repeating timer for controls, over the window layer's timers: it may be made before any
// window exists, and ticks once the loop runs.
#include "platform/ui/timer.h"

namespace MyFC {

class Timer {
 public:
  Timer();
  virtual ~Timer() = default;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Answers the running timer's identifier (1); nothing changes when it already runs.
  unsigned Start();
  void Stop();
  // Nothing when equal; a running timer starts again with the new interval.
  void SetInterval(unsigned ms);
  [[nodiscard]] unsigned GetInterval() const { return interval_ms_; }
  void Enable(bool on);
  [[nodiscard]] bool IsRunning() const { return id_ != 0; }

  virtual void OnTimer() = 0;

 private:
  unsigned interval_ms_ = 1000;
  unsigned id_ = 0;
  ui::Timer timer_;
};

}  // namespace MyFC
