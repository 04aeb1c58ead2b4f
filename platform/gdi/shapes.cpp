#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/gdi/device_context.h"
#include "platform/gdi/internal/raster.h"

namespace gdi {
namespace {

using detail::clipped_target;
using detail::span_set;
using detail::to_pixel;

int wrap(int v, int n) { return ((v % n) + n) % n; }

void paint_brush(const device_context& dc, span_set& pixels, const brush& b, int rop2) {
  const clipped_target target(dc);
  switch (b.kind) {
    case brush_kind::null:
      return;
    case brush_kind::solid:
      pixels.paint(target, to_pixel(b.color), rop2);
      return;
    case brush_kind::pattern: {
      const surface& tile = *b.pattern;
      if (tile.width() == 0 || tile.height() == 0) return;
      const point origin = dc.state().brush_origin;
      pixels.for_each([&](int y, int x0, int x1) {
        const surface_pixel* tile_row = tile.row(wrap(y - origin.y, tile.height()));
        target.for_spans(y, x0, x1, [&](surface_pixel* row, int a, int e) {
          for (int x = a; x < e; ++x) {
            surface_pixel c = tile_row[wrap(x - origin.x, tile.width())];
            c.a = 0;
            detail::apply_rop2(row[x], c, rop2);
          }
        });
      });
      return;
    }
  }
}

void paint_rect(const device_context& dc, const rect& device, const brush& b) {
  span_set pixels;
  pixels.add_rect(device);
  paint_brush(dc, pixels, b, R2_COPYPEN);
}

// The device pixels of a line from a to b, b left out, drawn with pen p.
span_set line_pixels(point a, point b, const pen& p) {
  span_set pixels;
  const int w = std::max(1, p.width);
  const int dx = std::abs(b.x - a.x), sx = a.x < b.x ? 1 : -1;
  const int dy = -std::abs(b.y - a.y), sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  for (int i = 0; a != b; ++i) {
    if (p.style != PS_ALTERNATE || i % 2 == 0) {
      const int x0 = a.x - w / 2, y0 = a.y - w / 2;
      pixels.add_rect({x0, y0, x0 + w, y0 + w});
    }
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      a.x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      a.y += sy;
    }
  }
  return pixels;
}

// The columns [first, last] of row y whose pixel centres lie inside the ellipse with centre c
// and radii r; false when none do.
bool ellipse_row(double cx, double cy, double rx, double ry, int y, int& first, int& last) {
  if (rx <= 0 || ry <= 0) return false;
  const double t = (y + 0.5 - cy) / ry;
  if (std::abs(t) > 1) return false;
  const double half = rx * std::sqrt(1 - t * t);
  first = static_cast<int>(std::ceil(cx - half - 0.5));
  last = static_cast<int>(std::floor(cx + half - 0.5));
  return first <= last;
}

}  // namespace

void FillRect(device_context& dc, const rect& area, const brush& b) { paint_rect(dc, dc.to_device(area), b); }

void FrameRect(device_context& dc, const rect& area, const brush& b) {
  const rect d = dc.to_device(area);
  if (d.empty()) return;
  span_set pixels;
  pixels.add_rect({d.left, d.top, d.right, d.top + 1});
  pixels.add_rect({d.left, d.bottom - 1, d.right, d.bottom});
  pixels.add_rect({d.left, d.top, d.left + 1, d.bottom});
  pixels.add_rect({d.right - 1, d.top, d.right, d.bottom});
  paint_brush(dc, pixels, b, R2_COPYPEN);
}

void FillSolidRect(device_context& dc, const rect& area, colorref color) {
  clipped_target(dc).fill(dc.to_device(area), to_pixel(color), R2_COPYPEN);
}

// Top and left edges in one colour, the right and bottom ones (which win the two far corners)
// in the other.
void Draw3dRect(device_context& dc, const rect& area, colorref top_left, colorref bottom_right) {
  const rect d = dc.to_device(area);
  if (d.empty()) return;
  const clipped_target target(dc);
  const surface_pixel tl = to_pixel(top_left), br = to_pixel(bottom_right);
  target.fill({d.left, d.top, d.right - 1, d.top + 1}, tl, R2_COPYPEN);
  target.fill({d.left, d.top, d.left + 1, d.bottom - 1}, tl, R2_COPYPEN);
  target.fill({d.right - 1, d.top, d.right, d.bottom}, br, R2_COPYPEN);
  target.fill({d.left, d.bottom - 1, d.right, d.bottom}, br, R2_COPYPEN);
}

point MoveToEx(device_context& dc, int x, int y) { return std::exchange(dc.state().position, {x, y}); }

void LineTo(device_context& dc, int x, int y) {
  const point from = std::exchange(dc.state().position, {x, y});
  const pen& p = dc.state().current_pen;
  if (p.style == PS_NULL) return;
  span_set pixels = line_pixels(dc.to_device(from), dc.to_device(point{x, y}), p);
  pixels.paint(clipped_target(dc), to_pixel(p.color), dc.state().rop2);
}

void Ellipse(device_context& dc, int left, int top, int right, int bottom) {
  const rect d = dc.to_device(rect{std::min(left, right), std::min(top, bottom), std::max(left, right),
                                   std::max(top, bottom)});
  const pen& p = dc.state().current_pen;
  const int w = p.style == PS_NULL ? 0 : std::max(1, p.width);
  const double cx = (d.left + d.right) / 2.0, cy = (d.top + d.bottom) / 2.0;
  const double rx = d.width() / 2.0, ry = d.height() / 2.0;
  span_set outline, inside;
  for (int y = d.top; y < d.bottom; ++y) {
    int a = 0, b = 0, ia = 0, ib = 0;
    if (!ellipse_row(cx, cy, rx, ry, y, a, b)) continue;
    if (!ellipse_row(cx, cy, rx - w, ry - w, y, ia, ib)) {
      outline.add(y, a, b + 1);
      continue;
    }
    outline.add(y, a, ia);
    outline.add(y, ib + 1, b + 1);
    inside.add(y, ia, ib + 1);
  }
  const int rop2 = dc.state().rop2;
  if (w > 0) outline.paint(clipped_target(dc), to_pixel(p.color), rop2);
  paint_brush(dc, inside, dc.state().current_brush, rop2);
}

void DrawFocusRect(device_context& dc, const rect& area) {
  const rect d = dc.to_device(area);
  if (d.empty()) return;
  span_set dots;
  auto dot = [&](int x, int y) {
    if ((x - d.left + y - d.top) % 2 == 0) dots.add(y, x, x + 1);
  };
  for (int x = d.left; x < d.right; ++x) {
    dot(x, d.top);
    dot(x, d.bottom - 1);
  }
  for (int y = d.top; y < d.bottom; ++y) {
    dot(d.left, y);
    dot(d.right - 1, y);
  }
  dots.paint(clipped_target(dc), to_pixel(RGB(255, 255, 255)), R2_XORPEN);
}

}  // namespace gdi
