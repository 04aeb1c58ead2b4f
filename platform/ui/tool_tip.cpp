#include "platform/ui/tool_tip.h"

#include "platform/gdi/text.h"
#include "platform/ui/input.h"
#include "platform/ui/sys_color.h"
#include "platform/ui/window.h"
#include "platform/ui/internal/window_impl.h"
#include "platform/ui/internal/window_widget.h"

namespace ui {

// The tip itself: a borderless top-level window on the tool-tip colours.
class ToolTip::tip_window_impl final : public Window {
 public:
  std::string text;

 protected:
  void OnPaint() override {
    PaintDC dc(*this);
    const gdi::rect client = GetClientRect();
    gdi::FillSolidRect(dc, client, GetSysColor(COLOR_INFOBK));
    gdi::FrameRect(dc, client, gdi::CreateSolidBrush(GetSysColor(COLOR_INFOTEXT)));
    gdi::SetBkMode(dc, gdi::TRANSPARENT);
    gdi::SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
    gdi::DrawText(dc, text, {3, 1, client.right - 3, client.bottom - 1}, gdi::DT_LEFT | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
  }
};

ToolTip::ToolTip(Window& owner, ToolTipOwner& source)
    : owner_(owner), source_(source), rest_([this] { Show(); }) {}

ToolTip::~ToolTip() = default;

void ToolTip::RelayEvent(unsigned message, LPARAM lParam) {
  switch (message) {
    case WM_MOUSEMOVE: {
      point_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (shown() && area_.contains(point_)) return;
      Hide();
      rest_.Start(tool_tip_delay_ms);
      return;
    }
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK: case WM_RBUTTONDBLCLK: case WM_MBUTTONDBLCLK:
    case WM_MOUSELEAVE:
      Hide();
      return;
    default:
      return;
  }
}

void ToolTip::Show() {
  rest_.Stop();
  std::string text;
  gdi::rect area;
  if (!owner_.exists() || !source_.OnToolTipText(point_, text, area) || text.empty()) return;
  text_ = text;
  area_ = area;
  tip_ = std::make_unique<tip_window_impl>();
  tip_->text = text;
  gdi::surface scratch(1, 1);
  gdi::device_context dc(scratch);
  const gdi::size extent = gdi::GetTextExtentPoint32(dc, text);
  const gdi::point at = ClientToScreen(owner_.id(), {point_.x, point_.y + 20});
  if (!tip_->Create(nullptr, {at.x, at.y, at.x + extent.cx + 8, at.y + extent.cy + 4})) return;
  detail::window_widget* widget = detail::window_impl::of(*tip_).widget;
  widget->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput);
  widget->setAttribute(Qt::WA_ShowWithoutActivating);
  widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  widget->show();
}

void ToolTip::Hide() {
  rest_.Stop();
  tip_.reset();
  text_.clear();
}

bool ToolTip::shown() const { return tip_ != nullptr && tip_->exists(); }

window_id ToolTip::tip_window() const { return shown() ? tip_->id() : 0; }

}  // namespace ui
