#pragma once
// The 5-pixel strips between the view and the right and bottom bars. They keep no geometry of
// their own: their rectangles follow the frame's bar state.
#include "app/bar_handle.h"

class RightSplitter final : public BarHandle {
 public:
  explicit RightSplitter(MainFrame& frame) : BarHandle(frame, right, ui::Cursor::size_we, -1) {}
  [[nodiscard]] gdi::rect GetBounds() const override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
};

class BottomSplitter final : public BarHandle {
 public:
  explicit BottomSplitter(MainFrame& frame) : BarHandle(frame, bottom, ui::Cursor::size_ns, -1) {}
  [[nodiscard]] gdi::rect GetBounds() const override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
};
