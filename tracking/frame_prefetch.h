// The next frame of a tracking run, loaded and converted on a thread of its own while the
// current one is tracked.
#pragma once

#include <exception>

#include "platform/win32/thread.h"
#include "tracking/frame_context.h"

class FramePrefetch {
 public:
  FramePrefetch(TrackedSegment& segment, unsigned offset, Direction direction);
  // Waits for the load, whose result is then dropped unless taken.
  ~FramePrefetch();
  FramePrefetch(const FramePrefetch&) = delete;
  FramePrefetch& operator=(const FramePrefetch&) = delete;

  // Waits for the frame, under the timing scope "image loading", and hands it over; raises what
  // the load raised.
  void Take(FrameContext& into);

 private:
  FrameContext context_;
  std::exception_ptr error_;
  win32::thread thread_;
};
