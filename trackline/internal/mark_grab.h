#pragma once
// What dragging any mark along a strip that shows time comes to: the mark keeps the distance
// from the pointer it had at the press, the trackline scrolls on its own while the pointer is
// near either edge, and the drop stops the scrolling. Positions are in the strip's own x
// coordinates.
#include "trackline/internal/trackline_state.h"

namespace trackline {

class MarkGrab {
 public:
  explicit MarkGrab(TracklineState& state) : state_(&state) {}

  // The press at press_x took the mark that was at mark_x.
  void Begin(int press_x, int mark_x) {
    press_x_ = press_x;
    mark_x_ = mark_x;
  }
  // Where the mark is with the pointer at pointer_x, and the other way round.
  [[nodiscard]] int MarkX(int pointer_x) const { return pointer_x + mark_x_ - press_x_; }
  [[nodiscard]] int PointerX(int mark_x) const { return mark_x + press_x_ - mark_x_; }
  // The frame under the mark with the pointer at pointer_x.
  [[nodiscard]] int FrameAt(int pointer_x) const { return state_->TimeMapping().FrameAt(MarkX(pointer_x)); }
  // The auto-scroll step for the pointer at pointer_x.
  void ScrollAt(int pointer_x);
  void End();

 private:
  TracklineState* state_;
  int press_x_ = 0;
  int mark_x_ = 0;
};

}  // namespace trackline
