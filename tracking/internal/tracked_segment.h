// What the tracker reads and writes of a segment for one run: its key frame (the origin), its
// spans, its parameters and mask, and the segment's own motion record, which the run appends to.
#pragma once

#include <atomic>
#include <ostream>

#include "core/timing_tree.h"
#include "image/bitmask.h"
#include "model/segment_params.h"
#include "model/tw_segment.h"
#include "model/tw_segment_data.h"
#include "model/types/affine.h"
#include "model/types/span.h"
#include "tracking/frame_source.h"

enum class Direction { backward = 0, forward = 1 };

// A view of the segment, not a copy: the run is the record's only writer, so it reads the
// lists without the segment's lock, and appends under it through the segment.
struct TrackedSegment {
  explicit TrackedSegment(TWSegment& tracked)
      : segment(tracked),
        origin(tracked.KeyFrame()),
        time(tracked.TimeSpan()),
        params(tracked.Parameters()),
        mask(tracked.Mask()),
        motion(*tracked.Data()) {}

  TWSegment& segment;
  const int origin;
  const Span time;  // frames [first, last) to be covered
  const SegmentParams& params;
  const img::bitmask& mask;  // painted on the origin frame; the frames' size
  const TWSegmentData& motion;
  FrameSource* frames = nullptr;
  const std::atomic<bool>* stop = nullptr;  // polled before and after each frame
  std::ostream* discrepancy_log = nullptr;  // rows of the discrepancy table, when wanted
  TimingTree* timing = nullptr;             // the segment's profile, when kept

  bool Stopped() const { return stop && stop->load(); }
  // Tells the main window that the run of that direction starts.
  void DirectionStarts(Direction direction) const;
  // Appends the transformation of the next frame in that direction and widens the running
  // data span by it.
  void AddFrameTransform(Direction direction, Span& span, const types::basic_affine<double>& t) {
    segment.AddFrameTransform(direction == Direction::forward, span, t);
  }
};
