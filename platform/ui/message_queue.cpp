#include "platform/ui/internal/message_queue.h"

#include <deque>
#include <map>
#include <mutex>

#include "platform/ui/application.h"

namespace ui::detail {
namespace {

// Shared with other threads, under `lock`.
struct message_queue {
  std::mutex lock;
  std::deque<queued_message> queue;
  std::map<window_id, bool> enabled;  // every existing window, enabled or not
  std::function<void()> wake;
};

message_queue& messages() {
  static message_queue instance;
  return instance;
}

}  // namespace

bool post(queued_message message) {
  std::function<void()> wake;
  {
    std::lock_guard hold(messages().lock);
    if (messages().enabled.count(message.message.window) == 0) return false;
    messages().queue.push_back(std::move(message));
    wake = messages().wake;
  }
  if (wake) wake();
  return true;
}

void queue_message(queued_message message) {
  std::lock_guard hold(messages().lock);
  messages().queue.push_back(std::move(message));
}

std::optional<queued_message> take_message() {
  std::lock_guard hold(messages().lock);
  if (messages().queue.empty()) return std::nullopt;
  queued_message message = std::move(messages().queue.front());
  messages().queue.pop_front();
  return message;
}

bool no_message_waits() {
  std::lock_guard hold(messages().lock);
  return messages().queue.empty();
}

void discard_messages() {
  std::deque<queued_message> left;  // destroyed outside the lock: a task's destructor may post
  std::lock_guard hold(messages().lock);
  left.swap(messages().queue);
}

void set_waker(std::function<void()> wake) {
  std::lock_guard hold(messages().lock);
  messages().wake = std::move(wake);
}

std::function<void()> waker() {
  std::lock_guard hold(messages().lock);
  return messages().wake;
}

void add_window(window_id window) { set_window_enabled(window, true); }

void remove_window(window_id window) {
  std::lock_guard hold(messages().lock);
  messages().enabled.erase(window);
}

void set_window_enabled(window_id window, bool enabled) {
  std::lock_guard hold(messages().lock);
  messages().enabled[window] = enabled;
}

}  // namespace ui::detail

namespace ui {

bool IsWindowEnabled(window_id window) {
  using detail::messages;
  std::lock_guard hold(messages().lock);
  const auto found = messages().enabled.find(window);
  return found != messages().enabled.end() && found->second;
}

}  // namespace ui
