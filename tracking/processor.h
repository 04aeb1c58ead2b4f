#pragma once
// The worker that tracks queued segments one at a time: backward from each key frame, then
// forward, frames read through the image cache with the prefetcher ahead, progress posted to the
// main window.
#include <deque>

#include "compositor/image_cache.h"
#include "core/work_thread.h"
#include "model/segment_processor.h"
#include "tracking/prefetcher.h"

class TWSegment;

// Segments waiting for the processor, first in, first out; it does not own them. Used under the
// processor's lock.
class ProcessQueue {
 public:
  bool empty() const { return items_.empty(); }
  void take(TWSegment*& current);
  // The segment becomes Queued and joins the end.
  bool Push(TWSegment* segment);
  // A waiting segment leaves the queue and becomes Idle.
  void Remove(TWSegment* segment);
  // Every waiting segment becomes Idle, in queue order; then the queue is empty.
  void Clear();
  const std::deque<TWSegment*>& items() const { return items_; }

 private:
  std::deque<TWSegment*> items_;
};

class Processor : public CWorkThread<TWSegment*, ProcessQueue>, public SegmentProcessor {
 public:
  Processor(ImageCache& cache, CPrefetcher& prefetcher);
  ~Processor() override;

  void Queue(TWSegment& segment) override;
  void Remove(TWSegment& segment) override;
  void StopAll() override;
  void CancelAll() override;
  win32::event& IdleEvent() override { return idle; }

 protected:
  void Run() override;
  void Process(TWSegment*& segment) override;

 private:
  void Track(TWSegment& segment);

  ImageCache& cache_;
  CPrefetcher& prefetcher_;
};
