#pragma once
// Inside the library: writing pixels of a context's surface through its clip, and pixel sets
// that shapes build first so that a raster operation meets every pixel exactly once.
#include <algorithm>
#include <vector>

#include "platform/gdi/device_context.h"

namespace gdi::detail {

inline surface_pixel to_pixel(colorref c) { return {GetBValue(c), GetGValue(c), GetRValue(c), 0}; }
inline colorref to_colorref(surface_pixel p) { return RGB(p.r, p.g, p.b); }

// Applies a ROP2 with colour c to d. The alpha byte is kept by XOR and NOT-XOR.
inline void apply_rop2(surface_pixel& d, surface_pixel c, int rop2) {
  switch (rop2) {
    case R2_XORPEN:
      d = {static_cast<std::uint8_t>(d.b ^ c.b), static_cast<std::uint8_t>(d.g ^ c.g),
           static_cast<std::uint8_t>(d.r ^ c.r), d.a};
      break;
    case R2_NOTXORPEN:
      d = {static_cast<std::uint8_t>(~(d.b ^ c.b)), static_cast<std::uint8_t>(~(d.g ^ c.g)),
           static_cast<std::uint8_t>(~(d.r ^ c.r)), d.a};
      break;
    default:
      d = c;
  }
}

// The visible rectangles of a context, taken once for one drawing call.
class clipped_target {
 public:
  explicit clipped_target(const device_context& dc) : surface_(dc.target()), visible_(dc.visible_rects()) {}
  // Limited further to a device rectangle.
  clipped_target(const device_context& dc, const rect& limit) : clipped_target(dc) {
    std::vector<rect> kept;
    for (const rect& r : visible_)
      if (const rect part = intersect(r, limit); !part.empty()) kept.push_back(part);
    visible_.swap(kept);
  }

  // True when one visible rectangle holds all of `device`: spans need no clipping there.
  [[nodiscard]] bool covers(const rect& device) const {
    for (const rect& r : visible_)
      if (intersect(r, device) == device) return true;
    return false;
  }

  // Calls f(row, x0, x1) for each visible part of [x0, x1) on device row y.
  template <class F>
  void for_spans(int y, int x0, int x1, F&& f) const {
    for (const rect& r : visible_) {
      if (y < r.top || y >= r.bottom) continue;
      const int a = std::max(x0, r.left);
      const int b = std::min(x1, r.right);
      if (a < b) f(surface_.row(y), a, b);
    }
  }
  // Pixels from one row to the next.
  [[nodiscard]] std::ptrdiff_t stride() const { return surface_.width(); }

  void fill(int y, int x0, int x1, surface_pixel c, int rop2) const {
    for_spans(y, x0, x1, [&](surface_pixel* row, int a, int b) {
      for (int x = a; x < b; ++x) apply_rop2(row[x], c, rop2);
    });
  }
  void fill(const rect& device, surface_pixel c, int rop2) const {
    for (int y = device.top; y < device.bottom; ++y) fill(y, device.left, device.right, c, rop2);
  }

 private:
  surface& surface_;
  std::vector<rect> visible_;
};

// A set of device pixels gathered as row spans; overlapping spans are merged before use.
class span_set {
 public:
  void add(int y, int x0, int x1) {
    if (x0 < x1) spans_.push_back({y, x0, x1});
  }
  void add_rect(const rect& r) {
    for (int y = r.top; y < r.bottom; ++y) add(y, r.left, r.right);
  }
  // Calls f(y, x0, x1) once per merged span, rows from the top.
  template <class F>
  void for_each(F&& f) {
    std::sort(spans_.begin(), spans_.end(),
              [](const span& a, const span& b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
    for (std::size_t i = 0; i < spans_.size();) {
      span merged = spans_[i++];
      while (i < spans_.size() && spans_[i].y == merged.y && spans_[i].x0 <= merged.x1)
        merged.x1 = std::max(merged.x1, spans_[i++].x1);
      f(merged.y, merged.x0, merged.x1);
    }
  }
  void paint(const clipped_target& target, surface_pixel c, int rop2) {
    for_each([&](int y, int x0, int x1) { target.fill(y, x0, x1, c, rop2); });
  }

 private:
  struct span {
    int y, x0, x1;
  };
  std::vector<span> spans_;
};

}  // namespace gdi::detail
