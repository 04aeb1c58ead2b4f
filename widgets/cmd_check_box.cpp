#include "widgets/cmd_check_box.h"

#include "platform/ui/sys_color.h"
#include "widgets/internal/commands.h"
#include "widgets/placement.h"

namespace MyFC {

CmdCheckBox::CmdCheckBox(unsigned command, std::string_view bitmap, std::string_view mask)
    : CommandButton(command, ui::CommandSource::check_box, bitmap, mask) {}

gdi::size CmdCheckBox::GetPreferredSize() const { return {glyph().GetWidth() + 4, glyph().GetHeight() + 4}; }

void CmdCheckBox::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::rect box = AlignRect({0, 0, GetSize().cx, GetSize().cy}, GetPreferredSize(), ALIGN_HCENTER | ALIGN_VCENTER);
  const bool enabled = IsEnabled();
  gdi::FrameRect(dc, box, gdi::CreateSolidBrush(ui::GetSysColor(ui::COLOR_BTNSHADOW)));
  gdi::FillSolidRect(dc, {box.left + 1, box.top + 1, box.right - 1, box.bottom - 1},
                     ui::GetSysColor(enabled && !IsHeldDown() ? ui::COLOR_WINDOW : ui::COLOR_BTNFACE));
  if (!IsChecked()) return;
  if (enabled)
    glyph().DrawAligned(dc, box, ALIGN_HCENTER | ALIGN_VCENTER);
  else
    glyph().DrawShapeAligned(dc, box, ALIGN_HCENTER | ALIGN_VCENTER, ui::GetSysColor(ui::COLOR_BTNSHADOW));
}

void CmdCheckBox::OnUpdateUI() {
  ui::CmdUI element(GetCommand());
  UpdateFromCommand(*this, element);
  SetEnabled(element.enabled());
  SetChecked(element.check() != 0 || element.radio());
}

}  // namespace MyFC
