#pragma once
// The threads the tracker splits its independent work over: the regions' windows and choices, in
// bands of whole regions, each region's computed as on one thread; the refinement's sums, in
// fixed blocks; and work whose elements stand alone (samples, rows of the key's design, rows of
// a frame), in parts of any size. The result does not depend on the number of threads.

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "core/band_pool.h"

// 1 keeps the work on the calling thread; 0 (the default) uses the machine's cores, at most eight.
void set_tracking_threads(unsigned count);
unsigned tracking_thread_count();

// Sums over many samples or observations are cut into blocks of this many, each summed on its
// own and the blocks' results added in block order: the same rounding for any number of threads.
constexpr std::uint32_t sum_block = 8192;

// Work whose elements are independent of each other and summed nowhere is cut finer than the
// sums, so that every thread gets a share of a few blocks.
constexpr std::uint32_t element_part = 2048;

inline std::uint32_t sum_blocks(std::size_t count) {
  return static_cast<std::uint32_t>((count + sum_block - 1) / sum_block);
}

// Calls body(block, first, end) for each block of sum_block elements of [0, count): on the
// tracker's threads when `parallel`, else on the calling thread. Even two blocks are worth
// more than waking the pool costs.
template <class Body>
void for_sum_blocks(std::size_t count, bool parallel, const Body& body) {
  core::for_bands(sum_blocks(count), parallel ? tracking_thread_count() : 1u, [&](std::uint32_t b) {
    const std::size_t first = std::size_t{b} * sum_block;
    body(b, first, std::min(count, first + sum_block));
  });
}

inline std::uint32_t element_parts(std::size_t count) {
  return static_cast<std::uint32_t>((count + element_part - 1) / element_part);
}

// Calls body(part, first, end) for each part of element_part elements of [0, count) on the
// tracker's threads; fit for work where every element stands alone (integer counts per part
// may be added up in any order).
template <class Body>
void for_element_parts(std::size_t count, const Body& body) {
  core::for_bands(element_parts(count), tracking_thread_count(), [&](std::uint32_t k) {
    const std::size_t first = std::size_t{k} * element_part;
    body(k, first, std::min(count, first + element_part));
  });
}

// Calls body(first, end) for consecutive ranges of [0, count) on the tracker's threads: regions,
// rows, anything whose items stand alone.
template <class Body>
void for_region_bands(std::size_t count, const Body& body) {
  const unsigned threads = tracking_thread_count();
  const auto n = static_cast<std::uint32_t>(count);
  const std::uint32_t bands = std::min<std::uint32_t>(n, threads * 4u);
  core::for_bands(bands, threads, [&](std::uint32_t b) {
    body(std::size_t{core::band_start(n, bands, b)}, std::size_t{core::band_start(n, bands, b + 1)});
  });
}
