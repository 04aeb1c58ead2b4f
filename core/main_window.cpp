#include "core/main_window.h"

namespace {

std::mutex main_window_lock;
MainWindowQueue* main_window = nullptr;

}  // namespace

MainWindowQueue::MainWindowQueue(std::function<void()> wake) : wake_(std::move(wake)) {}

void MainWindowQueue::Post(std::unique_ptr<TWMessage> message) {
  {
    std::lock_guard guard(lock_);
    messages_.push_back(std::move(message));
  }
  if (wake_) wake_();
}

std::size_t MainWindowQueue::ExecutePending() {
  std::size_t remaining = Pending();
  std::size_t executed = 0;
  for (; remaining > 0; --remaining) {
    std::unique_ptr<TWMessage> message;
    {
      std::lock_guard guard(lock_);
      // A message that pumps the loop (a box it shows) may have drained the rest already.
      if (messages_.empty()) break;
      message = std::move(messages_.front());
      messages_.pop_front();
    }
    ++executed;
    message->Execute();
  }
  return executed;
}

std::size_t MainWindowQueue::Pending() const {
  std::lock_guard guard(lock_);
  return messages_.size();
}

void SetMainWindow(MainWindowQueue* window) {
  std::lock_guard guard(main_window_lock);
  main_window = window;
}

bool PostToMainWindow(TWMessage* message) {
  std::unique_ptr<TWMessage> owned(message);
  std::lock_guard guard(main_window_lock);
  if (main_window == nullptr) return false;
  main_window->Post(std::move(owned));
  return true;
}
