#pragma once
// The rows of a composed frame split into bands that the pool of core/band_pool.h writes at
// once. Every target pixel depends only on the sources, so the result is the same for any number
// of threads and any order of the bands.

#include <cstdint>

namespace composite {

struct RowBand {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
};

// The bands a frame of this size is cut into, for the threads set by set_compose_threads:
// one for a small frame.
std::uint32_t row_band_count(std::uint32_t width, std::uint32_t height);
unsigned compose_thread_count();

template <class Body>
void for_row_bands(std::uint32_t width, std::uint32_t height, const Body& body);

}  // namespace composite

#include "core/band_pool.h"

template <class Body>
void composite::for_row_bands(std::uint32_t width, std::uint32_t height, const Body& body) {
  const std::uint32_t bands = row_band_count(width, height);
  core::for_bands(bands, compose_thread_count(), [&](std::uint32_t b) {
    body(RowBand{core::band_start(height, bands, b), core::band_start(height, bands, b + 1)});
  });
}
