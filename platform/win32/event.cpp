#include "platform/win32/event.h"

#include <chrono>

namespace win32 {

event::event(bool manual_reset, bool initially_signalled)
    : manual_reset_(manual_reset), signalled_(initially_signalled) {}

void event::set() {
  {
    std::lock_guard guard(lock_);
    signalled_ = true;
    signalled_changed_.notify_all();
  }
  std::lock_guard guard(wakers_lock_);
  for (const auto& [id, wake] : wakers_) wake();
}

int event::add_waker(std::function<void()> wake) {
  std::lock_guard guard(wakers_lock_);
  wakers_.emplace(next_waker_, std::move(wake));
  return next_waker_++;
}

void event::remove_waker(int id) {
  std::lock_guard guard(wakers_lock_);
  wakers_.erase(id);
}

void event::reset() {
  std::lock_guard guard(lock_);
  signalled_ = false;
}

bool event::wait(std::uint32_t timeout_ms) {
  std::unique_lock guard(lock_);
  const auto is_signalled = [this] { return signalled_; };
  if (timeout_ms == infinite) {
    signalled_changed_.wait(guard, is_signalled);
  } else if (!signalled_changed_.wait_for(guard, std::chrono::milliseconds(timeout_ms), is_signalled)) {
    return false;
  }
  if (!manual_reset_) signalled_ = false;
  return true;
}

}  // namespace win32
