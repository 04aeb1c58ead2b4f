#include "widgets/placement.h"

namespace MyFC {
namespace {

// The new start of a span of `length` on one axis; `part` is that axis's two flag bits.
int place_start(int start, int length, int at, unsigned part) {
  switch (part) {
    case 1: return at;
    case 2: return at - length;
    case 3: return at - length / 2;
    default: return start;
  }
}

int align_start(int low, int high, int length, unsigned part) {
  switch (part) {
    case 2: return high - length;
    case 3: return low + (high - low - length) / 2;
    default: return low;
  }
}

}  // namespace

gdi::rect AlignRect(const gdi::rect& bounds, gdi::size size, unsigned flags) {
  const int x = align_start(bounds.left, bounds.right, size.cx, flags & 3);
  const int y = align_start(bounds.top, bounds.bottom, size.cy, (flags >> 2) & 3);
  return {x, y, x + size.cx, y + size.cy};
}

gdi::rect PlaceRect(const gdi::rect& r, gdi::point at, unsigned flags) {
  const int x = place_start(r.left, r.width(), at.x, flags & 3);
  const int y = place_start(r.top, r.height(), at.y, (flags >> 2) & 3);
  return {x, y, x + r.width(), y + r.height()};
}

}  // namespace MyFC
