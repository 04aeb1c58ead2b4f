#include "app/view/zoom_view.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "app/view/zoom_tool.h"

namespace {

// The distance of a client edge from the nearest whole image pixel on the side it would grow.
struct EdgeFit {
  int edge;
  double distance;
};

}  // namespace

ZoomView::ZoomView() : zoom_tool_(std::make_unique<ZoomTool>(*this)) {}

ZoomView::~ZoomView() { SetTool(nullptr); }

void ZoomView::SetZoom(double zoom) {
  const double z = std::min(maximum_, std::max(minimum_, zoom));
  if (z == zoom_) return;
  zoom_ = z;
  UpdateContentSize();
  OnZoomChanged();
}

void ZoomView::SetZoomLimits(double minimum, double maximum) {
  minimum_ = minimum;
  maximum_ = maximum;
}

void ZoomView::SetImageSize(float width, float height) {
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  UpdateContentSize();
}

void ZoomView::UpdateContentSize() {
  SetContentSize(static_cast<int>(std::ceil(width_ * zoom_)), static_cast<int>(std::ceil(height_ * zoom_)));
}

ImagePoint ZoomView::ClientToImage(gdi::point p) const {
  const gdi::point s = ClientToScroll(p);
  return {s.x * (1.0 / zoom_), s.y * (1.0 / zoom_)};
}

gdi::point ZoomView::ImageToClient(double x, double y) const {
  return ScrollToClient(gdi::point{static_cast<int>(std::rint(x * zoom_)), static_cast<int>(std::rint(y * zoom_))});
}

ImageRect ZoomView::ClientRectToImage(const gdi::rect& r) const {
  const gdi::rect s = ClientToScroll(r);
  const double k = 1.0 / zoom_;
  return {s.left * k, s.top * k, s.right * k, s.bottom * k};
}

gdi::rect ZoomView::ImageRectToClient(const ImageRect& r) const {
  return ScrollToClient(gdi::rect{static_cast<int>(std::floor(r.left * zoom_)), static_cast<int>(std::floor(r.top * zoom_)),
                                  static_cast<int>(std::ceil(r.right * zoom_)), static_cast<int>(std::ceil(r.bottom * zoom_))});
}

void ZoomView::AlignToPixels(gdi::rect& rect, gdi::rect& image, int n) const {
  const bool swap_x = rect.left > rect.right;
  const bool swap_y = rect.top > rect.bottom;
  if (swap_x) std::swap(rect.left, rect.right);
  if (swap_y) std::swap(rect.top, rect.bottom);

  auto fits = [this](const gdi::rect& r) {
    const ImageRect i = ClientRectToImage(r);
    return std::array<EdgeFit, 4>{EdgeFit{r.left, i.left - std::floor(i.left)}, EdgeFit{r.top, i.top - std::floor(i.top)},
                                  EdgeFit{r.right, std::ceil(i.right) - i.right},
                                  EdgeFit{r.bottom, std::ceil(i.bottom) - i.bottom}};
  };
  std::array<EdgeFit, 4> best = fits(rect);
  for (int i = 1; i <= n; ++i) {
    const std::array<EdgeFit, 4> wider = fits({rect.left - i, rect.top - i, rect.right + i, rect.bottom + i});
    for (std::size_t e = 0; e < best.size(); ++e) {
      if (wider[e].distance < best[e].distance) best[e] = wider[e];
    }
  }
  rect = {best[0].edge, best[1].edge, best[2].edge, best[3].edge};
  const ImageRect i = ClientRectToImage(rect);
  image = {static_cast<int>(std::floor(i.left)), static_cast<int>(std::floor(i.top)), static_cast<int>(std::ceil(i.right)),
           static_cast<int>(std::ceil(i.bottom))};
  if (swap_x) {
    std::swap(rect.left, rect.right);
    std::swap(image.left, image.right);
  }
  if (swap_y) {
    std::swap(rect.top, rect.bottom);
    std::swap(image.top, image.bottom);
  }
}

void ZoomView::ScrollImagePointTo(double x, double y, int client_x, int client_y) {
  const gdi::point c = ImageToClient(x, y);
  const gdi::point s = scroll_position();
  ScrollTo(s.x + c.x - client_x, s.y + c.y - client_y, false);
}
