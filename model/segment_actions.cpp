#include "model/internal/segment_actions.h"

#include "model/tw_segment.h"

namespace {

// Stops a run of the segment, so that its record can be replaced.
void Stop(TWSegment& segment) {
  if (segment.State() != SegmentState::Idle) segment.CancelProcessing();
}

}  // namespace

SegmentTimeSpanAction::SegmentTimeSpanAction(TWSegment& segment, Span value)
    : BasicChangeValueAction(value, "Adjust Segment"), segment_(segment) {}
Span SegmentTimeSpanAction::Current() { return segment_.TimeSpan(); }
void SegmentTimeSpanAction::Apply(Span value) { segment_.SetTimeSpan(value.first, value.last); }

bool SegmentTrimAction::Do() {
  if (segment_.State() != SegmentState::Idle) return false;
  if (saved_ == nullptr) saved_ = segment_.Data();
  segment_.TrimData();
  return true;
}

void SegmentTrimAction::Undo() {
  Stop(segment_);
  segment_.SetData(saved_);
}

bool SegmentDataAction::Do() {
  if (!ApplyChange()) return false;
  if (new_ == nullptr) {
    old_ = segment_.Data();
    new_ = std::make_shared<TWSegmentData>();
  }
  segment_.SetData(new_);
  return true;
}

void SegmentDataAction::Undo() {
  Stop(segment_);
  RestoreChange();
  segment_.SetData(old_);
}

bool SegmentParamsAction::ApplyChange() {
  if (segment_.State() != SegmentState::Idle) return false;
  old_ = segment_.Parameters();
  segment_.SetParameters(new_);
  return !(segment_.Parameters() == old_);
}

void SegmentParamsAction::RestoreChange() { segment_.SetParameters(old_); }

SegmentMaskAction::SegmentMaskAction(TWSegment& segment, const img::bitmask& mask)
    : SegmentDataAction(segment) {
  new_.assign(mask);
}

bool SegmentMaskAction::ApplyChange() {
  if (segment_.State() != SegmentState::Idle) return false;
  old_.assign(segment_.Mask());
  segment_.SetMask(new_);
  return true;
}

void SegmentMaskAction::RestoreChange() { segment_.SetMask(old_); }
