#include "platform/ui/status_bar.h"

#include "platform/gdi/text.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/sys_color.h"

namespace ui {

bool StatusBar::Create(FrameWindow& frame) {
  frame_ = &frame;
  const gdi::rect client = frame.GetClientRect();
  if (!ChildWindow::Create(&frame, {0, client.bottom - height(), client.right, client.bottom})) return false;
  frame.AttachStatusBar(this);
  frame.RecalcLayout();
  return true;
}

void StatusBar::OnDestroy() {
  if (frame_ != nullptr) frame_->AttachStatusBar(nullptr);
}

void StatusBar::SetPaneText(int pane, const std::string& text) {
  if (pane != 0 || text == text_) return;
  text_ = text;
  Invalidate();
}

std::string StatusBar::GetPaneText(int pane) const { return pane == 0 ? text_ : std::string(); }

void StatusBar::SetFont(const gdi::font& font) {
  font_ = font;
  Invalidate();
}

int StatusBar::height() const {
  gdi::surface scratch(1, 1);
  gdi::device_context dc(scratch);
  gdi::SelectObject(dc, font_);
  gdi::text_metrics metrics;
  gdi::GetTextMetrics(dc, &metrics);
  return std::max(16, metrics.tmHeight + 6);
}

// The bar is button face with the pane sunken into it: a shadow line at its top and left, a
// highlight line at its bottom and right, the text two pixels in.
void StatusBar::OnPaint() {
  PaintDC dc(*this);
  const gdi::rect client = GetClientRect();
  gdi::FillSolidRect(dc, client, GetSysColor(COLOR_BTNFACE));
  const bool grip = frame_ != nullptr && !frame_->IsMaximized();
  const gdi::rect pane{0, 2, client.right - (grip ? grip_size : 0), client.bottom};
  gdi::Draw3dRect(dc, pane, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
  gdi::SelectObject(dc, font_);
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  gdi::DrawText(dc, text_, {pane.left + 2, pane.top + 1, pane.right - 2, pane.bottom - 1},
                gdi::DT_LEFT | gdi::DT_VCENTER | gdi::DT_SINGLELINE | gdi::DT_END_ELLIPSIS);
  if (grip) DrawSizeGrip(dc, {client.right - grip_size, client.bottom - grip_size, client.right, client.bottom});
}

}  // namespace ui
