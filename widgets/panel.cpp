#include "widgets/panel.h"

#include "platform/ui/sys_color.h"

namespace MyFC {

void Panel::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::size s = GetSize();
  const gdi::rect all{0, 0, s.cx, s.cy};
  gdi::FillSolidRect(dc, all, ui::GetSysColor(ui::COLOR_BTNFACE));
  gdi::Draw3dRect(dc, all, ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT), ui::GetSysColor(ui::COLOR_BTNSHADOW));
}

}  // namespace MyFC
