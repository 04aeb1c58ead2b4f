#include "platform/ui/internal/loop.h"

#include <chrono>
#include <iostream>

#include "platform/ui/command.h"
#include "platform/ui/input.h"
#include "platform/ui/internal/input_state.h"
#include "platform/ui/internal/installed.h"
#include "platform/ui/internal/loop_state.h"
#include "platform/ui/internal/prompt_service.h"
#include "platform/ui/internal/qt_host.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_registry.h"
#include "platform/ui/timer.h"

namespace ui::detail {

namespace {

struct loop_state {
  bool quit = false;
  int quit_code = 0;
  int loop_depth = 0;
  int run_depth = 0;  // Application::Run loops
};

loop_state& loops() {
  static loop_state instance;
  return instance;
}

std::optional<queued_message> paint_message() {
  for (const window_id id : all_windows())
    if (window_impl::of(*FromId(id)).needs_paint()) {
      queued_message paint;
      paint.message = {id, WM_PAINT, 0, 0, clock_ms(), GetCursorPos()};
      return paint;
    }
  return std::nullopt;
}

}  // namespace

loop_scope::loop_scope(bool run) : run_(run) {
  ++loops().loop_depth;
  if (run_) ++loops().run_depth;
}

loop_scope::~loop_scope() {
  if (run_) --loops().run_depth;
  --loops().loop_depth;
}

bool inside_loop() { return loops().loop_depth > 0; }
bool quitting() { return loops().quit && loops().run_depth > 0; }

int take_quit_code() {
  loops().quit = false;
  return loops().quit_code;
}

waker_scope::waker_scope(win32::waitable& object) : object_(object) {
  id_ = object.add_waker([wake = waker()] {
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
  if (!no_message_waits()) return true;
  return paint_message().has_value();
}

std::optional<queued_message> next_message(bool wait, std::uint64_t started_ms, const std::function<bool()>& done,
                                           std::optional<std::uint64_t> poll_ms) {
  for (;;) {
    if (quitting()) return std::nullopt;
    if (done && done()) return std::nullopt;
    qt_process(false, std::nullopt);
    if (serve_worker_prompts(false)) continue;
    post_due_timers();
    if (auto message = take_message()) return message;
    if (auto paint = paint_message()) return paint;
    if (!wait) return std::nullopt;
    if (past_limit(started_ms, "a loop of the window layer went on longer than its time limit")) return std::nullopt;
    std::optional<std::uint64_t> wake = until_next_timer();
    if (poll_ms) wake = std::min(wake.value_or(*poll_ms), *poll_ms);
    qt_process(true, within_limit(started_ms, wake));
  }
}

void dispatch_until(const std::function<bool()>& done, std::uint64_t started_ms, std::optional<std::uint64_t> poll_ms) {
  while (!done()) {
    auto message = next_message(true, started_ms, done, poll_ms);
    if (!message) break;
    dispatch(*message);
  }
}

void dispatch_pending(std::uint64_t started_ms) {
  while (auto message = next_message(false, started_ms)) dispatch(*message);
}

bool counts_for_idle(const queued_message& queued) {
  const Message& m = queued.message;
  switch (m.message) {
    case WM_PAINT:
    case invalidate_message:
    case focus_message:
      return false;
    case raw_input_message:
      return queued.input.message != WM_MOUSEMOVE || mouse_moved_to(m.pt);
    default:
      return true;
  }
}

bool past_limit(std::uint64_t started_ms, const char* what) {
  const auto limit = supervisor().LoopLimitMs();
  if (!limit || real_ms() - started_ms < *limit) return false;
  report_failure(what);
  return true;
}

std::optional<std::uint64_t> within_limit(std::uint64_t started_ms, std::optional<std::uint64_t> wanted) {
  const auto limit = supervisor().LoopLimitMs();
  if (!limit) return wanted;
  const std::uint64_t waited = real_ms() - started_ms;
  const std::uint64_t left = waited < *limit ? *limit - waited : 0;
  return std::min(wanted.value_or(left), left);
}

void report_failure(const std::string& text) { supervisor().Fail(text); }

std::shared_ptr<Supervisor> unsupervised() {
  // Nothing limits the program's loops, and a fault with nobody to tell is written to stderr.
  struct stderr_supervisor final : Supervisor {
    std::optional<std::uint64_t> LoopLimitMs() override { return std::nullopt; }
    void Fail(const std::string& text) override { std::cerr << "ui: " << text << '\n'; }
    void Dispatched(const CommandRecord&) override {}
  };
  return std::make_shared<stderr_supervisor>();
}

void guarded(const std::function<void()>& code) {
  try {
    code();
  } catch (...) {
    if (Application* app = GetApp())
      app->OnUncaughtException(std::current_exception());
    else
      report_failure("an exception escaped while no application exists");
  }
}

}  // namespace ui::detail

namespace ui {

using namespace detail;

void PostQuitMessage(int code) {
  loops().quit = true;
  loops().quit_code = code;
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

bool InsideMessageLoop() { return inside_loop(); }

void PumpPending() {
  const loop_scope loop;
  dispatch_pending(real_ms());
}

WaitResult WaitForEventOrMessage(win32::waitable& object, std::uint32_t timeout_ms) {
  const waker_scope waker(object);
  const std::uint64_t started = real_ms();
  for (;;) {
    if (object.wait(0)) return WaitResult::signalled;
    if (has_pending()) return WaitResult::message;
    const std::uint64_t waited = real_ms() - started;
    if (timeout_ms != win32::infinite && waited >= timeout_ms) return WaitResult::timeout;
    if (past_limit(started, "a wait of the window layer went on longer than its time limit")) return WaitResult::timeout;
    std::optional<std::uint64_t> remaining = until_next_timer();
    if (timeout_ms != win32::infinite) remaining = std::min(remaining.value_or(timeout_ms - waited), timeout_ms - waited);
    qt_process(true, within_limit(started, remaining));
  }
}

bool PumpUntil(win32::waitable& object) {
  const waker_scope waker(object);
  const loop_scope loop;
  const std::uint64_t started = real_ms();
  bool signalled = false;
  dispatch_until([&] { return signalled = object.wait(0); }, started);
  // What was posted before the signal belongs to the work that signalled it.
  if (signalled) dispatch_pending(started);
  return signalled;
}

bool PumpUntil(const std::function<bool()>& condition) {
  constexpr std::uint64_t poll_ms = 5;
  const loop_scope loop;
  bool held = false;
  dispatch_until([&] { return held = condition(); }, real_ms(), poll_ms);
  return held;
}

}  // namespace ui
