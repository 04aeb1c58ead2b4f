#pragma once
// The one slot that holds the composed frame on screen. The composing thread swaps finished
// frames in; the UI thread draws or writes the frame under the same lock, so it cannot be
// replaced meanwhile.
#include <atomic>
#include <mutex>

#include "compositor/cache_store.h"
#include "compositor/image_cache.h"
#include "platform/ui/message.h"
#include "platform/win32/critical_section.h"

class DisplayedFrame {
 public:
  // Exchanges the frame on screen with the handle's; repaints the view when it waits for one.
  // Callable from any thread.
  void Swap(CacheRef& handle);
  // Releases the frame on screen (under the lock).
  void Release();
  // Whether the frame on screen is the entry of that request (under the lock).
  bool Shows(const MergeDetails& request);
  // Whether the frame on screen was composed with the mask (under the lock).
  bool ShowsMask(const img::bitmask* mask);

  // Calls fn with the frame on screen (null when there is none) under the lock, so that the
  // frame cannot be replaced while fn draws or writes it; fn answers whether it painted it.
  template <class Fn>
  void WithFrame(Fn&& fn) {
    std::lock_guard guard(lock_);
    if (fn(static_cast<const CacheEntry*>(frame_.get()))) painted_ = true;
  }
  // The frame on screen must be painted again (the way it is drawn changed).
  void MarkUnpainted();
  // The view waits for a frame: the next one swapped in repaints it.
  void AwaitRepaint();
  // The view waits no more; answers whether the frame on screen is painted.
  bool StopAwaitingRepaint();
  [[nodiscard]] bool RepaintPending();

  // The view's window, repainted when a frame it waits for arrives; 0 while it has none.
  std::atomic<ui::window_id> view{0};

 private:
  win32::critical_section lock_;
  // Guarded by the lock.
  bool repaintPending_ = false;
  bool painted_ = false;
  CacheRef frame_;
};
