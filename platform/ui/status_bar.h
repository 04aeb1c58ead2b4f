#pragma once
// The frame's status bar: a child window with one stretching pane for prompts, drawn with the
// system colours and the font it is given, with a size grip while its frame is not maximized.
#include <string>

#include "platform/gdi/objects.h"
#include "platform/ui/export.h"
#include "platform/ui/window.h"

namespace ui {

class FrameWindow;

inline constexpr unsigned AFX_IDW_STATUS_BAR = 0xE801;

class TWUI_API StatusBar : public ChildWindow {
 public:
  // A child along the bottom of the frame, which then lays it out and sends it its prompts.
  bool Create(FrameWindow& frame);
  void SetPaneText(int pane, const std::string& text);
  [[nodiscard]] std::string GetPaneText(int pane) const;
  void SetFont(const gdi::font& font);
  // The height the frame's default layout gives the bar.
  [[nodiscard]] int height() const;

  static constexpr int grip_size = 12;

 protected:
  void OnPaint() override;
  void OnDestroy() override;

 private:
  FrameWindow* frame_ = nullptr;
  std::string text_;
  gdi::font font_;
};

}  // namespace ui
