#include "model/segment_messages.h"

#include "model/composition_document.h"
#include "model/tw_segment.h"

SegmentStatusMessage::SegmentStatusMessage(const TWSegment& segment, SegmentState code)
    : document_(segment.Document()), segment_(segment.Id()), code_(code) {}

void SegmentStatusMessage::Execute() {
  TWSegment* segment = document_ != nullptr ? document_->FindSegment(segment_) : nullptr;
  if (segment == nullptr) return;
  segment->SetQueued(code_);
  if (code_ == SegmentState::Idle) document_->Shell().SegmentProcessingEnded(*segment);
}

SegmentDataSpanMessage::SegmentDataSpanMessage(const TWSegment& segment, int first, int last, int frame)
    : document_(segment.Document()), segment_(segment.Id()), first_(first), last_(last), frame_(frame) {}

void SegmentDataSpanMessage::Execute() {
  TWSegment* segment = document_ != nullptr ? document_->FindSegment(segment_) : nullptr;
  if (segment == nullptr) return;
  segment->SetDataSpan(first_, last_);
  document_->UndoQueue().MarkModified();
  document_->Shell().UpdateTitle();
  document_->Shell().SegmentFrameComputed(*segment, frame_);
}
