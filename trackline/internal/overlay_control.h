#pragma once
// The overlay's row at the top of the time graph: its source frames at their offset, the
// trimmed part in use, the frames whose transformations are computed, two trim brackets and the
// match-frame thumb. Dragging the trimmed part moves the overlay in time, dragging the rest
// slides the source under the trimmed window; every edit is shown while the mouse moves and
// handed to the model at the release. The row is the overlay's listener.
#include <string>

#include "model/types/tw_overlay.h"
#include "trackline/internal/mark_grab.h"
#include "widgets/container.h"
#include "widgets/glyph.h"

namespace trackline {

class TWTrackline;
class TimeGraph;

class OverlayControl final : public MyFC::Container, public TW::Overlay::EventListener {
 public:
  OverlayControl(TWTrackline& owner, TimeGraph& graph);

  [[nodiscard]] gdi::rect GetBounds() const override;
  [[nodiscard]] std::string GetToolTipText() const override { return "Overlay"; }
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  void OnLeftDown(unsigned flags, gdi::point p) override;
  bool OnBeginDrag(unsigned flags, gdi::point press, gdi::point p) override;
  void OnDrag(unsigned flags, gdi::point p) override;
  void OnDrop(unsigned flags, gdi::point p) override;

  // The values as shown, clamped; each repaints the row when it changed.
  void SetOffset(int v);
  void SetTrimming(int a, int b);
  void SetMatchFrame(int v);
  void CommitOffset();
  void CommitTrimming();
  void CommitMatchFrame();
  [[nodiscard]] int offset() const { return offset_; }
  [[nodiscard]] Span trimming() const { return {t0_, t1_}; }
  [[nodiscard]] int match_frame() const { return match_; }

  // TW::Overlay::EventListener
  void Loaded() override;
  void Cleared() override;
  void SourceOffsetChanged() override;
  void TrimmingChanged() override;
  void ActiveRangeChanged() override { Invalidate(); }
  void MatchFrameChanged() override;
  void SelectionChanged() override { Invalidate(); }
  void Reserved7() override {}

 private:
  enum class Mark { start_bracket, end_bracket, match };
  class Control : public MyFC::Control {
   public:
    Control(OverlayControl& row, Mark mark, std::string tip);
    [[nodiscard]] gdi::rect GetBounds() const override;
    [[nodiscard]] std::string GetToolTipText() const override { return tip_; }
    void OnLeftDown(unsigned flags, gdi::point p) override;
    bool OnBeginDrag(unsigned flags, gdi::point press, gdi::point p) override;
    void OnDrag(unsigned flags, gdi::point p) override;
    void OnDrop(unsigned flags, gdi::point p) override;

   private:
    OverlayControl* row_;
    Mark mark_;
    std::string tip_;
    MarkGrab grab_;
  };
  struct LeftBracket final : Control {
    explicit LeftBracket(OverlayControl& row) : Control(row, Mark::start_bracket, "Overlay Trimming") {}
  };
  struct RightBracket final : Control {
    explicit RightBracket(OverlayControl& row) : Control(row, Mark::end_bracket, "Overlay Trimming") {}
  };
  struct MatchThumb final : Control {
    explicit MatchThumb(OverlayControl& row) : Control(row, Mark::match, "Match Frame") {}
  };

  [[nodiscard]] bool IsEmpty() const;
  [[nodiscard]] TW::Overlay& Overlay() const;
  [[nodiscard]] int X(double f) const;
  [[nodiscard]] int Length() const;

  TWTrackline* owner_;
  LeftBracket start_bracket_{*this};
  RightBracket end_bracket_{*this};
  MatchThumb match_thumb_{*this};
  MyFC::SysColorGlyph start_glyph_;
  MyFC::SysColorGlyph end_glyph_;
  MyFC::SysColorGlyph match_glyph_;
  std::shared_ptr<const gdi::surface> trimmed_pattern_;
  std::shared_ptr<const gdi::surface> active_pattern_;
  int offset_ = -1;
  int t0_ = -1;
  int t1_ = -1;
  int match_ = -1;
  // The bar's drag.
  MarkGrab grab_;
  int trimmed_start_ = 0;
  int trimmed_end_ = 0;
  bool slide_ = false;
};

}  // namespace trackline
