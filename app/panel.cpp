#include "app/panel.h"

#include "app/panel_bar.h"
#include "platform/gdi/text.h"
#include "platform/ui/sys_color.h"
#include "widgets/colors.h"

gdi::font TinyFont(int height) {
  gdi::logfont description;
  description.lfHeight = height;
  description.lfWeight = gdi::FW_NORMAL;
  description.lfFaceName = "TinyFont";
  return gdi::CreateFontIndirect(description);
}

void Panel::SetTitle(const std::string& text) {
  if (text == title_) return;
  title_ = text;
  Invalidate();
}

void Panel::SetDockSide(int side) {
  if (side == dock_side_) return;
  dock_side_ = side;
  if (bar_ != nullptr) bar_->Layout();
}

gdi::size Panel::GetPanelSize() const {
  const gdi::size content = GetDefaultSize();
  return {content.cx, content.cy + caption_height};
}

void Panel::PaintCaption(gdi::device_context& dc, const gdi::rect& clip) {
  // The clip is the whole area being painted, which reaches past the panel's edges.
  gdi::FillSolidRect(dc, gdi::intersect(clip, {0, 0, GetSize().cx, GetSize().cy}), ui::GetSysColor(ui::COLOR_BTNFACE));
  const gdi::colorref shadow = ui::GetSysColor(ui::COLOR_BTNSHADOW);
  gdi::rect strip{0, 0, GetSize().cx, caption_height};
  gdi::FillSolidRect(dc, strip, MyFC::BlendColors(shadow, MyFC::BlendColors(shadow, gdi::RGB(0, 0, 0))));
  strip.left += 2;
  strip.right -= 2;
  gdi::SetTextColor(dc, gdi::RGB(255, 255, 255));
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::DrawText(dc, title_, strip, gdi::DT_SINGLELINE | gdi::DT_VCENTER | gdi::DT_END_ELLIPSIS);
}
