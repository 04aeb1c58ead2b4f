// The tracker's reference frame of the moment: a loaded frame with the segment mask carried to
// it, the region engine that segments that mask and the pixel refiner, and the per-frame step
// that turns the next frame into one absolute transformation.
#pragma once

#include <memory>

#include "image/bitmask.h"
#include "tracking/internal/frame_context.h"
#include "tracking/internal/pixel_refiner.h"
#include "tracking/internal/region_motion_engine.h"

class KeyFrame {
 public:
  explicit KeyFrame(TrackedSegment* segment) : context_(segment) {}

  void MoveToOrigin();
  void MoveTo(Direction direction, unsigned offset);
  // MoveTo's first step: the frame loaded, to be prepared next.
  void LoadAt(Direction direction, unsigned offset);
  // The next frame becomes the key frame.
  void Advance(FrameContext& next);
  void Prepare();

  types::basic_affine<double> Predict(const FrameContext& next, double& discrepancy);
  types::basic_affine<double> SegmentsTransform(const FrameContext& next,
                                                const types::basic_affine<double>& prediction,
                                                double& discrepancy);
  types::basic_affine<double> Refine(const FrameContext& next, types::basic_affine<double> t,
                                     double& discrepancy);
  void LogDiscrepancy(const FrameContext& next, double discrepancy, bool strange);
  // The absolute transformation of the next frame.
  types::basic_affine<double> Track(const FrameContext& next);

  const FrameContext& Context() const { return context_; }
  const img::bitmask& Mask() const { return mask_; }
  const RegionMotionEngine* Engine() const { return engine_.get(); }
  const PixelRefiner* Refiner() const { return refiner_.get(); }

 private:
  const SegmentParams& Params() const { return context_.Segment().params; }
  void CheckFrameSize(const FrameContext& frame) const;

  FrameContext context_;
  img::bitmask mask_;
  std::unique_ptr<RegionMotionEngine> engine_;
  std::unique_ptr<PixelRefiner> refiner_;
};

// Tracks one direction from the frames already computed to the end of the segment's time
// span, appending to its motion; span is the running copy of the data span.
void TrackDirection(TrackedSegment& segment, Direction direction, KeyFrame& key, Span& span);
