#include "trackline/small_slider.h"

#include <algorithm>

#include "platform/ui/sys_color.h"
#include "trackline/pixel_math.h"
#include "widgets/placement.h"
#include "widgets/saved_dc_objects.h"

namespace trackline {

namespace {

// The track keeps this far from either end, and the thumb is this wide.
constexpr int kTrackInset = 6;
constexpr int kTrackTop = 3;

}  // namespace

SmallSlider::SmallSlider() { thumb_glyph_.Load("SliderThumb", "SliderThumbMask"); }

void SmallSlider::SetValue(double v) {
  v = std::clamp(v, 0.0, 1.0);
  if (v == value_) return;
  value_ = v;
  OnValueChanged(v);
  Invalidate();
}

void SmallSlider::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  MyFC::SavedDCObjects saved(dc);
  const gdi::size s = GetSize();
  const gdi::rect all{0, 0, s.cx, s.cy};
  gdi::FillSolidRect(dc, all, ui::GetSysColor(ui::COLOR_BTNFACE));
  gdi::Draw3dRect(dc, all, ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT), ui::GetSysColor(ui::COLOR_BTNSHADOW));
  track_start_ = kTrackInset;
  track_length_ = std::max(s.cx - 2 * kTrackInset, 0);
  const int y = s.cy / 2;
  gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 1, ui::GetSysColor(ui::COLOR_BTNSHADOW)));
  gdi::MoveToEx(dc, track_start_, y - 1);
  gdi::LineTo(dc, track_start_ + track_length_, y - 1);
  gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 1, gdi::RGB(0, 0, 0)));
  gdi::MoveToEx(dc, track_start_, y);
  gdi::LineTo(dc, track_start_ + track_length_, y);
  thumb_glyph_.DrawAt(dc, track_start_ + TruncToInt(track_length_ * value_), kTrackTop - 1,
                      MyFC::ALIGN_HCENTER | MyFC::ALIGN_TOP);
}

void SmallSlider::OnLeftDown(unsigned flags, gdi::point p) {
  if (track_length_ > 0) SetValue(static_cast<double>(p.x - track_start_) / track_length_);
  Widget::OnLeftDown(flags, p);
}

bool SmallSlider::OnBeginDrag(unsigned, gdi::point press, gdi::point) {
  if (track_length_ <= 0) return false;
  press_x_ = press.x;
  thumb_x_ = TruncToInt(track_length_ * value_);
  return true;
}

void SmallSlider::OnDrag(unsigned, gdi::point p) {
  SetValue(static_cast<double>(thumb_x_ + p.x - press_x_) / track_length_);
  Invalidate();
  UpdateHostWindow();
}

}  // namespace trackline
