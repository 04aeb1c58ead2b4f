#include "tracking/frame_prefetch.h"

FramePrefetch::FramePrefetch(TrackedSegment& segment, unsigned offset, Direction direction)
    : context_(&segment),
      thread_(
          [this, offset, direction] {
            try {
              context_.LoadAtOffsetUntimed(offset, direction);
            } catch (...) {
              error_ = std::current_exception();
            }
            return 0u;
          },
          false) {}

FramePrefetch::~FramePrefetch() { thread_.wait(); }

void FramePrefetch::Take(FrameContext& into) {
  {
    const TimingTree::Scope scope = context_.TimingScope("image loading");
    thread_.wait();
  }
  if (error_) std::rethrow_exception(error_);
  into.Swap(context_);
}
