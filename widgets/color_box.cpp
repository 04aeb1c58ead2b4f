#include "widgets/color_box.h"

#include "platform/ui/color_dialog.h"
#include "platform/ui/sys_color.h"
#include "platform/ui/window.h"
#include "widgets/placement.h"

namespace MyFC {

// Black-framed colour while enabled; a shadow frame on face colour while disabled.
void ColorBox::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::rect box = AlignRect({0, 0, GetSize().cx, GetSize().cy}, GetPreferredSize(), ALIGN_HCENTER | ALIGN_VCENTER);
  const bool enabled = IsEnabled();
  gdi::FrameRect(dc, box, gdi::CreateSolidBrush(enabled ? gdi::RGB(0, 0, 0) : ui::GetSysColor(ui::COLOR_BTNSHADOW)));
  gdi::FillSolidRect(dc, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
                     enabled ? GetColor() & 0xFFFFFF : ui::GetSysColor(ui::COLOR_BTNFACE));
}

void ColorBox::OnClicked() {
  const ui::Window* host = GetHostWindow();
  const std::optional<std::uint32_t> chosen = ui::ChooseColor(
      host != nullptr ? host->id() : 0, GetColor(), ui::CC_RGBINIT | ui::CC_FULLOPEN | ui::CC_ANYCOLOR);
  if (!chosen) return;
  SetColor(*chosen);
  Invalidate();
}

}  // namespace MyFC
