#include "trackline/internal/trackline_control.h"

#include "platform/ui/input.h"
#include "trackline/resources/trackline_resources.h"
#include "widgets/events.h"

namespace trackline {

TWTrackline::TWTrackline() {
  AddChild(&size_grip_);
  AddChild(&horz_bar_);
  AddChild(&vert_bar_);
  AddChild(&corner_);
  auto_scroll_timer_.SetInterval(100);
  const ui::Picture* pattern = TracklineResources().LoadBitmap("Alternate");
  focus_pattern_ = std::make_shared<const gdi::surface>(pattern != nullptr ? pattern->image : gdi::surface(1, 1));
  Resize(0, 0);
}

// The application detaches the composition before it frees the control.
TWTrackline::~TWTrackline() = default;

void TWTrackline::ShowSizeGrip(bool show) { size_grip_.SetShown(show); }

void TWTrackline::Layout() {
  const gdi::size s = GetSize();
  corner_.SetBounds({s.cx - 12, 0, s.cx, 55});
  zoom_out_.SetBounds({0, s.cy - 12, 25, s.cy});
  zoom_slider_.SetBounds({25, s.cy - 12, 85, s.cy});
  zoom_in_.SetBounds({85, s.cy - 12, 110, s.cy});
  size_grip_.SetBounds({s.cx - 12, s.cy - 12, s.cx, s.cy});
}

void TWTrackline::Repaint(unsigned strips) {
  if ((strips & kWholeControl) != 0) {
    Invalidate();
    return;
  }
  if ((strips & kNavigator) != 0) navigator_.Invalidate();
  if ((strips & kThumbLine) != 0) thumb_line_.Invalidate();
  if ((strips & kTimeRuler) != 0) time_ruler_.Invalidate();
  if ((strips & kTimeGraph) != 0) time_graph_.Invalidate();
  if ((strips & kOverlayRow) != 0) overlay_row_.Invalidate();
}

// The control holding the capture goes on with its drag against the new scroll position.
void TWTrackline::ResendMouseMove() {
  MyFC::MouseMoveEvent move(0, ScreenToClient(ui::GetCursorPos()));
  HandleEvent(move);
}

}  // namespace trackline
