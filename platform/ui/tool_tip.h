#pragma once
// Tool-tips: the window that owns one relays its mouse messages; after the pointer rests for
// half a second on the ui clock the owner is asked for the text at that point and the area it
// belongs to, and the tip shows until the pointer leaves that area, a button is pressed or the
// pointer leaves the window.
#include <memory>
#include <string>

#include "platform/gdi/types.h"
#include "platform/ui/export.h"
#include "platform/ui/message.h"
#include "platform/ui/timer.h"

namespace ui {

class Window;

class TWUI_API ToolTipOwner {
 public:
  virtual ~ToolTipOwner() = default;
  // The text at a client point and the client area it holds for; false (or an empty text) for
  // none.
  virtual bool OnToolTipText(gdi::point point, std::string& text, gdi::rect& area) = 0;
};

class TWUI_API ToolTip {
 public:
  ToolTip(Window& owner, ToolTipOwner& source);
  ~ToolTip();
  ToolTip(const ToolTip&) = delete;
  ToolTip& operator=(const ToolTip&) = delete;

  // A mouse message the owner received (a client point in lParam, as the message has it).
  void RelayEvent(unsigned message, LPARAM lParam);
  void Hide();
  [[nodiscard]] bool shown() const;
  [[nodiscard]] const std::string& text() const { return text_; }
  // The window that shows the tip while it is shown, else 0.
  [[nodiscard]] window_id tip_window() const;

 private:
  class tip_window_impl;
  void Show();
  Window& owner_;
  ToolTipOwner& source_;
  Timer rest_;
  gdi::point point_;
  std::string text_;
  gdi::rect area_;
  std::unique_ptr<tip_window_impl> tip_;
};

}  // namespace ui
