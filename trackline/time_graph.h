#pragma once
// The graph area under the ruler, which holds the overlay row and one row per segment, and the
// overlay row, which listens to the overlay. Here they hold their place and bindings; their rows
// and pictures are yet to come.
#include "model/types/tw_overlay.h"
#include "widgets/container.h"

namespace trackline {

class TWTrackline;

class TimeGraph final : public MyFC::Container {
 public:
  explicit TimeGraph(TWTrackline& owner);

  [[nodiscard]] gdi::rect GetBounds() const override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  // Binds the segment rows to the composition's segments: none yet.
  void Refresh() {}

 private:
  TWTrackline* owner_;
};

class OverlayControl final : public MyFC::Control, public TW::Overlay::EventListener {
 public:
  OverlayControl(TWTrackline& owner, TimeGraph& graph);

  [[nodiscard]] gdi::rect GetBounds() const override;

  // TW::Overlay::EventListener
  void Loaded() override {}
  void Cleared() override {}
  void SourceOffsetChanged() override {}
  void TrimmingChanged() override {}
  void ActiveRangeChanged() override {}
  void MatchFrameChanged() override {}
  void SelectionChanged() override {}
  void Reserved7() override {}

 private:
  TWTrackline* owner_;
};

}  // namespace trackline
