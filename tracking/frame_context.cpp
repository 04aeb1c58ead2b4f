#include "tracking/internal/frame_context.h"

#include <utility>

void FrameContext::Swap(FrameContext& other) {
  std::swap(segment_, other.segment_);
  std::swap(frame_, other.frame_);
  source_.swap(other.source_);
  float_image_.swap(other.float_image_);
}

void FrameContext::Load() {
  const TimingTree::Scope scope = TimingScope("image loading");
  source_.reset();
  source_ = segment_->frames->Load(frame_);
  img::to_float(float_image_, *source_);
}

void FrameContext::LoadFrame(int frame) {
  frame_ = frame;
  Load();
}

void FrameContext::LoadAtOffset(unsigned offset, Direction direction) { LoadFrame(FrameAtOffset(offset, direction)); }

void FrameContext::LoadAside(int frame) {
  frame_ = frame;
  source_.reset();
  source_ = segment_->frames->Load(frame_);
  img::to_float(float_image_, *source_, false);
}

int FrameContext::FrameAtOffset(unsigned offset, Direction direction) const {
  const int o = static_cast<int>(offset);
  return direction == Direction::forward ? segment_->origin + o : segment_->origin - o;
}

unsigned FrameContext::OffsetFromOrigin(Direction* direction) const {
  const int origin = segment_->origin;
  const bool before = frame_ < origin;
  if (direction) *direction = before ? Direction::backward : Direction::forward;
  return static_cast<unsigned>(before ? origin - frame_ : frame_ - origin);
}

const types::basic_affine<double>& FrameContext::Transform() const {
  Direction d;
  const unsigned offset = OffsetFromOrigin(&d);
  return TransformAt(d, offset);
}

const types::basic_affine<double>& FrameContext::TransformAt(Direction direction, unsigned offset) const {
  const TWSegmentData& m = segment_->motion;
  if (direction == Direction::backward && offset > 0) return m.backward.at(offset - 1);
  return direction == Direction::forward ? m.forward.at(offset) : m.forward.at(0);
}
