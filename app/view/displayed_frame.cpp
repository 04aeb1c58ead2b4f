#include "app/view/displayed_frame.h"

#include <mutex>

#include "compositor/cache_key.h"
#include "platform/ui/application.h"

void DisplayedFrame::Swap(CacheRef& handle) {
  std::lock_guard guard(lock);
  if (frame.get() != handle.get()) {
    frame.swap(handle);
    painted = false;
  }
  if (repaintPending) {
    repaintPending = false;
    // The image area depends on the view's scroll state, which only the UI thread reads; the
    // painting of the whole window redraws margin and frame exactly once.
    if (const ui::window_id window = view.load()) ui::InvalidateFromAnyThread(window);
  }
}

void DisplayedFrame::Release() {
  std::lock_guard guard(lock);
  frame.reset();
}

bool DisplayedFrame::Shows(const MergeDetails& request) {
  std::lock_guard guard(lock);
  return frame && frame->key.Equals(CacheKey(request));
}

bool DisplayedFrame::ShowsMask(const img::bitmask* mask) {
  std::lock_guard guard(lock);
  return frame && frame->key.is_request() && frame->key.request().MaskImage == mask;
}
