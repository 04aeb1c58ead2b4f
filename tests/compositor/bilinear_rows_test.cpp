// The AVX2 bilinear row reader against the per-pixel sampler walk it replaces: the same bytes for
// every pixel, over random sources and transformations, including the ones whose positions
// cross many binades of the floats, fall outside the source or stop being finite.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "compositor/bilinear_rows.h"

#if defined(__x86_64__)
namespace {

using composite::BilinearSampler;
using composite::Underlay;
using Affine = types::basic_affine<double>;

img::image<img::bgra> random_image(std::mt19937& rng, std::uint32_t w, std::uint32_t h) {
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

// The pixels of target row y as the per-pixel walk reads them.
std::vector<std::uint32_t> walked_row(BilinearSampler<Underlay> sampler, std::uint32_t y,
                                      std::uint32_t width, std::uint32_t background) {
  std::vector<std::uint32_t> row(width);
  sampler.start_row(y);
  for (auto& p : row) {
    p = background;
    sampler.ReadPacked(p);
    sampler.advance();
  }
  return row;
}

std::vector<std::uint32_t> avx2_row(BilinearSampler<Underlay> sampler, std::uint32_t y,
                                    std::uint32_t width, std::uint32_t background) {
  std::vector<std::uint32_t> row(width);
  sampler.start_row(y);
  composite::read_bilinear_row_avx2(sampler, background, reinterpret_cast<img::bgra*>(row.data()), width);
  return row;
}

TEST(BilinearRows, Avx2ReaderMatchesThePerPixelWalk) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(7);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  const double inf = INFINITY;
  // Transformations from source to target; the random ones get their coefficients below.
  const std::vector<Affine> fixed = {
      {0.25, -0.25, 1.0, 0.0, 0.0, 1.0},               // pure subpixel shift
      {3.0, 2.0, 1.0 / (1 + 0x1p-14), 0, 0, 2.0},     // steps that tie between two floats
      {1e-30, 1e-30, 1e-3, 0, 0, 1e-3},                // positions near zero, steps of 1000
      {0, 0, 1e12, 0, 0, 1e12},                        // every position rounds to the start
      {-0.0, -0.0, -1.0, 0.0, 0.0, -1.0},              // a mirror through -0
      {0, 0, 0, 0, 0, 0},                              // singular: nothing inside
      {inf, 0, 1, 0, 0, 1},                            // non-finite positions
  };
  for (int round = 0; round < 400; ++round) {
    const std::uint32_t sw = 1 + rng() % 300, sh = 1 + rng() % 60;
    const img::image<img::bgra> source = random_image(rng, sw, sh);
    Affine t;
    if (round < static_cast<int>(fixed.size())) {
      t = fixed[round];
    } else {
      const double a = uniform(-3.2, 3.2), s = std::exp(uniform(-4, 4));
      t = {uniform(-400, 400), uniform(-100, 100), s * std::cos(a), -s * std::sin(a), s * std::sin(a),
           s * std::cos(a)};
    }
    const BilinearSampler<Underlay> sampler(source, composite::inverse_transform(t));
    const std::uint32_t width = 1 + rng() % 600;
    const std::uint32_t background = rng();
    for (std::uint32_t y = 0; y < 8; ++y) {
      ASSERT_EQ(avx2_row(sampler, y * 5, width, background), walked_row(sampler, y * 5, width, background))
          << "round " << round << ", row " << y * 5;
    }
  }
}

}  // namespace
#endif
