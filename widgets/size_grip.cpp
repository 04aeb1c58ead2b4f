#include "widgets/size_grip.h"

#include "platform/ui/sys_color.h"

void SizeGrip::SetShown(bool shown) {
  shown_ = shown;
  Invalidate();
}

void SizeGrip::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::rect all{0, 0, GetSize().cx, GetSize().cy};
  if (shown_)
    ui::DrawSizeGrip(dc, all);
  else
    gdi::FillRect(dc, all, gdi::CreateSolidBrush(ui::GetSysColor(ui::COLOR_BTNFACE)));
}
