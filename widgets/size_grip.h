#pragma once
// The size grip of a corner: the system's grip glyph while shown, plain face colour otherwise.
#include "widgets/widget.h"

class SizeGrip : public MyFC::Widget {
 public:
  // Repaints even when the flag stays.
  void SetShown(bool shown);
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;

 private:
  bool shown_ = true;
};
