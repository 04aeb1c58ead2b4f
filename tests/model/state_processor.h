#pragma once
// A segment processor that only keeps the states, installed for its lifetime: a queued segment
// stays queued until it is removed, and nothing is ever tracked.
#include "model/segment_processor.h"
#include "model/tw_segment.h"
#include "platform/win32/event.h"

namespace test {

class state_processor final : public SegmentProcessor {
 public:
  state_processor() { previous_ = SetSegmentProcessor(this); }
  ~state_processor() override { SetSegmentProcessor(previous_); }
  state_processor(const state_processor&) = delete;
  state_processor& operator=(const state_processor&) = delete;

  void Queue(TWSegment& segment) override { segment.SetQueued(SegmentState::Queued); }
  void Remove(TWSegment& segment) override { segment.SetQueued(SegmentState::Idle); }
  void StopAll() override {}
  void CancelAll() override {}
  win32::event& IdleEvent() override { return idle_; }

 private:
  SegmentProcessor* previous_;
  win32::event idle_{true, true};
};

}  // namespace test
