#pragma once
// The main window of a test: the queue that PostToMainWindow fills, drained by hand, with a
// count of posts and an event that each post signals.
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "core/main_window.h"
#include "platform/win32/event.h"

namespace test {

class fake_main_window {
 public:
  // Installs itself as the main window; the destructor removes it.
  fake_main_window();
  ~fake_main_window();
  fake_main_window(const fake_main_window&) = delete;
  fake_main_window& operator=(const fake_main_window&) = delete;

  MainWindowQueue& queue() { return queue_; }
  // Executes what is queued now, as the user-interface thread would; gives the number run.
  std::size_t drain() { return queue_.ExecutePending(); }
  // How many messages were ever posted.
  std::uint64_t posts() const;
  // Signalled by every post (auto-reset), for a wait on it and other events together.
  win32::event& post_signal() { return post_signal_; }

 private:
  void posted();

  mutable std::mutex lock_;
  std::uint64_t posts_ = 0;
  win32::event post_signal_{false, false};
  MainWindowQueue queue_;
};

}  // namespace test
