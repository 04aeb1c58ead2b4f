#include "widgets/tool_button.h"

#include "platform/ui/sys_color.h"
#include "widgets/internal/button_face.h"
#include "widgets/colors.h"
#include "widgets/internal/commands.h"
#include "widgets/placement.h"

namespace MyFC {

ToolButton::ToolButton(unsigned command, std::string_view bitmap)
    : CommandButton(command, ui::CommandSource::tool_button, bitmap, std::string(bitmap) + "_MASK") {}

std::string ToolButton::GetToolTipText() const { return tip_.empty() ? Widget::GetToolTipText() : tip_; }

// Pressed by the mouse or checked: sunken, the glyph one pixel down and right; checked alone
// also lightens the face. Disabled: the glyph's shape in the shadow colour.
void ToolButton::OnPaint(gdi::device_context& dc, const gdi::rect&) {
  const gdi::size s = GetSize();
  const gdi::rect all{0, 0, s.cx, s.cy};
  const bool sunken = IsHeldDown() || IsChecked();
  DrawButtonFace(dc, all, sunken);
  if (IsChecked() && !IsHeldDown())
    gdi::FillSolidRect(dc, {1, 1, s.cx - 1, s.cy - 1}, BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNHIGHLIGHT));
  const gdi::rect glyph_area = sunken ? all.offset(1, 1) : all;
  if (IsEnabled())
    glyph().DrawAligned(dc, glyph_area, ALIGN_HCENTER | ALIGN_VCENTER);
  else
    glyph().DrawShapeAligned(dc, glyph_area, ALIGN_HCENTER | ALIGN_VCENTER, ui::GetSysColor(ui::COLOR_BTNSHADOW));
}

void ToolButton::OnUpdateUI() {
  ToolButtonCmdUI element(*this);
  UpdateFromCommand(*this, element);
}

void ToolButtonCmdUI::Enable(bool on) {
  CmdUI::Enable(on);
  button_.SetEnabled(on);
}

void ToolButtonCmdUI::SetCheck(int check) {
  CmdUI::SetCheck(check);
  button_.SetChecked(check != 0);
}

void ToolButtonCmdUI::SetRadio(bool on) {
  CmdUI::SetRadio(on);
  button_.SetChecked(on);
}

void ToolButtonCmdUI::SetText(const std::string& text) {
  CmdUI::SetText(text);
  button_.SetTip(text);
}

}  // namespace MyFC
