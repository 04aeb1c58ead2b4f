#include "platform/ui/internal/loop.h"

#include <chrono>
#include <iostream>

#include "platform/ui/command.h"
#include "platform/ui/internal/prompt_service.h"
#include "platform/ui/internal/qt_host.h"
#include "platform/ui/timer.h"
#include "platform/ui/internal/window_impl.h"

namespace ui::detail {
namespace {

std::optional<queued_message> pop() {
  std::lock_guard hold(state().lock);
  if (state().queue.empty()) return std::nullopt;
  queued_message message = std::move(state().queue.front());
  state().queue.pop_front();
  return message;
}

bool queue_empty() {
  std::lock_guard hold(state().lock);
  return state().queue.empty();
}

std::optional<queued_message> paint_message() {
  for (auto& [id, window] : state().windows)
    if (window_impl::of(*window).needs_paint()) {
      queued_message paint;
      paint.message = {id, WM_PAINT, 0, 0, clock_ms(), state().cursor_pos};
      return paint;
    }
  return std::nullopt;
}

}  // namespace

waker_scope::waker_scope(win32::waitable& object) : object_(object) {
  std::function<void()> wake;
  {
    std::lock_guard hold(state().lock);
    wake = state().wake;
  }
  id_ = object.add_waker([wake] {
    if (wake) wake();
  });
}

waker_scope::~waker_scope() { object_.remove_waker(id_); }

std::uint64_t real_ms() {
  using namespace std::chrono;
  return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool has_pending() {
  qt_process(false, std::nullopt);
  if (worker_prompts_waiting()) return true;
  post_due_timers();
  if (!queue_empty()) return true;
  return paint_message().has_value();
}

std::optional<queued_message> next_message(bool wait, std::uint64_t started_ms, const std::function<bool()>& done) {
  for (;;) {
    if (state().quit && state().run_depth > 0) return std::nullopt;
    if (done && done()) return std::nullopt;
    qt_process(false, std::nullopt);
    if (serve_worker_prompts(false)) continue;
    post_due_timers();
    if (auto message = pop()) return message;
    if (auto paint = paint_message()) return paint;
    if (!wait) return std::nullopt;
    std::optional<std::uint64_t> timeout;
    if (!state().test_mode) {
      if (auto due = next_timer_due()) timeout = *due > Now() ? *due - Now() : 0;
    } else {
      const std::uint64_t waited = real_ms() - started_ms;
      if (waited >= state().test_deadline_ms) {
        report_failure("a loop of the window layer went on longer than the test's deadline");
        return std::nullopt;
      }
      timeout = state().test_deadline_ms - waited;
    }
    qt_process(true, timeout);
  }
}

bool counts_for_idle(const queued_message& queued) {
  const Message& m = queued.message;
  switch (m.message) {
    case WM_PAINT:
    case invalidate_message:
    case focus_message:
      return false;
    case raw_input_message:
      if (queued.input.message == WM_MOUSEMOVE) {
        const bool same = state().last_move == m.pt;
        state().last_move = m.pt;
        return !same;
      }
      return true;
    default:
      return true;
  }
}

void report_failure(const std::string& text) {
  if (state().test_failure)
    state().test_failure(text);
  else
    std::cerr << "ui: " << text << '\n';
}

void guarded(const std::function<void()>& code) {
  try {
    code();
  } catch (...) {
    if (state().app != nullptr)
      state().app->OnUncaughtException(std::current_exception());
    else
      report_failure("an exception escaped while no application exists");
  }
}

bool post(queued_message message) {
  std::function<void()> wake;
  {
    std::lock_guard hold(state().lock);
    if (state().enabled.count(message.message.window) == 0) return false;
    state().queue.push_back(std::move(message));
    wake = state().wake;
  }
  if (wake) wake();
  return true;
}

}  // namespace ui::detail

namespace ui {

using namespace detail;

void PostQuitMessage(int code) {
  state().quit = true;
  state().quit_code = code;
}

bool PostTask(window_id window, std::unique_ptr<Task> task) {
  queued_message message;
  message.message.window = window;
  message.message.message = task_message;
  message.task = std::move(task);
  return post(std::move(message));
}

bool PostTask(window_id window, std::function<void()> work) {
  struct function_task final : Task {
    explicit function_task(std::function<void()> f) : work(std::move(f)) {}
    void Execute() override { work(); }
    std::function<void()> work;
  };
  return PostTask(window, std::make_unique<function_task>(std::move(work)));
}

bool PostMessage(window_id window, unsigned message, WPARAM wParam, LPARAM lParam) {
  queued_message queued;
  queued.message = {window, message, wParam, lParam, 0, {}};
  return post(std::move(queued));
}

bool PostCommand(window_id window, unsigned command) {
  return PostMessage(window, WM_COMMAND, command_wparam(command, CommandSource::posted), 0);
}
bool PostClose(window_id window) { return PostMessage(window, WM_CLOSE, 0, 0); }
void InvalidateFromAnyThread(window_id window) { PostMessage(window, invalidate_message, 0, 0); }

bool IsWindowEnabled(window_id window) {
  std::lock_guard hold(state().lock);
  const auto found = state().enabled.find(window);
  return found != state().enabled.end() && found->second;
}

window_id MainWindowId() { return state().main_window.load(); }

void PumpPending() {
  ++state().loop_depth;
  const std::uint64_t started = real_ms();
  while (auto message = next_message(false, started)) dispatch(*message);
  --state().loop_depth;
}

WaitResult WaitForEventOrMessage(win32::waitable& object, std::uint32_t timeout_ms) {
  const waker_scope waker(object);
  const std::uint64_t started = real_ms();
  for (;;) {
    if (object.wait(0)) return WaitResult::signalled;
    if (has_pending()) return WaitResult::message;
    const std::uint64_t waited = real_ms() - started;
    if (timeout_ms != win32::infinite && waited >= timeout_ms) return WaitResult::timeout;
    if (state().test_mode && waited >= state().test_deadline_ms) {
      report_failure("a wait of the window layer went on longer than the test's deadline");
      return WaitResult::timeout;
    }
    std::optional<std::uint64_t> remaining;
    if (timeout_ms != win32::infinite) remaining = timeout_ms - waited;
    if (state().test_mode) remaining = std::min(remaining.value_or(state().test_deadline_ms), state().test_deadline_ms - waited);
    if (auto due = next_timer_due(); due && !state().test_mode) remaining = std::min(remaining.value_or(*due), *due > Now() ? *due - Now() : 0);
    qt_process(true, remaining);
  }
}

bool PumpUntil(win32::waitable& object) {
  const waker_scope waker(object);
  ++state().loop_depth;
  const std::uint64_t started = real_ms();
  bool signalled = false;
  const auto look = [&] { return signalled = object.wait(0); };
  while (!look()) {
    auto message = next_message(true, started, look);
    if (!message) break;
    dispatch(*message);
  }
  // What was posted before the signal belongs to the work that signalled it.
  if (signalled)
    while (auto message = next_message(false, started)) dispatch(*message);
  --state().loop_depth;
  return signalled;
}

}  // namespace ui
