#include "app/view/pan_tool.h"

#include "app/view/pan_view.h"
#include "app/view/view_cursor.h"
#include "platform/ui/input.h"

namespace {
constexpr int key_step = 5;
}

void PanTool::OnKeyDown(unsigned vk, unsigned, unsigned) {
  gdi::point p = view_.scroll_position();
  const gdi::size client = view_.GetClientSize();
  switch (vk) {
    case ui::VK_PRIOR: p.y -= client.cy; break;
    case ui::VK_NEXT: p.y += client.cy; break;
    case ui::VK_END: p.x = view_.content_size().cx; break;
    case ui::VK_HOME: p.x = 0; break;
    case ui::VK_LEFT: p.x -= key_step; break;
    case ui::VK_UP: p.y -= key_step; break;
    case ui::VK_RIGHT: p.x += key_step; break;
    case ui::VK_DOWN: p.y += key_step; break;
    default: break;
  }
  view_.ScrollTo(p.x, p.y, false);
}

void PanTool::OnLButtonDown(unsigned, int x, int y) {
  dragging_ = true;
  start_ = {x, y};
  start_scroll_ = view_.scroll_position();
  view_.SetCapture();
  view_.SetFocus();
  view_.RefreshCursor();
}

void PanTool::OnLButtonUp(unsigned, int, int) {
  dragging_ = false;
  ui::ReleaseCapture();
  view_.RefreshCursor();
}

void PanTool::OnMouseMove(unsigned, int x, int y) {
  if (!dragging_) return;
  view_.ScrollTo(start_.x + start_scroll_.x - x, start_.y + start_scroll_.y - y, false);
}

bool PanTool::OnSetCursor(ui::Window*, unsigned hit_test, unsigned) {
  if (hit_test != ui::HTCLIENT && hit_test != 0) return false;
  SetViewCursor(dragging_ ? "PanTool_CursorHandDrag" : "PanTool_CursorHand");
  return true;
}
