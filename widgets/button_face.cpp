#include "widgets/internal/button_face.h"

#include "platform/ui/sys_color.h"

namespace MyFC {

void DrawButtonFace(gdi::device_context& dc, const gdi::rect& area, bool sunken) {
  const gdi::colorref light = ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT);
  const gdi::colorref dark = ui::GetSysColor(ui::COLOR_BTNSHADOW);
  gdi::FillSolidRect(dc, area, ui::GetSysColor(ui::COLOR_BTNFACE));
  gdi::Draw3dRect(dc, area, sunken ? dark : light, sunken ? light : dark);
}

}  // namespace MyFC
