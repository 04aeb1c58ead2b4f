#pragma once
// The small value types of drawing calls: colours in the Windows layout, points, sizes and
// rectangles whose right and bottom edges lie outside them.
#include <algorithm>
#include <cstdint>

namespace gdi {

// Red in the low byte, then green, then blue; the high byte is 0.
using colorref = std::uint32_t;

constexpr colorref RGB(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return colorref{r} | colorref{g} << 8 | colorref{b} << 16;
}
constexpr std::uint8_t GetRValue(colorref c) { return static_cast<std::uint8_t>(c); }
constexpr std::uint8_t GetGValue(colorref c) { return static_cast<std::uint8_t>(c >> 8); }
constexpr std::uint8_t GetBValue(colorref c) { return static_cast<std::uint8_t>(c >> 16); }

struct point {
  int x = 0;
  int y = 0;
  friend bool operator==(const point&, const point&) = default;
};

struct size {
  int cx = 0;
  int cy = 0;
  friend bool operator==(const size&, const size&) = default;
};

struct rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  [[nodiscard]] int width() const { return right - left; }
  [[nodiscard]] int height() const { return bottom - top; }
  [[nodiscard]] bool empty() const { return right <= left || bottom <= top; }
  [[nodiscard]] bool contains(point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  [[nodiscard]] rect offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  friend bool operator==(const rect&, const rect&) = default;
};

// The common part of two rectangles; empty ones come out as all zeros.
inline rect intersect(const rect& a, const rect& b) {
  const rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  return r.empty() ? rect{} : r;
}

}  // namespace gdi
