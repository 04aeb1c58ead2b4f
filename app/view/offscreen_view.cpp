#include "app/view/offscreen_view.h"

#include <algorithm>

gdi::device_context& OwnOffscreen::GetDC() {
  if (!bitmap_ || bitmap_->width() != size_.cx || bitmap_->height() != size_.cy) {
    dc_.reset();
    bitmap_.emplace(size_.cx, size_.cy);
    dc_.emplace(*bitmap_);
  }
  return *dc_;
}

void OwnOffscreen::Resize(int width, int height) { size_ = {std::max(width, 1), std::max(height, 1)}; }

void OffscreenView::RenderRegion(gdi::device_context& dc, const gdi::region& region) {
  gdi::rect box;
  gdi::GetRgnBox(region, &box);
  FillMargin(dc, region);
  DrawContent(dc, box);
  if (Tool* tool = ReceivingTool()) tool->Draw(dc, box);
}

void OffscreenView::OnPaint() {
  ui::PaintDC paint(*this);
  // The context clips to the update region, so its bounding box is all that needs drawing.
  const gdi::region region(paint.paint_rect());
  if (!UsesOffscreen()) {
    RenderRegion(paint, region);
    return;
  }
  gdi::rect box;
  gdi::GetRgnBox(region, &box);
  gdi::device_context& off = GetOffscreenDC();
  const int saved = gdi::SaveDC(off);
  gdi::SelectClipRgn(off, &region);
  RenderRegion(off, region);
  gdi::RestoreDC(off, saved);
  gdi::BitBlt(paint, box.left, box.top, box.width(), box.height(), off, box.left, box.top, gdi::SRCCOPY);
}
