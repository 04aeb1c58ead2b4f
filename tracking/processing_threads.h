#pragma once
// The two processing workers as the program runs them: made once after the image cache, the
// prefetcher first, installed as the document's way to the processor while they live, and
// stopped in reverse order before the cache goes.
#include "compositor/image_cache.h"
#include "model/segment_processor.h"
#include "tracking/prefetcher.h"
#include "tracking/processor.h"

class ProcessingThreads {
 public:
  explicit ProcessingThreads(ImageCache& cache)
      : prefetcher_(cache), processor_(cache, prefetcher_), previous_(SetSegmentProcessor(&processor_)) {}
  ~ProcessingThreads() {
    SetSegmentProcessor(previous_);
    processor_.Shutdown();
    prefetcher_.Shutdown();
  }
  ProcessingThreads(const ProcessingThreads&) = delete;
  ProcessingThreads& operator=(const ProcessingThreads&) = delete;

  Processor& processor() { return processor_; }
  CPrefetcher& prefetcher() { return prefetcher_; }

 private:
  CPrefetcher prefetcher_;
  Processor processor_;
  SegmentProcessor* previous_;
};
