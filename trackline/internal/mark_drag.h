#pragma once
// Dragging one of the thumb line's or the ruler's marks, in the strip's own x coordinates: the
// work-area brackets and grip change the work area as shown and hand it to the model once, at
// the drop; the thumb moves the shown frame and makes it the current frame at the drop. Near
// either edge the trackline scrolls on its own.
#include "model/types/span.h"
#include "trackline/internal/mark_grab.h"
#include "trackline/internal/trackline_state.h"

namespace trackline {

enum class Mark { start_bracket, end_bracket, grip, thumb };

class MarkDrag {
 public:
  MarkDrag(TracklineState& state, Mark mark) : state_(&state), mark_(mark), grab_(state) {}

  // False, and no drag, while the trackline is empty.
  bool Begin(int press_x);
  void Drag(int x);
  void Drop();

 private:
  [[nodiscard]] int MarkX() const;

  TracklineState* state_;
  Mark mark_;
  MarkGrab grab_;
  int length_ = 0;  // the grip's work-area length in frames
};

}  // namespace trackline
