#pragma once
// The threads the tracker splits its independent work over (the regions' score windows), in
// bands of whole regions: every region's window is computed as on one thread, so the result does
// not depend on the number.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/band_pool.h"

// 1 keeps the work on the calling thread; 0 (the default) uses the machine's cores, at most eight.
void set_tracking_threads(unsigned count);
unsigned tracking_thread_count();

// Calls body(first, end) for consecutive ranges of [0, count) on the tracker's threads.
template <class Body>
void for_region_bands(std::size_t count, const Body& body) {
  const unsigned threads = tracking_thread_count();
  const auto n = static_cast<std::uint32_t>(count);
  const std::uint32_t bands = std::min<std::uint32_t>(n, threads * 4u);
  core::for_bands(bands, threads, [&](std::uint32_t b) {
    body(std::size_t{core::band_start(n, bands, b)}, std::size_t{core::band_start(n, bands, b + 1)});
  });
}
