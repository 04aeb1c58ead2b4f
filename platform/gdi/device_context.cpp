#include "platform/gdi/device_context.h"

#include <utility>

namespace gdi {

std::vector<rect> device_context::visible_rects() const {
  region visible(rect{0, 0, target_->width(), target_->height()});
  if (system_clip_) visible.intersect_with(*system_clip_);
  if (state_.clip) visible.intersect_with(*state_.clip);
  return visible.rects();
}

int device_context::save() {
  saved_.push_back(state_);
  return static_cast<int>(saved_.size());
}

bool device_context::restore(int saved) {
  const int level = saved < 0 ? static_cast<int>(saved_.size()) + saved + 1 : saved;
  if (level < 1 || level > static_cast<int>(saved_.size())) return false;
  state_ = saved_[static_cast<std::size_t>(level - 1)];
  saved_.resize(static_cast<std::size_t>(level - 1));
  return true;
}

pen SelectObject(device_context& dc, const pen& p) { return std::exchange(dc.state().current_pen, p); }
brush SelectObject(device_context& dc, const brush& b) { return std::exchange(dc.state().current_brush, b); }
font SelectObject(device_context& dc, const font& f) { return std::exchange(dc.state().current_font, f); }
colorref SetTextColor(device_context& dc, colorref color) { return std::exchange(dc.state().text_color, color); }
colorref SetBkColor(device_context& dc, colorref color) { return std::exchange(dc.state().bk_color, color); }
int SetBkMode(device_context& dc, int mode) { return std::exchange(dc.state().bk_mode, mode); }
int SetROP2(device_context& dc, int rop2) { return std::exchange(dc.state().rop2, rop2); }
int SetStretchBltMode(device_context& dc, int mode) { return std::exchange(dc.state().stretch_mode, mode); }
point SetWindowOrgEx(device_context& dc, int x, int y) { return std::exchange(dc.state().window_origin, {x, y}); }
point SetBrushOrgEx(device_context& dc, int x, int y) { return std::exchange(dc.state().brush_origin, {x, y}); }

int SelectClipRgn(device_context& dc, const region* clip) {
  if (clip == nullptr) {
    dc.state().clip.reset();
    return SIMPLEREGION;
  }
  dc.state().clip = *clip;
  return clip->kind();
}

int GetClipBox(const device_context& dc, rect* box) {
  region visible;
  for (const rect& r : dc.visible_rects()) visible.unite(region(r));
  const point origin = dc.state().window_origin;
  if (box != nullptr) *box = visible.bounds().offset(origin.x, origin.y);
  return visible.kind();
}

int SaveDC(device_context& dc) { return dc.save(); }
bool RestoreDC(device_context& dc, int saved) { return dc.restore(saved); }

pen CreatePen(int style, int width, colorref color) { return {style, width, color}; }
brush CreateSolidBrush(colorref color) { return {brush_kind::solid, color, nullptr}; }
brush CreatePatternBrush(const surface& tile) { return {brush_kind::pattern, 0, std::make_shared<surface>(tile)}; }
brush null_brush() { return {brush_kind::null, 0, nullptr}; }
pen null_pen() { return {PS_NULL, 0, 0}; }

}  // namespace gdi
