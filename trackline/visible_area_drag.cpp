#include "trackline/visible_area_drag.h"

#include <algorithm>

namespace trackline {

namespace {

// The frames of the visible width at the greatest scale.
double LeastVisibleFrames(const TracklineState& state) { return state.visible_width() / kMaxScale; }

int Clamp(const HandleDrag& drag, int x) { return std::min(std::max(x, drag.least_x), drag.greatest_x); }

}  // namespace

HandleDrag BeginStartHandleDrag(const TracklineState& state) {
  const double end = state.first_visible_frame() + state.visible_frame_count();
  return {end, kStripMargin, state.OverviewMapping().N(end - LeastVisibleFrames(state))};
}

HandleDrag BeginEndHandleDrag(const TracklineState& state) {
  const double start = state.first_visible_frame();
  return {start, state.OverviewMapping().N(start + LeastVisibleFrames(state)),
          state.StripWidth() - kStripMargin};
}

void DragStartHandle(TracklineState& state, const HandleDrag& drag, int x) {
  const double f = state.OverviewMapping().M(Clamp(drag, x));
  const double e = drag.fixed_end;
  state.SetScale(e > f ? state.visible_width() / (e - f) : kMaxScale);
  state.SetScrollPosition(e - state.visible_frame_count());
}

void DragEndHandle(TracklineState& state, const HandleDrag& drag, int x) {
  const double d = state.OverviewMapping().M(Clamp(drag, x)) - drag.fixed_end;
  state.SetScale(d > 0.0 ? state.visible_width() / d : kMaxScale);
  state.SetScrollPosition(drag.fixed_end);
}

}  // namespace trackline
