#pragma once
// Dragging one of the navigator's marks, in the navigator's own x coordinates. The bar scrolls
// the trackline, the thumb scrubs through the whole composition, and a handle zooms while the
// other end of the visible area stays where it is; a handle may come no closer to that end than
// the frames that fit at the greatest scale. The navigator does not scroll on its own.
#include "trackline/internal/trackline_state.h"

namespace trackline {

enum class NavigatorMark { start_handle, end_handle, bar, thumb };

class NavigatorDrag {
 public:
  NavigatorDrag(TracklineState& state, NavigatorMark mark) : state_(&state), mark_(mark) {}

  // False, and no drag, while the trackline is empty.
  bool Begin(int press_x);
  void Drag(int x);
  void Drop();

  // For a handle's drag: the end that stays, and the range of the dragged end's x.
  [[nodiscard]] double fixed_end() const { return fixed_end_; }
  [[nodiscard]] int least_x() const { return least_x_; }
  [[nodiscard]] int greatest_x() const { return greatest_x_; }

 private:
  void BeginHandle();
  void DragStartHandle(int x);
  void DragEndHandle(int x);

  TracklineState* state_;
  NavigatorMark mark_;
  int grab_x_ = 0;
  int start_x_ = 0;
  double fixed_end_ = 0.0;
  int least_x_ = 0;
  int greatest_x_ = 0;
};

}  // namespace trackline
