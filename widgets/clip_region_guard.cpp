#include "widgets/clip_region_guard.h"

#include "widgets/control.h"

namespace MyFC {

// The control's origin is in host-window coordinates, which are the device coordinates of the
// tree's painting context.
ClipRegionGuard::ClipRegionGuard(const Control& control, gdi::device_context& dc, const gdi::rect& area) : dc_(dc) {
  const gdi::point origin = control.GetOrigin();
  region_ = gdi::region(area.offset(origin.x, origin.y));
  gdi::SelectClipRgn(dc_, &region_);
}

ClipRegionGuard::~ClipRegionGuard() { gdi::SelectClipRgn(dc_, nullptr); }

}  // namespace MyFC
