#include "trackline/time_graph.h"

#include "platform/ui/sys_color.h"
#include "trackline/trackline_control.h"

namespace trackline {

TimeGraph::TimeGraph(TWTrackline& owner) : owner_(&owner) { owner.AddChild(this); }

gdi::rect TimeGraph::GetBounds() const {
  const gdi::size s = owner_->GetSize();
  return {0, 37, s.cx - 12, s.cy - 12};
}

void TimeGraph::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::size s = GetSize();
  gdi::FillSolidRect(dc, {0, 0, s.cx, s.cy}, ui::GetSysColor(ui::COLOR_BTNFACE));
}

OverlayControl::OverlayControl(TWTrackline& owner, TimeGraph& graph) : owner_(&owner) { graph.AddChild(this); }

gdi::rect OverlayControl::GetBounds() const { return {0, 0, owner_->GetSize().cx - 12, 14}; }

}  // namespace trackline
