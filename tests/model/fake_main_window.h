#pragma once
// The main window of a test: the queue that PostToMainWindow fills, drained by hand, and a count
// of posts that a waiting test thread can block on.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>

#include "core/main_window.h"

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
  // Blocks until more than `seen` messages were ever posted.
  void wait_for_post_after(std::uint64_t seen);

 private:
  void posted();

  mutable std::mutex lock_;
  std::condition_variable post_arrived_;
  std::uint64_t posts_ = 0;
  MainWindowQueue queue_;
};

}  // namespace test
