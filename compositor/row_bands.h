#pragma once
// The rows of a composed frame split into bands that a small pool of threads writes at once.
// Every target pixel depends only on the sources, so the result is the same for any number of
// threads and any order of the bands.

#include <cstdint>

namespace composite {

struct RowBand {
  std::uint32_t begin = 0;
  std::uint32_t end = 0;
};

using BandFunction = void (*)(const void* context, RowBand rows);

// Calls band(context, rows) for consecutive bands covering rows 0 to height - 1, on the calling
// thread and the pool's. Small frames, and a call made while another one uses the pool, stay
// on the calling thread alone.
void run_row_bands(std::uint32_t width, std::uint32_t height, BandFunction band, const void* context);

template <class Body>
void for_row_bands(std::uint32_t width, std::uint32_t height, const Body& body) {
  run_row_bands(width, height, [](const void* c, RowBand rows) { (*static_cast<const Body*>(c))(rows); }, &body);
}

}  // namespace composite
