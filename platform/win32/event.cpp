#include "platform/win32/event.h"

#include <vector>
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

bool event::take() {
  std::lock_guard guard(lock_);
  if (!signalled_) return false;
  if (!manual_reset_) signalled_ = false;
  return true;
}

int wait_for_any(std::initializer_list<event*> events, std::uint32_t timeout_ms) {
  std::mutex lock;
  std::condition_variable woken;
  bool notified = false;
  // Registered before the first look, so that a set() between a look and the sleep still wakes.
  std::vector<int> wakers;
  for (event* e : events) {
    wakers.push_back(e->add_waker([&] {
      std::lock_guard guard(lock);
      notified = true;
      woken.notify_all();
    }));
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  int found = -1;
  for (;;) {
    int position = 0;
    for (event* e : events) {
      if (e->take()) {
        found = position;
        break;
      }
      ++position;
    }
    if (found >= 0) break;
    std::unique_lock guard(lock);
    const auto was_notified = [&] { return notified; };
    if (timeout_ms == infinite) {
      woken.wait(guard, was_notified);
    } else if (!woken.wait_until(guard, deadline, was_notified)) {
      break;
    }
    notified = false;
  }
  auto id = wakers.begin();
  for (event* e : events) e->remove_waker(*id++);
  return found;
}

}  // namespace win32
