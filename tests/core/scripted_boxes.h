#pragma once
// A message-box sink for tests: records every box and answers from a script.
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "core/message_box.h"

namespace test {

class scripted_boxes final : public MessageBoxSink {
 public:
  scripted_boxes() { previous_ = SetMessageBoxSink(this); }
  ~scripted_boxes() { SetMessageBoxSink(previous_); }

  BoxAnswer Show(const std::string& text, BoxIcon icon, BoxButtons) override {
    std::lock_guard guard(lock_);
    shown_.push_back({text, icon});
    if (answers_.empty()) return BoxAnswer::ok;
    const BoxAnswer answer = answers_.front();
    answers_.pop_front();
    return answer;
  }

  void answer(BoxAnswer next) {
    std::lock_guard guard(lock_);
    answers_.push_back(next);
  }

  struct box {
    std::string text;
    BoxIcon icon;
  };
  std::vector<box> shown() {
    std::lock_guard guard(lock_);
    return shown_;
  }

 private:
  MessageBoxSink* previous_;
  std::mutex lock_;
  std::deque<BoxAnswer> answers_;
  std::vector<box> shown_;
};

}  // namespace test
