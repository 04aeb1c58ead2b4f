#pragma once
// Shows the wait cursor while the composing thread composes a frame that was not in the cache.
#include "core/main_window.h"

class ChangeCursorMessage final : public TWMessage {
 public:
  explicit ChangeCursorMessage(bool busy) : busy_(busy) {}
  void Execute() override;

 private:
  bool busy_;
};
