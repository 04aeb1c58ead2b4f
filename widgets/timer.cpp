#include "widgets/timer.h"

namespace MyFC {

Timer::Timer() : timer_([this] { OnTimer(); }) {}

unsigned Timer::Start() {
  if (id_ != 0) return id_;
  timer_.Start(interval_ms_);
  id_ = 1;
  return id_;
}

void Timer::Stop() {
  if (id_ == 0) return;
  timer_.Stop();
  id_ = 0;
}

void Timer::SetInterval(unsigned ms) {
  if (ms == interval_ms_) return;
  const bool running = IsRunning();
  Stop();
  interval_ms_ = ms;
  if (running) Start();
}

void Timer::Enable(bool on) {
  if (on)
    Start();
  else
    Stop();
}

}  // namespace MyFC
