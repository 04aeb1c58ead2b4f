#pragma once
// Tells the main window whether the composing thread composes a frame that was not in the cache:
// its bars and panels then show the arrow with hourglass.
#include "core/main_window.h"

class ChangeCursorMessage final : public TWMessage {
 public:
  explicit ChangeCursorMessage(bool busy) : busy_(busy) {}
  void Execute() override;

 private:
  bool busy_;
};
