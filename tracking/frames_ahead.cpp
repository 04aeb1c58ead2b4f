#include "tracking/internal/frames_ahead.h"

#include <system_error>
#include <utility>

#include "tracking/internal/tracking_threads.h"

FramesAhead::FramesAhead(TrackedSegment& segment, Direction direction, unsigned first, unsigned end)
    : segment_(segment), direction_(direction), end_(end), next_(first), ahead_(&segment) {}

FramesAhead::~FramesAhead() {
  if (loading_) loading_->wait();
}

void FramesAhead::Load(FrameContext& context, bool aside) {
  if (next_ + 1 < end_) segment_.frames->Prefetch(context.FrameAtOffset(next_ + 1, direction_));
  const int frame = context.FrameAtOffset(next_, direction_);
  if (aside) {
    context.LoadAside(frame);
  } else {
    context.LoadFrame(frame);
  }
}

void FramesAhead::WaitForLoad() {
  loading_->wait();
  loading_.reset();
  if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void FramesAhead::Next(FrameContext& context) {
  if (loading_) {
    const TimingTree::Scope scope = context.TimingScope("image loading");
    WaitForLoad();
    context.Swap(ahead_);
  } else {
    Load(context, false);
  }
  ++next_;
}

void FramesAhead::LoadAhead() {
  if (loading_ || next_ >= end_ || tracking_thread_count() < 2) return;
  try {
    loading_ = std::make_unique<win32::thread>(
        [this] {
          try {
            Load(ahead_, true);
          } catch (...) {
            error_ = std::current_exception();
          }
          return 0u;
        },
        false);
  } catch (const std::system_error&) {
    // No thread to spare: Next loads the frame on the tracker's.
  }
}
