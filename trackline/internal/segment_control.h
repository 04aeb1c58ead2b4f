#pragma once
// One row of the time graph: a segment of the composition by its index. The row is its
// segment's listener and keeps the span as shown, which a bracket drag changes before the drop
// hands it to the model. A press makes the segment active or starts and ends mask editing on
// its key frame, a double click starts or cancels tracking, and dragging the row moves the
// segment in the order. A row is reused for whatever segment has its index; an unbound row
// (index -1) has no rectangle, draws nothing and is never hit.
#include <string>

#include "model/types/span.h"
#include "model/types/tw_segment.h"
#include "trackline/internal/mark_grab.h"
#include "widgets/container.h"

namespace trackline {

class TWTrackline;
class TimeGraph;

class SegmentControl final : public MyFC::Container, public TW::Segment::EventListener {
 public:
  SegmentControl(TWTrackline& trackline, TimeGraph& graph);

  void SetIndex(int index);
  // No segment any more; the bound one loses its listener.
  void Unbind();
  [[nodiscard]] int index() const { return index_; }
  // Clamped to the composition; an unchanged span does nothing.
  void SetSpan(int first, int last);
  [[nodiscard]] Span span() const { return span_; }
  // Hands the shown span to the model, one undoable step.
  void CommitSpan();

  [[nodiscard]] gdi::rect GetBounds() const override;
  [[nodiscard]] bool IsVisible() const override { return IsBound(); }
  [[nodiscard]] std::string GetToolTipText() const override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  void OnLeftDown(unsigned flags, gdi::point p) override;
  void OnLeftDoubleClick(unsigned flags, gdi::point p) override;
  bool OnBeginDrag(unsigned flags, gdi::point press, gdi::point p) override;
  void OnDrag(unsigned flags, gdi::point p) override;
  void OnDrop(unsigned flags, gdi::point p) override;

  // TW::Segment::EventListener
  void TimeSpanChanged() override;
  void DataSpanChanged() override { Invalidate(); }
  void StateChanged() override { Invalidate(); }
  void Reserved3() override {}
  void Reserved4() override {}

 private:
  // A bracket at one end of the span.
  class Control : public MyFC::Control {
   public:
    Control(SegmentControl& row, bool start, std::string tip);
    [[nodiscard]] gdi::rect GetBounds() const override;
    [[nodiscard]] std::string GetToolTipText() const override { return tip_; }
    void OnLeftDown(unsigned flags, gdi::point p) override;
    bool OnBeginDrag(unsigned flags, gdi::point press, gdi::point p) override;
    void OnDrag(unsigned flags, gdi::point p) override;
    void OnDrop(unsigned flags, gdi::point p) override;

   private:
    SegmentControl* row_;
    bool start_;
    std::string tip_;
    MarkGrab grab_;
  };
  struct LeftBracket final : Control {
    explicit LeftBracket(SegmentControl& row) : Control(row, true, "Segment Back End") {}
  };
  struct RightBracket final : Control {
    explicit RightBracket(SegmentControl& row) : Control(row, false, "Segment Front End") {}
  };

  [[nodiscard]] bool IsBound() const;
  [[nodiscard]] TW::Segment* Segment() const;
  [[nodiscard]] int X(double f) const;
  [[nodiscard]] int Key() const;
  // The segment's extent with its brackets, and its key-frame glyph, in row coordinates.
  [[nodiscard]] gdi::rect Extent() const;
  [[nodiscard]] gdi::rect KeyGlyph() const;
  [[nodiscard]] int DropIndexAt(gdi::point p) const;
  void PaintSpan(gdi::device_context& dc, TW::Segment& segment);

  TWTrackline* trackline_;
  TimeGraph* graph_;
  LeftBracket start_bracket_{*this};
  RightBracket end_bracket_{*this};
  int index_ = -1;
  Span span_{0, 0};
  // Offsets of the pattern fills' origin; a moving pattern would advance them.
  int pattern_dx_ = 0;
  int pattern_dy_ = 0;
};

}  // namespace trackline
