#include "app/view/pan_view.h"

#include <algorithm>

#include "app/view/pan_tool.h"
#include "platform/ui/sys_color.h"

namespace {

constexpr int line_step = 5;

// A position on one axis: centred (toward zero) while the extent is below the client size,
// else clamped to the scrollable range.
int placed(int wanted, int extent, int client) {
  if (extent < client) return (extent - client) / 2;
  return std::clamp(wanted, 0, extent - client);
}

}  // namespace

PanView::PanView() : pan_tool_(std::make_unique<PanTool>(*this)) {}

PanView::~PanView() { SetTool(nullptr); }

gdi::size PanView::GetClientSize() const {
  if (!exists()) return {};
  const gdi::rect client = GetClientRect();
  return {client.width(), client.height()};
}

void PanView::ScrollTo(int x, int y, bool invalidate) {
  const gdi::size client = GetClientSize();
  const gdi::point next{placed(x, extent_.cx, client.cx), placed(y, extent_.cy, client.cy)};
  if (next == scroll_) return;
  const gdi::point old = scroll_;
  scroll_ = next;
  UpdateScrollBars();
  if (exists()) {
    if (invalidate) {
      Invalidate();
    } else {
      ScrollWindow(old.x - next.x, old.y - next.y);
    }
  }
  OnScrolled();
}

void PanView::SetContentSize(int width, int height) {
  const gdi::size size{std::max(width, 0), std::max(height, 0)};
  if (size == content_) return;
  content_ = size;
  extent_ = {content_.cx + 2 * margin_, content_.cy + 2 * margin_};
  UpdateScrollBars();
  ScrollTo(scroll_.x, scroll_.y, true);
  if (exists()) Invalidate();
  OnContentSizeChanged();
}

void PanView::SetMargin(int margin) {
  if (margin == margin_) return;
  margin_ = margin;
  extent_ = {content_.cx + 2 * margin_, content_.cy + 2 * margin_};
  UpdateScrollBars();
  ScrollTo(scroll_.x, scroll_.y, false);
  if (exists()) Invalidate();
}

void PanView::UpdateScrollBars() {
  if (exists()) SetScrollBars(GetClientSize());
}

void PanView::SetScrollBars(gdi::size page) {
  const int extents[2] = {extent_.cx, extent_.cy};
  const int pages[2] = {page.cx, page.cy};
  const int positions[2] = {scroll_.x, scroll_.y};
  for (int bar : {ui::SB_HORZ, ui::SB_VERT}) {
    ui::SCROLLINFO info;
    info.fMask = ui::SIF_RANGE | ui::SIF_PAGE | ui::SIF_POS;
    info.nMax = extents[bar];
    info.nPage = static_cast<std::uint32_t>(std::max(pages[bar], 0));
    info.nPos = positions[bar];
    AdjustScrollInfo(bar, info);
    ui::SetScrollInfo(*this, bar, info, true);
  }
}

void PanView::InvalidateImage() {
  if (exists()) InvalidateRect(GetImageArea());
}

void PanView::InvalidateMargin() {
  if (!exists()) return;
  gdi::region margin(GetClientRect());
  margin.subtract(gdi::region(GetImageArea()));
  for (const gdi::rect& part : margin.rects()) InvalidateRect(part);
}

void PanView::FillMargin(gdi::device_context& dc, const gdi::region& region) {
  gdi::region margin = region;
  margin.subtract(gdi::region(GetImageArea()));
  const gdi::colorref colour = GetBackgroundColor();
  for (const gdi::rect& part : margin.rects()) gdi::FillSolidRect(dc, part, colour);
}

gdi::colorref PanView::GetBackgroundColor() { return ui::GetSysColor(ui::COLOR_APPWORKSPACE); }

int PanView::OnCreate() {
  OnSize(0, 0, 0);
  return 0;
}

void PanView::OnSize(unsigned, int cx, int cy) {
  GetOffscreen().Resize(cx, cy);
  ScrollTo(scroll_.x, scroll_.y, false);
  UpdateScrollBars();
}

int PanView::ScrolledPosition(unsigned code, int position, int current, int extent, int client) const {
  switch (code) {
    case ui::SB_LINEUP: return current - line_step;
    case ui::SB_LINEDOWN: return current + line_step;
    case ui::SB_PAGEUP: return current - client;
    case ui::SB_PAGEDOWN: return current + client;
    case ui::SB_THUMBPOSITION:
    case ui::SB_THUMBTRACK: return position;
    case ui::SB_TOP: return 0;
    case ui::SB_BOTTOM: return extent - client;
    default: return current;
  }
}

void PanView::OnHScroll(unsigned code, int position, ui::Window*) {
  const gdi::size client = GetClientSize();
  ScrollTo(ScrolledPosition(code, position, scroll_.x, extent_.cx, client.cx), scroll_.y, false);
}

void PanView::OnVScroll(unsigned code, int position, ui::Window*) {
  const gdi::size client = GetClientSize();
  ScrollTo(scroll_.x, ScrolledPosition(code, position, scroll_.y, extent_.cy, client.cy), false);
}
