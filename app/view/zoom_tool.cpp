#include "app/view/zoom_tool.h"

#include <algorithm>

#include "app/view/view_cursor.h"
#include "app/view/zoom_view.h"
#include "platform/ui/input.h"

namespace {

// A drag under this size in both directions is a click.
constexpr int click_size = 5;

double fit_factor(int available, float extent) { return extent == 0 ? 1.0 : available / static_cast<double>(extent); }

}  // namespace

ZoomTool::ZoomTool(ZoomView& view) : drag_(view), view_(view) {}

void ZoomTool::ZoomAt(int x, int y, double factor) {
  const ImagePoint p = view_.ClientToImage({x, y});
  view_.SetZoom(view_.zoom() * factor);
  view_.ScrollImagePointTo(p.x, p.y, x, y);
}

void ZoomTool::ZoomInAt(int x, int y) { ZoomAt(x, y, 2.0); }

void ZoomTool::ZoomOutAt(int x, int y) { ZoomAt(x, y, 0.5); }

void ZoomTool::ZoomCentred(double zoom) {
  const gdi::size client = view_.GetClientSize();
  const gdi::point c{client.cx / 2, client.cy / 2};
  const ImagePoint p = view_.ClientToImage(c);
  view_.SetZoom(zoom);
  view_.ScrollImagePointTo(p.x, p.y, c.x, c.y);
}

void ZoomTool::FitOnScreen() {
  for (int fit = 0; fit < max_fits; ++fit) {
    const gdi::size client = view_.GetClientSize();
    const int margin = view_.margin();
    const double zx = fit_factor(client.cx - 2 * margin, view_.image_width());
    const double zy = fit_factor(client.cy - 2 * margin, view_.image_height());
    const double before = view_.zoom();
    view_.SetZoom(std::min(zx, zy));
    if (view_.zoom() == before) return;
  }
}

void ZoomTool::ZoomInto(const gdi::rect& r) {
  const gdi::point c{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  const ImagePoint p = view_.ClientToImage(c);
  const ImageRect image = view_.ClientRectToImage(r);
  const gdi::size client = view_.GetClientSize();
  view_.SetZoom(std::min((client.cx - 2) / image.width(), (client.cy - 2) / image.height()));
  view_.ScrollImagePointTo(p.x, p.y, c.x, c.y);
}

void ZoomTool::OnLButtonDown(unsigned, int x, int y) {
  state_ = State::zooming_in;
  view_.SetFocus();
  drag_.Begin(x, y);
  view_.SetCapture();
  view_.RefreshCursor();
}

void ZoomTool::OnMouseMove(unsigned, int x, int y) {
  if (state_ != State::zooming_in || ui::GetCapture() != view_.id()) return;
  drag_.Show(true);
  drag_.Update(x, y);
}

void ZoomTool::OnLButtonUp(unsigned, int x, int y) {
  if (state_ != State::zooming_in) return;
  const gdi::rect r = drag_.GetRect();
  drag_.Show(false);
  if (r.width() < click_size && r.height() < click_size) {
    ZoomInAt(x, y);
  } else {
    ZoomInto(r);
  }
  state_ = State::idle;
  ui::ReleaseCapture();
  view_.RefreshCursor();
}

void ZoomTool::OnRButtonDown(unsigned, int, int) {
  state_ = State::zooming_out;
  view_.SetFocus();
  view_.RefreshCursor();
}

void ZoomTool::OnRButtonUp(unsigned, int x, int y) {
  ZoomOutAt(x, y);
  state_ = State::idle;
  view_.RefreshCursor();
}

void ZoomTool::OnKeyDown(unsigned vk, unsigned, unsigned) {
  const gdi::size client = view_.GetClientSize();
  const gdi::point c{client.cx / 2, client.cy / 2};
  if (vk == ui::VK_ADD) {
    state_ = State::zooming_in;
    ZoomInAt(c.x, c.y);
  } else if (vk == ui::VK_SUBTRACT) {
    state_ = State::zooming_out;
    ZoomOutAt(c.x, c.y);
  } else if (vk == ui::VK_MULTIPLY) {
    state_ = State::idle;
    FitOnScreen();
  }
  view_.RefreshCursor();
}

void ZoomTool::OnKeyUp(unsigned, unsigned, unsigned) {
  state_ = State::idle;
  view_.RefreshCursor();
}

bool ZoomTool::OnSetCursor(ui::Window*, unsigned, unsigned) {
  switch (state_) {
    case State::idle: SetViewCursor("ZoomTool_CursorZoom"); break;
    case State::zooming_in:
      SetViewCursor(view_.zoom() < view_.zoom_maximum() ? "ZoomTool_CursorZoomIn" : "ZoomTool_CursorNoZoom");
      break;
    case State::zooming_out:
      SetViewCursor(view_.zoom() > view_.zoom_minimum() ? "ZoomTool_CursorZoomOut" : "ZoomTool_CursorNoZoom");
      break;
  }
  return true;
}
