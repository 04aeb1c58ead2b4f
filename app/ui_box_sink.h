#pragma once
// Core's warning and question boxes shown as the window layer's message boxes.
#include "core/message_box.h"

class UiBoxSink final : public MessageBoxSink {
 public:
  BoxAnswer Show(const std::string& text, BoxIcon icon, BoxButtons buttons) override;
};
