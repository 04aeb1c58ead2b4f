#include "trackline/internal/work_area_drag.h"

#include <algorithm>

namespace trackline {

Span DragStartBracket(const StripMapping& map, int x, Span area) {
  int f = map.FrameAt(x);
  f = std::min(f, area.last - 1);
  f = std::max(f, 0);
  return {f, area.last};
}

Span DragEndBracket(const StripMapping& map, int x, Span area, int n) {
  int f = map.FrameAt(x);
  f = std::max(f, area.first + 1);
  f = std::min(f, n);
  return {area.first, f};
}

GripPlace DragGrip(const StripMapping& map, int x, int length, int n) {
  x = std::max(x, map.X(0));
  x = std::min(x, map.X(n - length));
  // Below one pixel per frame a clamped pixel can still round to a frame past the end: the
  // frame is clamped too, or the model would cut the area short at the drop.
  const int f = std::clamp(map.FrameAt(x), 0, std::max(n - length, 0));
  return {{f, f + length}, x};
}

}  // namespace trackline
