#pragma once
// Random sources and the transformations whose positions are hard for the bilinear readers,
// shared by the tests that compare a row-wise reader with the per-pixel walk.

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "image/image.h"
#include "model/types/affine.h"

namespace compositor_test {

inline img::image<img::bgra> random_image(std::mt19937& rng, std::uint32_t w, std::uint32_t h) {
  img::image<img::bgra> image(w, h);
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) {
      const std::uint32_t r = rng();
      image.rows[y][x] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(r >> 8),
                          static_cast<std::uint8_t>(r >> 16), static_cast<std::uint8_t>(r >> 24)};
    }
  }
  return image;
}

// Transformations from source to target whose positions tie, leave the source or stop being
// finite.
inline std::vector<types::basic_affine<double>> edge_transforms() {
  const double inf = INFINITY;
  return {
      {0.25, -0.25, 1.0, 0.0, 0.0, 1.0},            // pure subpixel shift
      {3.0, 2.0, 1.0 / (1 + 0x1p-14), 0, 0, 2.0},  // steps that tie between two floats
      {1e-30, 1e-30, 1e-3, 0, 0, 1e-3},             // positions near zero, steps of 1000
      {0, 0, 1e12, 0, 0, 1e12},                     // every position rounds to the start
      {-0.0, -0.0, -1.0, 0.0, 0.0, -1.0},           // a mirror through -0
      {0, 0, 0, 0, 0, 0},                           // singular: nothing inside
      {inf, 0, 1, 0, 0, 1},                         // non-finite positions
  };
}

}  // namespace compositor_test
