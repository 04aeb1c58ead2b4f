#pragma once
// Remembers the pen, brush and font selected in a context and selects them back when it ends.
#include "platform/gdi/device_context.h"

namespace MyFC {

class SavedDCObjects {
 public:
  explicit SavedDCObjects(gdi::device_context& dc)
      : dc_(dc), pen_(dc.state().current_pen), brush_(dc.state().current_brush), font_(dc.state().current_font) {}
  ~SavedDCObjects() {
    gdi::SelectObject(dc_, pen_);
    gdi::SelectObject(dc_, brush_);
    gdi::SelectObject(dc_, font_);
  }
  SavedDCObjects(const SavedDCObjects&) = delete;
  SavedDCObjects& operator=(const SavedDCObjects&) = delete;

 private:
  gdi::device_context& dc_;
  gdi::pen pen_;
  gdi::brush brush_;
  gdi::font font_;
};

}  // namespace MyFC
