#include "trackline/segment_control.h"

#include <algorithm>

#include "trackline/trackline_control.h"

namespace trackline {

SegmentControl::SegmentControl(TWTrackline& trackline, TimeGraph& graph) : trackline_(&trackline), graph_(&graph) {
  graph.AddChild(this);
}

bool SegmentControl::IsBound() const { return index_ != -1 && !trackline_->IsEmpty(); }

TW::Segment* SegmentControl::Segment() const { return IsBound() ? trackline_->Composition()->Segment(index_) : nullptr; }

void SegmentControl::SetIndex(int index) {
  index_ = index;
  if (index == -1) return;
  TW::Segment* segment = trackline_->Composition()->Segment(index);
  segment->SetEventListener(this);
  const Span span = segment->TimeSpan();
  SetSpan(span.first, span.last);
}

void SegmentControl::SetSpan(int first, int last) {
  const int n = trackline_->FrameRange().last;
  const Span span{std::clamp(first, 0, n), std::clamp(last, 0, n)};
  if (span == span_) return;
  span_ = span;
  Invalidate();
}

void SegmentControl::CommitSpan() {
  if (TW::Segment* segment = Segment()) segment->SetTimeSpan(span_);
}

gdi::rect SegmentControl::GetBounds() const {
  if (!IsBound()) return {};
  const int top = kFirstRowTop + kRowHeight * index_ - trackline_->vert_offset();
  return {0, top, graph_->GetSize().cx, top + kRowHeight};
}

std::string SegmentControl::GetToolTipText() const {
  TW::Segment* segment = Segment();
  if (segment == nullptr) return "Segment";
  const Span span = segment->TimeSpan();
  return "Segment [" + std::to_string(span.first) + "-" + std::to_string(span.last) + "]";
}

void SegmentControl::TimeSpanChanged() {
  if (TW::Segment* segment = Segment()) {
    const Span span = segment->TimeSpan();
    SetSpan(span.first, span.last);
  }
}

}  // namespace trackline
