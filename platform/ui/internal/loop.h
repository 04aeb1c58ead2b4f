#pragma once
// Inside the layer: taking the UI thread's next message, as every loop does.
#include <optional>

#include "platform/ui/internal/ui_state.h"

namespace ui::detail {

// Brings in what Qt delivered and the timers that are due; true when a message or a paint waits.
bool has_pending();
// The next message (a paint when nothing else waits); with `wait`, blocks until one comes.
// Empty when the loop is to end (quit while a Run loop runs, or the supervisor's limit on the loop
// that started at `started_ms` passed), when `done` answers true after a wake-up, or,
// without `wait`, when nothing is pending. A wait wakes at least every `poll_ms` when given.
std::optional<queued_message> next_message(bool wait, std::uint64_t started_ms, const std::function<bool()>& done = {},
                                           std::optional<std::uint64_t> poll_ms = std::nullopt);
// Dispatches messages until `done` holds, looked at before each one and at each wake-up, or the
// loop is to end; or, for dispatch_pending, until none is pending.
void dispatch_until(const std::function<bool()>& done, std::uint64_t started_ms,
                    std::optional<std::uint64_t> poll_ms = std::nullopt);
void dispatch_pending(std::uint64_t started_ms);
// Whether a message starts a new round of idle processing.
bool counts_for_idle(const queued_message& message);
// While it lives, the object's signal wakes the UI thread's wait.
class waker_scope {
 public:
  explicit waker_scope(win32::waitable& object);
  ~waker_scope();
  waker_scope(const waker_scope&) = delete;
  waker_scope& operator=(const waker_scope&) = delete;

 private:
  win32::waitable& object_;
  int id_ = 0;
};

// Milliseconds of real time, for the supervisor's limit on loops.
std::uint64_t real_ms();
// True, with `what` reported as a failure, once a loop that started at `started_ms` has run past
// the supervisor's limit.
bool past_limit(std::uint64_t started_ms, const char* what);
// How long such a loop may wait: `wanted` (empty: until woken), shortened to that limit.
std::optional<std::uint64_t> within_limit(std::uint64_t started_ms, std::optional<std::uint64_t> wanted);

}  // namespace ui::detail
