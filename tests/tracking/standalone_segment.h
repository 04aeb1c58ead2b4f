#pragma once
// A segment outside any document and the tracker's view of it, for running the engine alone.
#include "model/tw_segment.h"
#include "tracking/internal/tracked_segment.h"

struct StandaloneSegment {
  // The parameters are the segment's own, set through run.segment.LoadedParameters().
  StandaloneSegment(int origin, Span time, const img::bitmask& mask, FrameSource* frames)
      : view(Filled(segment, origin, time, mask)) {
    view.frames = frames;
  }

  TWSegment segment;
  TrackedSegment view;

 private:
  static TWSegment& Filled(TWSegment& s, int origin, Span time, const img::bitmask& mask) {
    s.SetLoaded(origin, time, s.Data()->DataSpan(origin));
    s.LoadedMask().assign(mask);
    return s;
  }
};
