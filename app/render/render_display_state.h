#pragma once
// What rendering changes in the view, and puts back however it ends: the display settings, the
// shown frame and the play mode.
#include "app/view/display_style.h"

class CompositionDocument;
class TWView;

class RenderDisplayState {
 public:
  RenderDisplayState(TWView& view, CompositionDocument& document) : view_(view), document_(document) {}

  // Shows the frames as they are written: underlay unless `overlay_only` (then on a black
  // background of alpha 0), the overlay for tracking, no mask, full opacity, bilinear, stopped.
  void Enter(bool overlay_only);
  void Restore();

 private:
  TWView& view_;
  CompositionDocument& document_;
  DisplayStyle style_;
  int shownFrame_ = -1;
  int playMode_ = 0;
};
