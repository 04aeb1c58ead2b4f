#pragma once
// What the splitters and grips share: a control of the frame's tree that resizes one bar or
// both by dragging. Sizes follow the pointer in screen coordinates, so the drag goes on while
// the control moves with the bar's edge; every change goes through MainFrame::SetBarSizes.
#include "platform/ui/cursor.h"
#include "widgets/control.h"

class MainFrame;

class BarHandle : public MyFC::Control {
 public:
  enum Bars { right = 1, bottom = 2, both = right | bottom };

  bool OnSetCursor(gdi::point p) override;
  bool OnBeginDrag(unsigned flags, gdi::point press, gdi::point p) override;
  void OnDrag(unsigned flags, gdi::point p) override;

 protected:
  // A press that moves `click_slack` pixels or less (|dx| + |dy|) does not start a drag.
  BarHandle(MainFrame& frame, Bars bars, ui::Cursor cursor, int click_slack);
  [[nodiscard]] MainFrame& frame() const { return frame_; }

 private:
  MainFrame& frame_;
  Bars bars_;
  ui::Cursor cursor_;
  int click_slack_;
  int right_start_ = 0, bottom_start_ = 0;  // 0 for a bar hidden when the drag began
  gdi::point press_;
};
