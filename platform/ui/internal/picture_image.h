#pragma once
// Inside the layer: a resource picture as Qt shows it, transparent where its mask is black.
#include <QImage>

#include "platform/ui/resource_module.h"

namespace ui::detail {

inline QImage picture_image(const Picture& picture) {
  const gdi::surface& s = picture.image;
  QImage image(s.width(), s.height(), QImage::Format_ARGB32);
  for (int y = 0; y < s.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < s.width(); ++x) {
      const gdi::surface_pixel p = s.pixel(x, y);
      const gdi::surface_pixel m = picture.mask ? picture.mask->pixel(x, y) : gdi::surface_pixel{255, 255, 255, 255};
      const bool shown = (m.r | m.g | m.b) != 0;
      line[x] = qRgba(p.r, p.g, p.b, shown ? 255 : 0);
    }
  }
  return image;
}

}  // namespace ui::detail
