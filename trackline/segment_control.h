#pragma once
// One row of the time graph: a segment of the composition by its index. The row is its
// segment's listener and keeps the span as shown, which a bracket drag changes before the drop
// hands it to the model. A row is reused for whatever segment has its index; an unbound row
// (index -1) has no rectangle, draws nothing and is never hit.
#include <string>

#include "model/types/span.h"
#include "model/types/tw_segment.h"
#include "widgets/container.h"

namespace trackline {

class TWTrackline;
class TimeGraph;

class SegmentControl final : public MyFC::Container, public TW::Segment::EventListener {
 public:
  SegmentControl(TWTrackline& trackline, TimeGraph& graph);

  void SetIndex(int index);
  [[nodiscard]] int index() const { return index_; }
  // Clamped to the composition; an unchanged span does nothing.
  void SetSpan(int first, int last);
  [[nodiscard]] Span span() const { return span_; }
  // Hands the shown span to the model, one undoable step.
  void CommitSpan();

  [[nodiscard]] gdi::rect GetBounds() const override;
  [[nodiscard]] bool IsVisible() const override { return IsBound(); }
  [[nodiscard]] std::string GetToolTipText() const override;

  // TW::Segment::EventListener
  void TimeSpanChanged() override;
  void DataSpanChanged() override { Invalidate(); }
  void StateChanged() override { Invalidate(); }
  void Reserved3() override {}
  void Reserved4() override {}

 private:
  [[nodiscard]] bool IsBound() const;
  [[nodiscard]] TW::Segment* Segment() const;

  TWTrackline* trackline_;
  TimeGraph* graph_;
  int index_ = -1;
  Span span_{0, 0};
};

}  // namespace trackline
