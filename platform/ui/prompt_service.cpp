#include "platform/ui/internal/prompt_service.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <iostream>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/ui/application.h"
#include "platform/ui/internal/installed.h"
#include "platform/ui/internal/loop.h"
#include "platform/ui/internal/qt_host.h"
#include "platform/ui/internal/ui_state.h"

namespace ui::detail {
namespace {

struct box_request {
  test::Prompt prompt;
  script scripted;
  std::mutex lock;
  std::condition_variable answered;
  std::optional<int> answer;

  void give(int value) {
    {
      std::lock_guard hold(lock);
      answer = value;
    }
    answered.notify_all();
  }
};

struct prompt_queue {
  std::mutex lock;
  bool open = false;
  std::thread::id ui_thread;
  std::deque<std::shared_ptr<box_request>> waiting;
};

prompt_queue& queue() {
  static prompt_queue instance;
  return instance;
}

// Wakes the UI thread from its blocking wait, which waits for Qt nothing.
struct hook_signal {
  std::mutex lock;
  std::condition_variable changed;
  std::uint64_t generation = 0;
};

hook_signal& signal() {
  static hook_signal instance;
  return instance;
}

void notify_hook() {
  {
    std::lock_guard hold(signal().lock);
    ++signal().generation;
  }
  signal().changed.notify_all();
}

std::uint64_t hook_generation() {
  std::lock_guard hold(signal().lock);
  return signal().generation;
}

void wait_hook(std::uint64_t seen, std::optional<std::uint64_t> timeout_ms) {
  std::unique_lock hold(signal().lock);
  const auto changed = [&] { return signal().generation != seen; };
  if (timeout_ms)
    signal().changed.wait_for(hold, std::chrono::milliseconds(*timeout_ms), changed);
  else
    signal().changed.wait(hold, changed);
}

void wake_ui_thread() {
  if (const auto wake = waker()) wake();
  notify_hook();
}

std::shared_ptr<box_request> next_request() {
  std::lock_guard hold(queue().lock);
  if (queue().waiting.empty()) return nullptr;
  auto request = std::move(queue().waiting.front());
  queue().waiting.pop_front();
  return request;
}

// Nobody scripts the program's prompts: the person at the screen answers them.
class person final : public PromptAnswers {
 public:
  std::optional<Answer> AnswerTo(const test::Prompt&) override { return std::nullopt; }
  std::optional<FileAnswer> FileAnswerTo(const test::Prompt&) override { return std::nullopt; }
  std::optional<MenuAnswer> MenuAnswerTo(const Menu&) override { return std::nullopt; }
  void Answered(const test::Prompt&) override {}
};

}  // namespace

std::shared_ptr<PromptAnswers> person_at_the_screen() { return std::make_shared<person>(); }

void open_prompts() {
  std::lock_guard hold(queue().lock);
  queue().open = true;
  queue().ui_thread = std::this_thread::get_id();
}

void close_prompts() {
  std::deque<std::shared_ptr<box_request>> left;
  {
    std::lock_guard hold(queue().lock);
    queue().open = false;
    left.swap(queue().waiting);
  }
  for (const auto& request : left) request->give(unattended_answer(request->prompt.buttons));
}

bool on_ui_thread() {
  std::lock_guard hold(queue().lock);
  return queue().open && queue().ui_thread == std::this_thread::get_id();
}

int ask_ui_thread(test::Prompt& prompt, const script& scripted) {
  if (on_ui_thread()) return show_box(prompt, scripted, false);
  auto request = std::make_shared<box_request>();
  request->prompt = prompt;
  request->scripted = scripted;
  {
    std::lock_guard hold(queue().lock);
    if (!queue().open) {
      std::cerr << prompt.text << '\n';  // nobody is there to see the box
      return unattended_answer(prompt.buttons);
    }
    queue().waiting.push_back(request);
  }
  wake_ui_thread();
  std::unique_lock hold(request->lock);
  request->answered.wait(hold, [&] { return request->answer.has_value(); });
  return *request->answer;
}

bool serve_worker_prompts(bool restricted) {
  bool served = false;
  while (auto request = next_request()) {
    served = true;
    request->give(show_box(request->prompt, request->scripted, restricted));
  }
  return served;
}

bool worker_prompts_waiting() {
  std::lock_guard hold(queue().lock);
  return !queue().waiting.empty();
}

bool hooked_wait(win32::waitable& object, std::uint32_t timeout_ms) {
  const int waker = object.add_waker(notify_hook);
  struct remove_waker {
    win32::waitable& object;
    int id;
    ~remove_waker() { object.remove_waker(id); }
  } removal{object, waker};
  const std::uint64_t started = real_ms();
  for (;;) {
    const std::uint64_t seen = hook_generation();
    if (object.wait(0)) return true;
    if (serve_worker_prompts(true)) continue;
    const std::uint64_t waited = real_ms() - started;
    if (timeout_ms != win32::infinite && waited >= timeout_ms) return false;
    if (past_limit(started, "a blocking wait of the UI thread went on longer than its time limit")) return false;
    std::optional<std::uint64_t> remaining;
    if (timeout_ms != win32::infinite) remaining = timeout_ms - waited;
    wait_hook(seen, within_limit(started, remaining));
  }
}

}  // namespace ui::detail

namespace ui {

bool BlockingWait(win32::waitable& object, std::uint32_t timeout_ms) { return detail::hooked_wait(object, timeout_ms); }

}  // namespace ui
