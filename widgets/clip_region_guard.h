#pragma once
// While it lives, drawing in the context is clipped to a rectangle of a control (in the
// control's coordinates); when it ends the context has no clip region.
#include "platform/gdi/device_context.h"

namespace MyFC {

class Control;

class ClipRegionGuard {
 public:
  ClipRegionGuard(const Control& control, gdi::device_context& dc, const gdi::rect& area);
  ~ClipRegionGuard();
  ClipRegionGuard(const ClipRegionGuard&) = delete;
  ClipRegionGuard& operator=(const ClipRegionGuard&) = delete;

 private:
  gdi::device_context& dc_;
  gdi::region region_;
};

}  // namespace MyFC
