// The frames of one direction's run in turn, each loaded and converted on a thread of its own
// while the tracker works on the one before, so that the tracker only takes it over. At most
// one frame waits ahead; the source is asked by one thread at a time (the loading thread ends
// before the next request) and in the order a single thread would ask it.
#pragma once

#include <exception>
#include <memory>

#include "platform/win32/thread.h"
#include "tracking/internal/frame_context.h"

class FramesAhead {
 public:
  // The run's frames are those at offsets [first, end) in that direction.
  FramesAhead(TrackedSegment& segment, Direction direction, unsigned first, unsigned end);
  FramesAhead(const FramesAhead&) = delete;
  FramesAhead& operator=(const FramesAhead&) = delete;
  // Waits for a load under way (every load ends: it waits for nothing of the tracker's) and
  // drops its frame and its error: the run ended before that frame's turn.
  ~FramesAhead();

  // Makes context the run's next frame: the one loaded ahead, else one loaded now. A load's
  // error is raised here, when its frame's turn comes.
  void Next(FrameContext& context);
  // Starts loading the frame Next gives next, unless it is under way already or the run has
  // ended. On a single tracking thread, or without a thread to spare, Next loads it instead.
  void LoadAhead();

 private:
  // Asks the source for the following frame first, as long as the run reaches it.
  void Load(FrameContext& context, bool aside);
  void WaitForLoad();

  TrackedSegment& segment_;
  const Direction direction_;
  const unsigned end_;
  unsigned next_;  // the offset Next gives
  FrameContext ahead_;
  std::unique_ptr<win32::thread> loading_;
  std::exception_ptr error_;  // the load ahead's, set on its thread
};
