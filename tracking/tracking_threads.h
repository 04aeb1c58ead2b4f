#pragma once
// The threads the tracker splits its independent work over: the regions' score windows, in bands
// of whole regions, each window computed as on one thread; and the refinement's samples and
// sums, in fixed blocks. The result does not depend on the number of threads.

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

// Fewer blocks are summed on the calling thread: waking the pool would cost more than it saves.
constexpr std::uint32_t min_parallel_blocks = 16;

inline std::uint32_t sum_blocks(std::size_t count) {
  return static_cast<std::uint32_t>((count + sum_block - 1) / sum_block);
}

// Calls body(block, first, end) for each block of sum_block elements of [0, count): on the
// tracker's threads when `parallel` and the blocks are many, else on the calling thread.
template <class Body>
void for_sum_blocks(std::size_t count, bool parallel, const Body& body) {
  core::for_bands(sum_blocks(count), parallel && sum_blocks(count) >= min_parallel_blocks ? tracking_thread_count() : 1u, [&](std::uint32_t b) {
    const std::size_t first = std::size_t{b} * sum_block;
    body(b, first, std::min(count, first + sum_block));
  });
}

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
