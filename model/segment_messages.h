#pragma once
// The processing thread's progress, executed on the user-interface thread. A message names its
// segment by identity: when it runs after the segment has left the document (a closed project,
// a deleted segment), it does nothing.
#include <cstdint>

#include "core/main_window.h"
#include "model/segment_state.h"

class CompositionDocument;
class TWSegment;

// A run's direction starts (3 backward, 2 forward) or the segment's processing ended (0).
class SegmentStatusMessage : public TWMessage {
 public:
  SegmentStatusMessage(const TWSegment& segment, SegmentState code);
  void Execute() override;
  SegmentState Code() const { return code_; }

 private:
  CompositionDocument* document_;
  std::uint64_t segment_;
  SegmentState code_;
};

// The segment's computed frames are now [first, last); `frame` is the one just computed.
class SegmentDataSpanMessage : public TWMessage {
 public:
  SegmentDataSpanMessage(const TWSegment& segment, int first, int last, int frame);
  void Execute() override;

 private:
  CompositionDocument* document_;
  std::uint64_t segment_;
  int first_;
  int last_;
  int frame_;
};
