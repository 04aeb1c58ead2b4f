#pragma once
// The rows of a composed frame split into bands that the pool of core/band_pool.h writes at
// once. Every target pixel depends only on the sources, so the result is the same for any number
// of threads and any order of the bands.

#include <algorithm>
#include <cstdint>

#include "core/band_pool.h"

namespace composite {

struct RowBand {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
};

// Bands start on multiples of this many rows: the tiled kernels read strips of eight rows,
// and a band whose rows end in part of a strip steps the strip's unused lanes too.
inline constexpr std::uint32_t kBandRowUnit = 8;

// The bands a frame of this size is cut into, for the threads set by set_compose_threads:
// one for a small frame.
std::uint32_t row_band_count(std::uint32_t width, std::uint32_t height);
unsigned compose_thread_count();

// The first row of band b of `bands` over `height` rows; band `bands` starts at `height`.
inline std::uint32_t band_row(std::uint32_t height, std::uint32_t bands, std::uint32_t b) {
  const std::uint32_t units = (height + kBandRowUnit - 1) / kBandRowUnit;
  return std::min(height, core::band_start(units, bands, b) * kBandRowUnit);
}

template <class Body>
void for_row_bands(std::uint32_t width, std::uint32_t height, const Body& body);

}  // namespace composite

template <class Body>
void composite::for_row_bands(std::uint32_t width, std::uint32_t height, const Body& body) {
  const std::uint32_t bands = row_band_count(width, height);
  core::for_bands(bands, compose_thread_count(), [&](std::uint32_t b) {
    body(RowBand{band_row(height, bands, b), band_row(height, bands, b + 1)});
  });
}
