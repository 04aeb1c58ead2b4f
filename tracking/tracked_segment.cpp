#include "tracking/internal/tracked_segment.h"

#include "core/main_window.h"
#include "model/segment_messages.h"

void TrackedSegment::DirectionStarts(Direction direction) const {
  if (segment.Document() == nullptr) return;
  const SegmentState code =
      direction == Direction::forward ? SegmentState::TrackingForward : SegmentState::TrackingBackward;
  PostToMainWindow(new SegmentStatusMessage(segment, code));
}
