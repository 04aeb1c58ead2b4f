#include "trackline/internal/thumb_line.h"

#include <algorithm>

#include "platform/ui/sys_color.h"
#include "trackline/internal/strip_marks.h"
#include "trackline/internal/thumb_press.h"
#include "trackline/internal/trackline_control.h"
#include "widgets/clip_region_guard.h"
#include "widgets/colors.h"
#include "widgets/placement.h"
#include "widgets/saved_dc_objects.h"

namespace trackline {

namespace {

// A line from x1 to x2 (excluded) cut to the strip's width first: deep into a long composition
// its ends lie millions of pixels away, and a line is drawn pixel by pixel.
void HorizontalLine(gdi::device_context& dc, int x1, int x2, int y, int width, gdi::colorref color) {
  x1 = std::clamp(x1, -1, width + 1);
  x2 = std::clamp(x2, -1, width + 1);
  gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 1, color));
  gdi::MoveToEx(dc, x1, y);
  gdi::LineTo(dc, x2, y);
}

}  // namespace

ThumbLine::ThumbLine(TWTrackline& owner) : owner_(&owner) {
  AddChild(&start_bracket_);
  AddChild(&end_bracket_);
  AddChild(&grip_);
  AddChild(&thumb_);
  // The thumb reaches one pixel above the strip.
  SetAlwaysDraw(true);
  owner.AddChild(this);
  thumb_glyph_.Load("Thumb", "ThumbMask");
  start_glyph_.Load("WALeft", "WALeftMask");
  end_glyph_.Load("WARight", "WARightMask");
  grip_glyph_.Load("WAThumb");
}

gdi::rect ThumbLine::GetBounds() const { return {0, 8, owner_->GetSize().cx - 12, 21}; }

void ThumbLine::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  MyFC::SavedDCObjects saved(dc);
  const StripMapping map = owner_->TimeMapping();
  const int n = owner_->FrameRange().last;
  const gdi::size s = GetSize();
  const bool empty = owner_->IsEmpty();
  PaintGroove(dc, empty ? kStripMargin : map.X(0), empty ? s.cx - kStripMargin : map.X(n));
  if (empty) return;
  gdi::FillSolidRect(dc, gdi::intersect({map.X(0), 4, map.X(n), s.cy}, {0, 0, s.cx, s.cy}),
                     ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT));
  {
    MyFC::ClipRegionGuard clip(*this, dc, {0, 3, s.cx, s.cy});
    PaintWorkArea(dc);
  }
  thumb_glyph_.DrawAt(dc, map.X(owner_->TimePosition()), -1, MyFC::ALIGN_HCENTER | MyFC::ALIGN_TOP);
}

void ThumbLine::PaintGroove(gdi::device_context& dc, int xa, int xb) {
  const int w = GetSize().cx;
  HorizontalLine(dc, xa, xb, 0, w, gdi::RGB(0, 0, 0));
  HorizontalLine(dc, xa, xb, 1, w, ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT));
  HorizontalLine(dc, xa, xb, 2, w, MyFC::BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNSHADOW));
  HorizontalLine(dc, xa, xb, 3, w, gdi::RGB(0, 0, 0));
}

void ThumbLine::PaintWorkArea(gdi::device_context& dc) {
  const StripMapping map = owner_->TimeMapping();
  const Span area = owner_->WorkArea();
  const int xa = map.X(area.first);
  const int xb = map.X(area.last);
  gdi::FillSolidRect(dc, {xa, 4, xb, GetSize().cy}, MyFC::BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNHIGHLIGHT));
  HorizontalLine(dc, xa, xb, 3, GetSize().cx, gdi::RGB(0, 0, 0));
  if (area != owner_->FrameRange() && xb - xa > kGripRoom)
    grip_glyph_.DrawAt(dc, (xa + xb) / 2, 4, MyFC::ALIGN_HCENTER | MyFC::ALIGN_TOP);
  start_glyph_.DrawAt(dc, xa, 3, MyFC::ALIGN_RIGHT | MyFC::ALIGN_TOP);
  end_glyph_.DrawAt(dc, xb, 3, MyFC::ALIGN_LEFT | MyFC::ALIGN_TOP);
}

// Reached only where no mark lies.
void ThumbLine::OnLeftDown(unsigned flags, gdi::point p) {
  if (!owner_->IsEmpty()) owner_->SetTimePosition(owner_->TimeMapping().FrameAt(p.x));
  MyFC::Container::OnLeftDown(flags, p);
  HandPressToThumb(thumb_, flags, p);
}

void ThumbLine::OnLeftUp(unsigned flags, gdi::point p) {
  if (!owner_->IsEmpty()) owner_->SetCurrentFrame(owner_->ShownFrame());
  MyFC::Container::OnLeftUp(flags, p);
}

ThumbLine::Control::Control(ThumbLine& strip, Mark mark, std::string tip)
    : strip_(&strip), mark_(mark), tip_(std::move(tip)), drag_(*strip.owner_, mark) {}

gdi::rect ThumbLine::Control::GetBounds() const {
  const ThumbLineMarks marks = ThumbLineMarksOf(*strip_->owner_);
  switch (mark_) {
    case Mark::start_bracket: return marks.start_bracket;
    case Mark::end_bracket: return marks.end_bracket;
    case Mark::grip: return marks.grip;
    case Mark::thumb: break;
  }
  return marks.thumb;
}

// A move that has not left the press point starts no work-area drag, so a press and release on
// a mark commits nothing. The thumb starts at once: a press on the strip is handed on to it.
bool ThumbLine::Control::OnBeginDrag(unsigned, gdi::point press, gdi::point p) {
  if (p == press && mark_ != Mark::thumb) return false;
  return drag_.Begin(ToParent(press).x);
}

void ThumbLine::Control::OnDrag(unsigned, gdi::point p) {
  drag_.Drag(ToParent(p).x);
  // The brackets show the moved work area in the strip and the navigator at once.
  if (mark_ == Mark::start_bracket || mark_ == Mark::end_bracket) strip_->owner_->UpdateHostWindow();
}

void ThumbLine::Control::OnDrop(unsigned, gdi::point) { drag_.Drop(); }

}  // namespace trackline
