#include "tracking/processor.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "core/main_window.h"
#include "model/segment_messages.h"
#include "model/tw_segment.h"
#include "platform/win32/thread.h"
#include "tracking/internal/cache_frame_source.h"
#include "tracking/debug_log.h"
#include "tracking/internal/key_frame.h"

namespace {

// Posts the segment's final status message when it goes, on every way out of a run. Made first,
// it goes last: after the key frame, the "processing" scope, the table and the log redirection
// are released, so the user-interface thread never sees the segment idle while this thread
// still writes its profile.
class FinalStatus {
 public:
  explicit FinalStatus(const TWSegment& segment) : segment_(segment) {}
  ~FinalStatus() { PostToMainWindow(new SegmentStatusMessage(segment_, SegmentState::Idle)); }
  FinalStatus(const FinalStatus&) = delete;
  FinalStatus& operator=(const FinalStatus&) = delete;

 private:
  const TWSegment& segment_;
};

}  // namespace

void ProcessQueue::take(TWSegment*& current) {
  current = items_.front();
  items_.pop_front();
}

bool ProcessQueue::Push(TWSegment* segment) {
  segment->SetQueued(SegmentState::Queued);
  items_.push_back(segment);
  return true;
}

void ProcessQueue::Remove(TWSegment* segment) {
  const auto found = std::find(items_.begin(), items_.end(), segment);
  if (found == items_.end()) return;
  segment->SetQueued(SegmentState::Idle);
  items_.erase(found);
}

void ProcessQueue::Clear() {
  for (TWSegment* segment : items_) segment->SetQueued(SegmentState::Idle);
  items_.clear();
}

Processor::Processor(ImageCache& cache, CPrefetcher& prefetcher) : cache_(cache), prefetcher_(prefetcher) {
  resume();
}

Processor::~Processor() { Shutdown(); }

void Processor::Queue(TWSegment& segment) {
  Feed([&](ProcessQueue& q) { return q.Push(&segment); });
}

void Processor::Remove(TWSegment& segment) {
  std::lock_guard guard(lock());
  queue.Remove(&segment);
  if (current == &segment) stop = true;
}

void Processor::StopAll() {
  CWorkThread::StopAll([](ProcessQueue& q) { q.Clear(); });
}

void Processor::CancelAll() {
  StopAll();
  WaitIdle();
}

void Processor::Run() {
  win32::set_current_thread_priority(win32::thread_priority::below_normal);
  RunQueue();
}

void Processor::Process(TWSegment*& item) {
  TWSegment& segment = *item;
  const FinalStatus final_status(segment);
  // The segment is not the current item once its run ends, whatever a later segment at the same
  // address may be.
  const auto forget = [&] {
    std::lock_guard guard(lock());
    item = nullptr;
  };
  try {
    Track(segment);
  } catch (...) {
    forget();
    throw;
  }
  forget();
}

void Processor::Track(TWSegment& segment) {
  const std::string dir = debug_directory();
  std::unique_ptr<LogFileBuf> log;
  if (!dir.empty()) log = std::make_unique<LogFileBuf>((dir + "Tarnwick.log").c_str());
  open_discrepancy_table();
  struct TableCloser {
    ~TableCloser() { close_discrepancy_table(); }
  } const table_closer;
  const TimingTree::Scope processing(segment.Timing(), "processing");
  CacheFrameSource frames(segment, cache_, prefetcher_);
  TrackedSegment view(segment);
  view.frames = &frames;
  view.stop = &stop;
  view.timing = &segment.Timing();
  if (!dir.empty()) view.discrepancy_log = &discrepancy_table();
  KeyFrame key(&view);
  Span span = view.motion.DataSpan(view.origin);
  TrackDirection(view, Direction::backward, key, span);
  if (!stop) TrackDirection(view, Direction::forward, key, span);
}
