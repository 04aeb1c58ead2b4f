#pragma once
// An event object: signalled or not, reset by hand (manual reset) or by the one wait that it
// releases (auto reset).
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <mutex>

#include "platform/win32/waitable.h"

namespace win32 {

class event final : public waitable {
 public:
  event(bool manual_reset, bool initially_signalled);
  event(const event&) = delete;
  event& operator=(const event&) = delete;

  void set();
  void reset();
  // Waits at most `timeout_ms` milliseconds (0 only looks, `infinite` waits for ever). True
  // when the event was signalled; an auto-reset event is then unsignalled again.
  [[nodiscard]] bool wait(std::uint32_t timeout_ms) override;
  int add_waker(std::function<void()> wake) override;
  void remove_waker(int id) override;

 private:
  friend int wait_for_any(std::initializer_list<event*> events, std::uint32_t timeout_ms);

  // True when signalled; an auto-reset event is then unsignalled again.
  bool take();

  std::mutex lock_;
  std::condition_variable signalled_changed_;
  const bool manual_reset_;
  bool signalled_;
  std::mutex wakers_lock_;  // apart from lock_: wakers run without it
  std::map<int, std::function<void()>> wakers_;
  int next_waker_ = 0;
};

// Waits at most `timeout_ms` milliseconds until one of the events is signalled, as a wait on
// several objects does. Gives the position of the first signalled event in the list (an
// auto-reset one is then unsignalled again, the others keep their state), or -1 after the
// time-out.
[[nodiscard]] int wait_for_any(std::initializer_list<event*> events, std::uint32_t timeout_ms);

}  // namespace win32
