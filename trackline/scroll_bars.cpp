#include "trackline/internal/scroll_bars.h"

#include "trackline/internal/trackline_control.h"

namespace trackline {

ScrollBar::ScrollBar(TWTrackline& owner, unsigned style) : MyFC::Window<ui::ScrollBarControl>(style), owner_(&owner) {
  owner.AddChild(this);
}

gdi::rect HorzScrollBar::GetBounds() const {
  const gdi::size s = owner_->GetSize();
  return {110, s.cy - 12, s.cx - 12, s.cy};
}

void HorzScrollBar::OnScroll(const MyFC::ScrollEvent& event) { owner_->OnHorzScroll(event.code, event.position); }

gdi::rect VertScrollBar::GetBounds() const {
  const gdi::size s = owner_->GetSize();
  return {s.cx - 12, 55, s.cx, s.cy - 12};
}

void VertScrollBar::OnScroll(const MyFC::ScrollEvent& event) { owner_->OnVertScroll(event.code, event.position); }

}  // namespace trackline
