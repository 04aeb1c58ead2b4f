#pragma once
// Something a thread can wait for, which also tells interested parties when it becomes
// signalled: a thread that waits for other things too (a window loop waiting for input as well)
// registers a waker instead of blocking in wait().
#include <cstdint>
#include <functional>

namespace win32 {

inline constexpr std::uint32_t infinite = 0xFFFFFFFFu;

class waitable {
 public:
  virtual ~waitable() = default;

  // Waits at most `timeout_ms` milliseconds (0 only looks, `infinite` waits for ever); true when
  // signalled, and then consumed as the object's kind says (an auto-reset event is reset).
  [[nodiscard]] virtual bool wait(std::uint32_t timeout_ms) = 0;
  // `wake` runs on the signalling thread each time the object is signalled, until the waker is
  // removed; it must not block nor call back into the object. Answers the waker's id.
  virtual int add_waker(std::function<void()> wake) = 0;
  virtual void remove_waker(int id) = 0;
};

}  // namespace win32
