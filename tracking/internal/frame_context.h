// One frame of the tracker: which frame it is, its source pixels held while the context lives,
// and the frame as a float image.
#pragma once

#include <memory>
#include <string>

#include "image/image.h"
#include "tracking/internal/float_image.h"
#include "tracking/internal/tracked_segment.h"

class FrameContext {
 public:
  explicit FrameContext(TrackedSegment* segment) : segment_(segment) {}

  void Swap(FrameContext& other);
  // A load lets the pixels held before go first, so that they and the new frame's are never
  // held together.
  void Load();
  void LoadFrame(int frame);
  void LoadAtOffset(unsigned offset, Direction direction);
  // As LoadFrame, on a thread beside the tracker's: untimed (the profile is the tracker's), the
  // conversion on the calling thread alone.
  void LoadAside(int frame);
  int FrameAtOffset(unsigned offset, Direction direction) const;
  std::string FileName() const { return segment_->frames->FileName(frame_); }
  // Distance from the origin; the direction is backward only for frames before it.
  unsigned OffsetFromOrigin(Direction* direction = nullptr) const;
  // The segment's stored transformation of this frame.
  const types::basic_affine<double>& Transform() const;
  const types::basic_affine<double>& TransformAt(Direction direction, unsigned offset) const;

  int Frame() const { return frame_; }
  TrackedSegment& Segment() const { return *segment_; }
  const FloatImage& Image() const { return float_image_; }
  TimingTree::Scope TimingScope(const std::string& name) const {
    return TimingTree::Scope::OptionalScope(segment_->timing, name);
  }

 private:
  TrackedSegment* segment_;
  int frame_ = -1;
  std::shared_ptr<const img::image<img::bgra>> source_;
  FloatImage float_image_;
};
