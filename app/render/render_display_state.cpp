#include "app/render/render_display_state.h"

#include "app/view/tw_view.h"
#include "model/composition_document.h"

void RenderDisplayState::Enter(bool overlay_only) {
  style_ = view_.Style();
  DisplayStyle shown = style_;
  shown.Underlay = !overlay_only;
  // Under motion compensation the overlay is the user's to show or hide.
  if (document_.Task() == TaskType::MotionTracking) shown.Overlay = true;
  shown.Mask = false;
  shown.OverlayOpacity = 1.0f;
  shown.Interpolation = 1;
  if (overlay_only) shown.Background = img::bgra{0, 0, 0, 0};
  view_.SetStyle(shown);
  playMode_ = view_.GetPlayMode();
  view_.SetPlayMode(TWView::Stopped);
  shownFrame_ = document_.ShownFrame();
  view_.UpdateFrame(false);
}

void RenderDisplayState::Restore() {
  view_.SetStyle(style_);
  view_.SetPlayMode(playMode_);
  document_.SetShownFrame(shownFrame_, true);
  view_.UpdateFrame(false);
}
