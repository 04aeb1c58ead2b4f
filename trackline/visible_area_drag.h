#pragma once
// The navigator's handles: dragging one end of the visible area zooms while the other end stays
// where it is. An end may come no closer to the other than the frames that fit at the greatest
// scale.
#include "trackline/trackline_state.h"

namespace trackline {

struct HandleDrag {
  double fixed_end = 0.0;  // frames: the end that stays
  int least_x = 0;         // the range of the dragged end's x
  int greatest_x = 0;
};

HandleDrag BeginStartHandleDrag(const TracklineState& state);
HandleDrag BeginEndHandleDrag(const TracklineState& state);
void DragStartHandle(TracklineState& state, const HandleDrag& drag, int x);
void DragEndHandle(TracklineState& state, const HandleDrag& drag, int x);

}  // namespace trackline
