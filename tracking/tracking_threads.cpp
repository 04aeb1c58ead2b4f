#include "tracking/internal/tracking_threads.h"

#include <atomic>

namespace {

std::atomic<unsigned> configured_threads{0};

}  // namespace

void set_tracking_threads(unsigned count) { configured_threads.store(count, std::memory_order_relaxed); }

unsigned tracking_thread_count() {
  const unsigned n = configured_threads.load(std::memory_order_relaxed);
  return n ? n : core::default_band_threads();
}
