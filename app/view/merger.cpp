#include "app/view/merger.h"

#include <mutex>

#include "app/view/change_cursor_message.h"
#include "platform/win32/thread.h"

bool same_request(const MergeDetails& a, const MergeDetails& b) {
  return a.Underlay == b.Underlay && a.Overlay == b.Overlay && a.Mask == b.Mask && a.InverseMask == b.InverseMask &&
         a.Background == b.Background && a.OverlayOpacity == b.OverlayOpacity && a.MaskColor == b.MaskColor &&
         a.MaskOpacity == b.MaskOpacity && a.Interpolation == b.Interpolation && a.Width == b.Width &&
         a.Height == b.Height && a.UnderlayFile == b.UnderlayFile && a.UnderlayTransform == b.UnderlayTransform &&
         a.OverlayFile == b.OverlayFile && a.OverlayTransform == b.OverlayTransform &&
         a.AlphaInterpretation == b.AlphaInterpretation && a.MaskImage == b.MaskImage &&
         a.MaskTransform == b.MaskTransform;
}

Merger::Merger(DisplayedFrame& displayed, ImageCache& cache) : displayed_(displayed), cache_(cache) { resume(); }

Merger::~Merger() { Shutdown(); }

void Merger::Enqueue(const MergeDetails& request) {
  queue.pending = request;
  queue.pendingEmpty = false;
  Wake();
}

Merger::Handover Merger::QueueIfNew(const MergeDetails& request) {
  std::lock_guard guard(lock());
  if (!queue.empty() || !same_request(request, current)) {
    stop = true;
    Enqueue(request);
    return Handover::queued;
  }
  return Handover::current;
}

void Merger::Requeue(const MergeDetails& request) {
  std::lock_guard guard(lock());
  Enqueue(request);
}

void Merger::DropPending() {
  std::lock_guard guard(lock());
  stop = true;
  queue.pendingEmpty = true;
}

void Merger::Run() {
  win32::set_current_thread_priority(win32::thread_priority::below_normal);
  RunQueue();
}

std::string Merger::LastFailure() {
  std::lock_guard guard(failure_lock_);
  return failure_;
}

void Merger::OnError(const char* text) {
  {
    std::lock_guard guard(failure_lock_);
    failure_ = text;
  }
  CWorkThread::OnError(text);
}

void Merger::Process(MergeDetails& request) {
  PostToMainWindow(new ChangeCursorMessage(!cache_.IsComposed(request)));
  CacheRef frame;
  cache_.GetComposedRef(frame, stop, request, true);
  {
    std::lock_guard guard(failure_lock_);
    failure_.clear();
  }
  if (frame && !stop) displayed_.Swap(frame);
  frame.reset();
  std::lock_guard guard(lock());
  if (queue.empty()) PostToMainWindow(new ChangeCursorMessage(false));
}
