#include "trackline/internal/time_ruler.h"

#include "platform/gdi/text.h"
#include "platform/ui/sys_color.h"
#include "trackline/internal/ruler_labels.h"
#include "trackline/internal/strip_marks.h"
#include "trackline/internal/thumb_press.h"
#include "trackline/internal/trackline_control.h"
#include "widgets/clip_region_guard.h"
#include "widgets/saved_dc_objects.h"

namespace trackline {

TimeRuler::TimeRuler(TWTrackline& owner)
    : owner_(&owner), font_(gdi::CreateFontIndirect({.lfHeight = -10, .lfFaceName = "TinyFont"})) {
  AddChild(&thumb_);
  owner.AddChild(this);
}

gdi::rect TimeRuler::GetBounds() const { return {0, 21, owner_->GetSize().cx - 12, 37}; }

std::string TimeRuler::FormatLabel(int f) const {
  return trackline::FormatLabel(f, owner_->IsEmpty() ? 0 : owner_->Composition()->StartFrame());
}

void TimeRuler::UpdateStep() {
  label_step_ = 1;
  if (owner_->IsEmpty()) return;
  // The labels are measured in the ruler's font, as they are drawn.
  gdi::surface scratch(1, 1);
  gdi::device_context dc(scratch);
  gdi::SelectObject(dc, font_);
  label_step_ = LabelStep(owner_->first_visible_frame(), owner_->scale(),
                          [this](int f) { return FormatLabel(f); },
                          [&dc](const std::string& text) { return gdi::GetTextExtentPoint32(dc, text).cx; });
  Invalidate();
}

void TimeRuler::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  MyFC::SavedDCObjects saved(dc);
  const gdi::size s = GetSize();
  gdi::FillSolidRect(dc, {0, 0, s.cx, s.cy}, ui::GetSysColor(ui::COLOR_BTNFACE));
  gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 1, ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT)));
  gdi::MoveToEx(dc, 0, 0);
  gdi::LineTo(dc, s.cx, 0);
  if (owner_->IsEmpty()) return;
  MyFC::ClipRegionGuard clip(*this, dc, {0, 1, s.cx, s.cy});
  const StripMapping map = owner_->TimeMapping();
  const int shown = owner_->ShownFrame();
  gdi::FillSolidRect(dc, {map.X(shown), 0, map.X(shown + 1), s.cy}, gdi::RGB(242, 242, 255));
  PaintLabels(dc);
}

// Only the labels of the visible frames are drawn, however long the composition.
void TimeRuler::PaintLabels(gdi::device_context& dc) {
  gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 1, gdi::RGB(0, 0, 0)));
  gdi::SetTextColor(dc, gdi::RGB(0, 0, 0));
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SelectObject(dc, font_);
  if (label_step_ <= 0) return;
  const StripMapping map = owner_->TimeMapping();
  const LabelRange range = VisibleLabels(map, GetSize().cx, owner_->FrameRange().last, label_step_);
  for (int f = range.first; f <= range.last; f += label_step_) {
    const int x = map.X(f);
    gdi::MoveToEx(dc, x, 1);
    gdi::LineTo(dc, x, 4);
    const std::string text = FormatLabel(f);
    gdi::TextOut(dc, x - gdi::GetTextExtentPoint32(dc, text).cx / 2, 4, text);
  }
}

void TimeRuler::OnLeftDown(unsigned flags, gdi::point p) {
  if (!owner_->IsEmpty()) owner_->SetTimePosition(owner_->TimeMapping().FrameAt(p.x));
  MyFC::Container::OnLeftDown(flags, p);
  HandPressToThumb(thumb_, flags, p);
}

void TimeRuler::OnLeftUp(unsigned flags, gdi::point p) {
  if (!owner_->IsEmpty()) owner_->SetCurrentFrame(owner_->TimePosition());
  MyFC::Container::OnLeftUp(flags, p);
}

TimeRuler::Thumb::Thumb(TimeRuler& ruler) : ruler_(&ruler), drag_(*ruler.owner_, Mark::thumb) {}

gdi::rect TimeRuler::Thumb::GetBounds() const { return RulerThumbOf(*ruler_->owner_); }

bool TimeRuler::Thumb::OnBeginDrag(unsigned, gdi::point press, gdi::point) { return drag_.Begin(ToParent(press).x); }

void TimeRuler::Thumb::OnDrag(unsigned, gdi::point p) { drag_.Drag(ToParent(p).x); }

}  // namespace trackline
