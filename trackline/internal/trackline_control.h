#pragma once
// The trackline control: the strips, the scroll bars and the zoom controls around the control's
// time state, which it turns into repaints, scroll-bar records and the slider's position.
#include <memory>

#include "trackline/internal/navigator.h"
#include "trackline/internal/overlay_control.h"
#include "trackline/internal/scroll_bars.h"
#include "trackline/internal/thumb_line.h"
#include "trackline/internal/time_graph.h"
#include "trackline/internal/time_ruler.h"
#include "trackline/internal/trackline_state.h"
#include "trackline/tw_trackline.h"
#include "trackline/internal/zoom_buttons.h"
#include "trackline/internal/zoom_slider.h"
#include "widgets/container.h"
#include "widgets/panel.h"
#include "widgets/size_grip.h"
#include "widgets/timer.h"

namespace trackline {

class TWTrackline final : public TW::Trackline, public MyFC::Container, public TracklineState {
 public:
  TWTrackline();
  ~TWTrackline() override;

  // TW::Trackline
  void SetComposition(TW::Composition* composition) override { TracklineState::SetComposition(composition); }
  void ShowSizeGrip(bool show) override;
  bool IsAtMinScale() override { return TracklineState::IsAtMinScale(); }
  void ZoomIn() override { TracklineState::ZoomIn(); }
  bool IsAtMaxScale() override { return TracklineState::IsAtMaxScale(); }
  void ZoomOut() override { TracklineState::ZoomOut(); }
  void ZoomToFit() override { TracklineState::ZoomToFit(); }

  // MyFC
  void Layout() override;
  void OnSize(int width, int height) override { Resize(width, height); }
  [[nodiscard]] bool AcceptsFocus() const override { return true; }
  void OnFocus() override { Invalidate(); }
  void OnUnfocus() override { Invalidate(); }

  // The rows' frame while the trackline has the focus.
  [[nodiscard]] const std::shared_ptr<const gdi::surface>& focus_pattern() const { return focus_pattern_; }
  [[nodiscard]] TimeGraph& time_graph() { return time_graph_; }
  [[nodiscard]] OverlayControl& overlay_row() { return overlay_row_; }

 protected:
  // TracklineState
  void Repaint(unsigned strips) override;
  void UpdateRulerStep() override { time_ruler_.UpdateStep(); }
  void FollowScale() override { zoom_slider_.SyncToScale(); }
  void ShowHorzScrollInfo(const ui::SCROLLINFO& info) override { horz_bar_.SetScrollInfo(info); }
  void ShowVertScrollInfo(const ui::SCROLLINFO& info) override { vert_bar_.SetScrollInfo(info); }
  void RefreshGraph() override { time_graph_.Refresh(); }
  void ReleaseRows() override { time_graph_.Release(); }
  void EnableAutoScrollTimer(bool enable) override { auto_scroll_timer_.Enable(enable); }
  void ResendMouseMove() override;
  TW::Overlay::EventListener* OverlayListener() override { return &overlay_row_; }

 private:
  class AutoScrollTimer final : public MyFC::Timer {
   public:
    explicit AutoScrollTimer(TWTrackline& owner) : owner_(&owner) {}
    void OnTimer() override { owner_->AutoScroll(true); }

   private:
    TWTrackline* owner_;
  };

  Navigator navigator_{*this};
  ThumbLine thumb_line_{*this};
  TimeRuler time_ruler_{*this};
  TimeGraph time_graph_{*this};
  OverlayControl overlay_row_{*this, time_graph_};
  trackline::ZoomIn zoom_in_{*this};
  trackline::ZoomOut zoom_out_{*this};
  ZoomSlider zoom_slider_{*this};
  SizeGrip size_grip_;
  HorzScrollBar horz_bar_{*this};
  VertScrollBar vert_bar_{*this};
  AutoScrollTimer auto_scroll_timer_{*this};
  MyFC::Panel corner_;
  std::shared_ptr<const gdi::surface> focus_pattern_;
};

}  // namespace trackline
