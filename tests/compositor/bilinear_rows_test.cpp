// The AVX2 bilinear rows reader against the per-pixel sampler walk it replaces: the same bytes
// for every pixel, over random sources, transformations and bands of rows, including the ones
// whose positions cross many binades of the floats, fall outside the source or stop being finite.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "compositor/internal/bilinear_rows.h"
#include "tests/compositor/bilinear_fixtures.h"

#if defined(__x86_64__)
namespace {

using compositor_test::random_image;
using composite::BilinearSampler;
using composite::Underlay;
using Affine = types::basic_affine<double>;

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

// Target rows `first` to `first + count - 1` as the AVX2 reader writes them, one vector a row.
std::vector<std::vector<std::uint32_t>> avx2_rows(const BilinearSampler<Underlay>& sampler, std::uint32_t first,
                                                  std::uint32_t count, std::uint32_t width,
                                                  std::uint32_t background) {
  std::vector<std::vector<std::uint32_t>> rows(first + count, std::vector<std::uint32_t>(width));
  std::vector<img::bgra*> pointers;
  for (auto& row : rows) pointers.push_back(reinterpret_cast<img::bgra*>(row.data()));
  composite::read_bilinear_rows_avx2(sampler, background, pointers.data(), {first, first + count}, width);
  rows.erase(rows.begin(), rows.begin() + first);
  return rows;
}

// Compares bands of rows of every height up to two strips and a half, at varied first rows.
void expect_same_rows(const BilinearSampler<Underlay>& sampler, std::mt19937& rng, std::uint32_t width,
                      const std::string& what) {
  const std::uint32_t background = rng();
  const std::uint32_t first = rng() % 40, count = 1 + rng() % 20;
  const auto rows = avx2_rows(sampler, first, count, width, background);
  for (std::uint32_t r = 0; r < count; ++r) {
    ASSERT_EQ(rows[r], walked_row(sampler, first + r, width, background)) << what << ", row " << first + r;
  }
}

TEST(BilinearRows, Avx2ReaderMatchesThePerPixelWalk) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(7);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  const std::vector<Affine> fixed = compositor_test::edge_transforms();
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
    for (int band = 0; band < 2; ++band) {
      expect_same_rows(sampler, rng, 1 + rng() % 600, "round " + std::to_string(round));
    }
  }
}

// Flat opaque sources, where the sums of equal neighbours fall just below or on whole numbers
// and only the exact weights and order give the stored byte.
TEST(BilinearRows, Avx2ReaderMatchesOnFlatSources) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(11);
  for (const img::bgra colour : {img::bgra{255, 255, 255, 255}, img::bgra{1, 128, 254, 255}, img::bgra{0, 0, 0, 0}}) {
    img::image<img::bgra> source(200, 120);
    for (std::uint32_t y = 0; y < source.height; ++y) std::fill_n(source.rows[y], source.width, colour);
    for (int round = 0; round < 20; ++round) {
      const double a = std::uniform_real_distribution<double>(-0.3, 0.3)(rng);
      const double s = std::uniform_real_distribution<double>(0.7, 1.4)(rng);
      const Affine t{-3.3, -2.7, s * std::cos(a), -s * std::sin(a), s * std::sin(a), s * std::cos(a)};
      const BilinearSampler<Underlay> sampler(source, composite::inverse_transform(t));
      expect_same_rows(sampler, rng, 1 + rng() % 300, "colour " + std::to_string(colour.b) + ", round " +
                                                          std::to_string(round));
    }
  }
}

// Positions around 2^22, where a float's unit passes from a quarter to a half and the halves of
// a position are no longer all floats.
TEST(BilinearRows, Avx2ReaderMatchesAtLargePositions) {
  if (!__builtin_cpu_supports("avx2")) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(13);
  constexpr std::uint32_t kAround = 1u << 22;
  img::image<img::bgra> source(kAround + 64, 3);
  for (std::uint32_t y = 0; y < source.height; ++y) {
    for (std::uint32_t x = kAround - 64; x < source.width; ++x) {
      const std::uint32_t r = rng();
      source.rows[y][x] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(r >> 8),
                           static_cast<std::uint8_t>(r >> 16), static_cast<std::uint8_t>(r >> 24)};
    }
  }
  // Steps of a quarter (each float on the way, then ties), about one and three.
  for (const double scale : {4.0, 1 / 1.1, 1.0 / 3}) {
    const Affine t{-(kAround - 30.5) * scale, -20, scale, 0.0, 0.0, 40.0};  // every row inside
    const BilinearSampler<Underlay> sampler(source, composite::inverse_transform(t));
    expect_same_rows(sampler, rng, 240, "scale " + std::to_string(scale));
  }
}

}  // namespace
#endif
