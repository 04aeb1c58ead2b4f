// Timers of windows and of their own, on the ui clock: a due timer queues one tick message at
// a time, as Windows does.
#include <chrono>
#include <map>
#include <thread>

#include "platform/ui/input.h"
#include "platform/ui/internal/installed.h"
#include "platform/ui/internal/loop.h"
#include "platform/ui/internal/message_queue.h"
#include "platform/ui/internal/timer_queue.h"
#include "platform/ui/internal/ui_state.h"
#include "platform/ui/timer.h"

namespace ui::detail {
namespace {

struct timer_entry {
  window_id window = 0;                // 0: a ui::Timer
  unsigned id = 0;
  unsigned period = 0;
  std::uint64_t due = 0;
  bool pending = false;                // a tick is queued and not yet dispatched
  std::function<void()> tick;          // of a ui::Timer
};

struct timer_table {
  std::map<std::pair<window_id, unsigned>, timer_entry> running;
  unsigned next_free = 1;  // of ui::Timers
};

timer_table& timers() {
  static timer_table instance;
  return instance;
}

void start(window_id window, unsigned id, unsigned period, std::function<void()> tick) {
  timer_entry& entry = timers().running[{window, id}];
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
    const auto found = timers().running.find({0, id});
    if (found == timers().running.end()) return;
    found->second.pending = false;
    const std::function<void()> tick = found->second.tick;  // the tick may stop its timer
    tick();
  }
  unsigned id;
};

// Real time from the clock's first reading.
class real_time final : public Clock {
 public:
  std::uint64_t Now() override { return real_ms() - start_; }
  void Sleep(unsigned ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

 private:
  std::uint64_t start_ = real_ms();
};

}  // namespace

std::shared_ptr<Clock> real_clock() { return std::make_shared<real_time>(); }

std::uint32_t clock_ms() { return static_cast<std::uint32_t>(Now()); }

void post_due_timers() {
  const std::uint64_t now = Now();
  for (auto& [key, entry] : timers().running) {
    if (entry.due > now || entry.pending) continue;
    entry.pending = true;
    entry.due = now + entry.period;
    queued_message tick;
    tick.message = {entry.window, WM_TIMER, entry.id, 0, static_cast<std::uint32_t>(now), GetCursorPos()};
    if (entry.window == 0) tick.task = std::make_unique<tick_task>(entry.id);
    queue_message(std::move(tick));
  }
}

std::optional<std::uint64_t> next_timer_due() {
  std::optional<std::uint64_t> next;
  for (const auto& [key, entry] : timers().running)
    if (!entry.pending && (!next || entry.due < *next)) next = entry.due;
  return next;
}

std::optional<std::uint64_t> until_next_timer() {
  const auto due = next_timer_due();
  if (!due) return std::nullopt;
  const std::uint64_t now = Now();
  return *due > now ? *due - now : 0;
}

void timer_ticked(window_id window, unsigned id) {
  if (auto timer = timers().running.find({window, id}); timer != timers().running.end()) timer->second.pending = false;
}

void remove_timers(window_id window) {
  std::erase_if(timers().running, [window](const auto& item) { return item.first.first == window; });
}

void remove_all_timers() { timers().running.clear(); }

}  // namespace ui::detail

namespace ui {


std::uint64_t Now() { return detail::clock().Now(); }
void Sleep(unsigned ms) { detail::clock().Sleep(ms); }

void Window::SetTimer(unsigned id, unsigned period_ms) {
  if (exists()) detail::start(this->id(), id, period_ms, {});
}

void Window::KillTimer(unsigned id) { detail::timers().running.erase({this->id(), id}); }

struct Timer::state {
  std::function<void()> tick;
  unsigned id = 0;
  unsigned period = 0;
  bool running = false;
};

Timer::Timer(std::function<void()> tick) : state_(std::make_shared<struct state>()) {
  state_->tick = std::move(tick);
  state_->id = detail::timers().next_free++;
}

Timer::~Timer() { Stop(); }

void Timer::Start(unsigned period_ms) {
  state_->period = period_ms;
  state_->running = true;
  detail::start(0, state_->id, period_ms, state_->tick);
}

void Timer::Stop() {
  state_->running = false;
  detail::timers().running.erase({0, state_->id});
}

bool Timer::running() const { return state_->running; }
unsigned Timer::period() const { return state_->period; }

}  // namespace ui
