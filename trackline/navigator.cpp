#include "trackline/internal/navigator.h"

#include "platform/ui/sys_color.h"
#include "trackline/internal/strip_marks.h"
#include "trackline/internal/trackline_control.h"
#include "widgets/colors.h"
#include "widgets/placement.h"
#include "widgets/saved_dc_objects.h"

namespace trackline {

Navigator::Navigator(TWTrackline& owner) : owner_(&owner) {
  AddChild(&start_handle_);
  AddChild(&end_handle_);
  AddChild(&bar_);
  AddChild(&thumb_);
  // The thumb reaches one pixel below the strip.
  SetAlwaysDraw(true);
  owner.AddChild(this);
  thumb_glyph_.Load("NavThumb", "NavThumbMask");
  work_start_glyph_.Load("NavWALeft", "NavWALeftMask");
  work_end_glyph_.Load("NavWARight", "NavWARightMask");
  visible_start_glyph_.Load("NavVisibleLeft", "NavVisibleLeftMask");
  visible_end_glyph_.Load("NavVisibleRight", "NavVisibleRightMask");
}

gdi::rect Navigator::GetBounds() const { return {0, 0, owner_->GetSize().cx - 12, 8}; }

void Navigator::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  MyFC::SavedDCObjects saved(dc);
  const gdi::size s = GetSize();
  gdi::FillSolidRect(dc, {kStripMargin, 0, s.cx - kStripMargin, s.cy},
                     MyFC::BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNSHADOW));
  if (owner_->IsEmpty()) return;
  const NavigatorMapping map = owner_->OverviewMapping();
  const int xs = map.N(owner_->first_visible_frame());
  const int xe = map.N(owner_->first_visible_frame() + owner_->visible_frame_count());
  gdi::FillSolidRect(dc, {xs, 0, xe, s.cy}, ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT));
  const Span area = owner_->WorkArea();
  const int xa = map.N(area.first);
  const int xb = map.N(area.last);
  gdi::FillSolidRect(dc, {xa, 4, xb, s.cy}, MyFC::BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNHIGHLIGHT));
  gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 1, gdi::RGB(0, 0, 0)));
  gdi::MoveToEx(dc, xa, 4);
  gdi::LineTo(dc, xb, 4);
  constexpr unsigned top = MyFC::ALIGN_TOP;
  work_start_glyph_.DrawAt(dc, xa, 4, MyFC::ALIGN_RIGHT | top);
  work_end_glyph_.DrawAt(dc, xb, 4, MyFC::ALIGN_LEFT | top);
  visible_start_glyph_.DrawAt(dc, xs - kNavHandleGlyph.cx, 0, MyFC::ALIGN_LEFT | top);
  visible_end_glyph_.DrawAt(dc, xe, 0, MyFC::ALIGN_LEFT | top);
  thumb_glyph_.DrawAt(dc, map.N(owner_->TimePosition()), 0, MyFC::ALIGN_HCENTER | top);
}

Navigator::Control::Control(Navigator& strip, NavigatorMark mark, std::string tip)
    : strip_(&strip), mark_(mark), tip_(std::move(tip)), drag_(*strip.owner_, mark) {}

gdi::rect Navigator::Control::GetBounds() const {
  const NavigatorMarks marks = NavigatorMarksOf(*strip_->owner_);
  switch (mark_) {
    case NavigatorMark::start_handle: return marks.start_handle;
    case NavigatorMark::end_handle: return marks.end_handle;
    case NavigatorMark::bar: return marks.bar;
    case NavigatorMark::thumb: break;
  }
  return marks.thumb;
}

// As on the thumb line, only a move that leaves the press point begins a drag.
bool Navigator::Control::OnBeginDrag(unsigned, gdi::point press, gdi::point p) {
  if (p == press) return false;
  return drag_.Begin(ToParent(press).x);
}

void Navigator::Control::OnDrag(unsigned, gdi::point p) {
  drag_.Drag(ToParent(p).x);
  // A handle's zoom shows in every strip at once.
  if (mark_ == NavigatorMark::start_handle || mark_ == NavigatorMark::end_handle) strip_->owner_->UpdateHostWindow();
}

}  // namespace trackline
