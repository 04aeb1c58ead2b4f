#pragma once
// Work posted to a window from any thread and run on the UI thread.
namespace ui {

class Task {
 public:
  virtual ~Task() = default;
  virtual void Execute() = 0;
};

}  // namespace ui
