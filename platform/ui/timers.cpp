// Timers of windows and of their own, on the ui clock: a due timer queues one tick message at
// a time, as Windows does.
#include <chrono>
#include <thread>

#include "platform/ui/internal/loop.h"
#include "platform/ui/timer.h"
#include "platform/ui/internal/ui_state.h"

namespace ui::detail {
namespace {

void start(window_id window, unsigned id, unsigned period, std::function<void()> tick) {
  timer_entry& entry = state().timers[{window, id}];
  entry.window = window;
  entry.id = id;
  entry.period = std::max(1u, period);
  entry.due = Now() + entry.period;
  if (tick) entry.tick = std::move(tick);
}

// Runs a ui::Timer's tick when it is dispatched, if the timer still runs.
struct tick_task final : Task {
  explicit tick_task(unsigned id) : id(id) {}
  void Execute() override {
    const auto found = state().timers.find({0, id});
    if (found == state().timers.end()) return;
    found->second.pending = false;
    const std::function<void()> tick = found->second.tick;  // the tick may stop its timer
    tick();
  }
  unsigned id;
};

}  // namespace

std::uint32_t clock_ms() { return static_cast<std::uint32_t>(Now()); }

void post_due_timers() {
  const std::uint64_t now = Now();
  for (auto& [key, entry] : state().timers) {
    if (entry.due > now || entry.pending) continue;
    entry.pending = true;
    entry.due = now + entry.period;
    queued_message tick;
    tick.message = {entry.window, WM_TIMER, entry.id, 0, static_cast<std::uint32_t>(now), state().cursor_pos};
    if (entry.window == 0) tick.task = std::make_unique<tick_task>(entry.id);
    std::lock_guard hold(state().lock);
    state().queue.push_back(std::move(tick));
  }
}

std::optional<std::uint64_t> next_timer_due() {
  std::optional<std::uint64_t> next;
  for (const auto& [key, entry] : state().timers)
    if (!entry.pending && (!next || entry.due < *next)) next = entry.due;
  return next;
}

void remove_timers(window_id window) {
  std::erase_if(state().timers, [window](const auto& item) { return item.first.first == window; });
}

}  // namespace ui::detail

namespace ui {

using detail::state;

std::uint64_t Now() {
  if (state().test_mode) return state().manual_clock;
  static const std::uint64_t start = detail::real_ms();
  return detail::real_ms() - start;
}

void Sleep(unsigned ms) {
  if (state().test_mode) {
    state().manual_clock += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Window::SetTimer(unsigned id, unsigned period_ms) {
  if (exists()) detail::start(this->id(), id, period_ms, {});
}

void Window::KillTimer(unsigned id) { state().timers.erase({this->id(), id}); }

struct Timer::state {
  std::function<void()> tick;
  unsigned id = 0;
  unsigned period = 0;
  bool running = false;
};

Timer::Timer(std::function<void()> tick) : state_(std::make_shared<struct state>()) {
  state_->tick = std::move(tick);
  state_->id = ui::detail::state().next_free_timer++;
}

Timer::~Timer() { Stop(); }

void Timer::Start(unsigned period_ms) {
  state_->period = period_ms;
  state_->running = true;
  detail::start(0, state_->id, period_ms, state_->tick);
}

void Timer::Stop() {
  state_->running = false;
  ui::detail::state().timers.erase({0, state_->id});
}

bool Timer::running() const { return state_->running; }
unsigned Timer::period() const { return state_->period; }

}  // namespace ui
