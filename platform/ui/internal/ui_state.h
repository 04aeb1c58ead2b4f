#pragma once
// Inside the layer: the state every part of it shares, and the queue that holds the UI
// thread's messages. Only the marked members are touched from other threads, under `lock`.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/cursor.h"
#include "platform/ui/window.h"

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

struct timer_entry {
  window_id window = 0;                // 0: a ui::Timer
  unsigned id = 0;
  unsigned period = 0;
  std::uint64_t due = 0;
  bool pending = false;                // a tick is queued and not yet dispatched
  std::function<void()> tick;          // of a ui::Timer
};

struct ui_state {
  // Shared with other threads.
  std::mutex lock;
  std::deque<queued_message> queue;
  std::map<window_id, bool> enabled;  // every existing window, enabled or not
  std::atomic<window_id> main_window{0};
  std::function<void()> wake;         // interrupts the UI thread's wait; set while Qt runs

  // UI thread only.
  Application* app = nullptr;
  std::map<window_id, Window*> windows;
  std::vector<window_id> top_levels;  // in creation order; the last is on top
  window_id next_id = 1;
  bool quit = false;
  int quit_code = 0;
  int loop_depth = 0;
  int run_depth = 0;   // Application::Run loops; a quit ends them and the loops inside them
  bool test_mode = false;
  std::uint64_t test_deadline_ms = 10000;  // a loop running longer fails the test instead of hanging it
  std::uint64_t manual_clock = 0;
  std::function<void(const std::string&)> test_failure;
  std::map<std::pair<window_id, unsigned>, timer_entry> timers;
  unsigned next_free_timer = 1;
  struct modal_loop {
    window_id window = 0;
    std::optional<int> result;
  };
  std::vector<modal_loop> modal_loops;  // innermost last
  window_id capture = 0;
  window_id focus = 0;
  window_id hover = 0;
  gdi::point cursor_pos;
  std::optional<gdi::point> last_move;  // where the last mouse move that was taken went
  Cursor cursor = Cursor::arrow;
  int wait_cursors = 0;
  std::uint8_t key_state[256] = {};
  struct {
    window_id window = 0;
    unsigned message = 0;
    std::uint32_t time = 0;
    gdi::point pt;
  } last_down;
};

TWUI_API ui_state& state();

// Queues a message from any thread and wakes the UI thread; false when the window is gone
// (and the message, with its task, is destroyed).
TWUI_API bool post(queued_message message);
TWUI_API std::uint32_t clock_ms();
// Fails the running test (test mode) or writes to stderr.
TWUI_API void report_failure(const std::string& text);
// Before Qt ends, and between tests.
TWUI_API void close_help_window();
// Runs program code, passing anything it throws to the application.
void guarded(const std::function<void()>& code);
TWUI_API void post_due_timers();
TWUI_API std::optional<std::uint64_t> next_timer_due();
void remove_timers(window_id window);
TWUI_API void dispatch(queued_message& message);
// Sets Shift, Ctrl and Alt in the key table as Qt knows them now: keys released while a Qt dialog
// had the keyboard never reached the table.
void take_modifier_keys_from_qt();
void apply_cursor();
// Top-level windows last made first, with their children.
TWUI_API void destroy_all_windows();

}  // namespace ui::detail
