#pragma once
// The one slot that holds the composed frame on screen. The composing thread swaps finished
// frames in; the UI thread draws or writes the frame under the same lock, so it cannot be
// replaced meanwhile.
#include <atomic>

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

  // The view's window, repainted when a frame it waits for arrives; 0 while it has none.
  std::atomic<ui::window_id> view{0};
  win32::critical_section lock;
  // Guarded by the lock.
  bool repaintPending = false;
  bool painted = false;
  CacheRef frame;
};
