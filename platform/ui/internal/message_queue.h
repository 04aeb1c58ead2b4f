#pragma once
// Inside the layer: the queue of the UI thread's messages, which any thread may post to, and the
// windows that may receive them, enabled or not.
#include <functional>
#include <memory>
#include <optional>

#include "platform/ui/message.h"
#include "platform/ui/task.h"

namespace ui::detail {

// Messages of the layer itself, in the range Windows leaves to applications' own classes.
inline constexpr unsigned task_message = 0x7F00;        // runs `task`
inline constexpr unsigned invalidate_message = 0x7F01;  // invalidates the whole window
inline constexpr unsigned raw_input_message = 0x7F02;   // `input` still to be routed
inline constexpr unsigned focus_message = 0x7F03;       // Qt moved the focus to `window`

struct raw_input {
  unsigned message = 0;     // the Windows message it becomes before routing
  WPARAM wParam = 0;        // key code, or mouse key flags
  LPARAM lParam = 0;        // key flags; for mouse messages the client point is derived
  window_id origin = 0;     // the window Qt delivered it to; 0 when injected
};

struct queued_message {
  Message message;
  std::unique_ptr<Task> task;
  raw_input input;
};

// Any thread: queues the message and wakes the UI thread; false when the window is gone (and the
// message, with its task, is destroyed).
bool post(queued_message message);
// UI thread: queues a message of the layer's own, for a window or none.
void queue_message(queued_message message);
std::optional<queued_message> take_message();
[[nodiscard]] bool no_message_waits();
// Destroys every queued message, with its task.
void discard_messages();

// How other threads interrupt the UI thread's wait; set while Qt runs.
void set_waker(std::function<void()> wake);
[[nodiscard]] std::function<void()> waker();

// The windows messages may be posted to.
void add_window(window_id window);
void remove_window(window_id window);
void set_window_enabled(window_id window, bool enabled);

}  // namespace ui::detail
