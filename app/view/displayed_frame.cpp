#include "app/view/displayed_frame.h"

#include <mutex>

#include "compositor/cache_key.h"
#include "platform/ui/application.h"

void DisplayedFrame::Swap(CacheRef& handle) {
  std::lock_guard guard(lock_);
  if (frame_.get() != handle.get()) {
    frame_.swap(handle);
    painted_ = false;
  }
  if (repaintPending_) {
    repaintPending_ = false;
    // The image area depends on the view's scroll state, which only the UI thread reads; the
    // painting of the whole window redraws margin and frame exactly once.
    if (const ui::window_id window = view.load()) ui::InvalidateFromAnyThread(window);
  }
}

void DisplayedFrame::Release() {
  std::lock_guard guard(lock_);
  frame_.reset();
}

bool DisplayedFrame::Shows(const MergeDetails& request) {
  std::lock_guard guard(lock_);
  return frame_ && frame_->key.Equals(CacheKey(request));
}

bool DisplayedFrame::ShowsMask(const img::bitmask* mask) {
  std::lock_guard guard(lock_);
  return frame_ && frame_->key.is_request() && frame_->key.request().MaskImage == mask;
}

void DisplayedFrame::MarkUnpainted() {
  std::lock_guard guard(lock_);
  painted_ = false;
}

void DisplayedFrame::AwaitRepaint() {
  std::lock_guard guard(lock_);
  repaintPending_ = true;
}

bool DisplayedFrame::StopAwaitingRepaint() {
  std::lock_guard guard(lock_);
  repaintPending_ = false;
  return painted_;
}

bool DisplayedFrame::RepaintPending() {
  std::lock_guard guard(lock_);
  return repaintPending_;
}
