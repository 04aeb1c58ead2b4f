// What the tracker reads and writes of a segment: its key frame (the origin), its spans, its
// parameters and mask, and the motion computed so far.
#pragma once

#include <atomic>
#include <ostream>
#include <vector>

#include "core/timing_tree.h"
#include "image/bitmask.h"
#include "model/segment_params.h"
#include "model/types/affine.h"
#include "model/types/span.h"
#include "tracking/frame_source.h"

// One absolute transformation per frame, from the origin to that frame. backward[k] is frame
// origin - 1 - k; forward[k] is frame origin + k, forward[0] the identity of the origin.
struct SegmentMotion {
  std::vector<types::basic_affine<double>> backward;
  std::vector<types::basic_affine<double>> forward{types::identity<double>()};

  Span DataSpan(int origin) const {
    return {origin - static_cast<int>(backward.size()), origin + static_cast<int>(forward.size())};
  }
};

enum class Direction { backward = 0, forward = 1 };

struct TrackedSegment {
  int origin = 0;
  Span time;  // frames [first, last) to be covered
  SegmentParams params;
  img::bitmask mask;  // painted on the origin frame; the frames' size
  SegmentMotion motion;
  FrameSource* frames = nullptr;
  const std::atomic<bool>* stop = nullptr;  // polled before and after each frame
  std::ostream* discrepancy_log = nullptr;  // rows of the discrepancy table, when wanted
  TimingTree* timing = nullptr;             // the segment's profile, when kept

  bool Stopped() const { return stop && stop->load(); }
  // Appends the transformation of the next frame in that direction and widens the running
  // data span by it.
  void AddFrameTransform(Direction direction, Span& span, const types::basic_affine<double>& t);
};
