#pragma once
// Placing rectangles by alignment flags: bits 0-1 horizontal (1 left, 2 right, 3 centre),
// bits 2-3 vertical (4 top, 8 bottom, 12 centre); 0 on an axis leaves it as it is.
#include "platform/gdi/types.h"

namespace MyFC {

inline constexpr unsigned ALIGN_LEFT = 1;
inline constexpr unsigned ALIGN_RIGHT = 2;
inline constexpr unsigned ALIGN_HCENTER = 3;
inline constexpr unsigned ALIGN_TOP = 4;
inline constexpr unsigned ALIGN_BOTTOM = 8;
inline constexpr unsigned ALIGN_VCENTER = 12;

// A rectangle of `size` inside `bounds` (at its top-left corner on an axis without a flag).
gdi::rect AlignRect(const gdi::rect& bounds, gdi::size size, unsigned flags);
// `r` moved to the point: the left edge, the right edge or the centre (left = x - w / 2) at x,
// and likewise for y; an axis without a flag keeps its place.
gdi::rect PlaceRect(const gdi::rect& r, gdi::point at, unsigned flags);

}  // namespace MyFC
