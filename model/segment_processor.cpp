#include "model/segment_processor.h"

#include <atomic>

namespace {

std::atomic<SegmentProcessor*>& Installed() {
  static std::atomic<SegmentProcessor*> processor{nullptr};
  return processor;
}

}  // namespace

SegmentProcessor* SetSegmentProcessor(SegmentProcessor* processor) { return Installed().exchange(processor); }

SegmentProcessor* InstalledSegmentProcessor() { return Installed().load(); }

bool IsProcessing() {
  SegmentProcessor* processor = InstalledSegmentProcessor();
  return processor != nullptr && !processor->IdleEvent().wait(0);
}

void CancelAllProcessing() {
  if (SegmentProcessor* processor = InstalledSegmentProcessor()) processor->CancelAll();
}
