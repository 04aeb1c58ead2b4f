#pragma once
// A press on the thumb line or the ruler away from any mark grabs the thumb, which the strip has
// just moved under the pointer: the press and a first move are handed on to it, so its drag
// begins at once.
#include "widgets/control.h"

namespace trackline {

// p in the strip's coordinates.
inline void HandPressToThumb(MyFC::Control& thumb, unsigned flags, gdi::point p) {
  const gdi::rect r = thumb.GetBounds();
  const gdi::point on_thumb{p.x - r.left, p.y - r.top};
  thumb.OnLeftDown(flags, on_thumb);
  thumb.OnMouseMove(flags, on_thumb);
}

}  // namespace trackline
