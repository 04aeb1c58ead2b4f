#include "widgets/small_slider.h"

#include <algorithm>

#include "platform/ui/sys_color.h"
#include "widgets/internal/button_face.h"
#include "widgets/pixel_math.h"
#include "widgets/placement.h"

SmallSlider::SmallSlider() { thumb_.Load("SliderThumb", "SliderThumbMask"); }

void SmallSlider::SetClamped(double value) { SetValue(std::clamp(value, 0.0, 1.0)); }

int SmallSlider::ThumbOffset() const { return MyFC::TruncToInt(TrackLength() * std::clamp(GetValue(), 0.0, 1.0)); }

void SmallSlider::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::size s = GetSize();
  MyFC::DrawButtonFace(dc, {0, 0, s.cx, s.cy}, false);
  const int length = TrackLength();
  if (length <= 0) return;
  const int y = s.cy / 2;
  gdi::FillSolidRect(dc, {TrackStart(), y - 1, TrackStart() + length, y}, ui::GetSysColor(ui::COLOR_BTNSHADOW));
  gdi::FillSolidRect(dc, {TrackStart(), y, TrackStart() + length, y + 1}, gdi::RGB(0, 0, 0));
  const int x = TrackStart() + ThumbOffset();
  const gdi::rect lane{x - thumb_size, vertical_inset, x + thumb_size, s.cy - vertical_inset};
  if (thumb_.IsLoaded())
    thumb_.DrawAligned(dc, lane, MyFC::ALIGN_HCENTER | MyFC::ALIGN_VCENTER);
  else
    MyFC::DrawButtonFace(dc, {x - thumb_size / 2, lane.top, x + thumb_size / 2, lane.bottom}, false);
}

void SmallSlider::OnLeftDown(unsigned flags, gdi::point p) {
  if (TrackLength() > 0) SetClamped(static_cast<double>(p.x - TrackStart()) / TrackLength());
  Widget::OnLeftDown(flags, p);
  Invalidate();
}

bool SmallSlider::OnBeginDrag(unsigned, gdi::point press, gdi::point) {
  if (TrackLength() <= 0) return false;
  press_x_ = press.x;
  thumb_at_press_ = ThumbOffset();
  return true;
}

void SmallSlider::OnDrag(unsigned, gdi::point p) {
  SetClamped(static_cast<double>(thumb_at_press_ + p.x - press_x_) / TrackLength());
  Invalidate();
  UpdateHostWindow();
}
