#pragma once
// Surfaces the device-context tests draw on and compare.
#include "platform/gdi/surface.h"

namespace gdi_testing {

inline gdi::surface filled(int w, int h, gdi::surface_pixel colour) {
  gdi::surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.row(y)[x] = colour;
  return s;
}

inline bool same(const gdi::surface& a, const gdi::surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (!(a.pixel(x, y) == b.pixel(x, y))) return false;
  return true;
}

}  // namespace gdi_testing
