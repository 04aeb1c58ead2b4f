#pragma once
// An event object: signalled or not, reset by hand (manual reset) or by the one wait that it
// releases (auto reset).
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace win32 {

inline constexpr std::uint32_t infinite = 0xFFFFFFFFu;

class event {
 public:
  event(bool manual_reset, bool initially_signalled);
  event(const event&) = delete;
  event& operator=(const event&) = delete;

  void set();
  void reset();
  // Waits at most `timeout_ms` milliseconds (0 only looks, `infinite` waits for ever). True
  // when the event was signalled; an auto-reset event is then unsignalled again.
  [[nodiscard]] bool wait(std::uint32_t timeout_ms);

 private:
  std::mutex lock_;
  std::condition_variable signalled_changed_;
  const bool manual_reset_;
  bool signalled_;
};

}  // namespace win32
