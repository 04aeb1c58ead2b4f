// The tiled walk of the all-bilinear kernels against the per-pixel walk it replaces: at every
// pixel of bands of 1 to 20 rows, each read (the mask value, the underlay's float and packed
// reads, the overlay's float read, each inside or not) has the same bits, over random sources
// and transformations, including the positions that tie, leave the source or stop being finite.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "compositor/internal/composite_context.h"
#include "tests/compositor/bilinear_fixtures.h"

#if defined(__x86_64__)
namespace {

using compositor_test::random_image;
using namespace composite;
using Affine = types::basic_affine<double>;
using Frame = img::image<img::bgra>;

img::bitmask random_mask(std::mt19937& rng, std::uint32_t w, std::uint32_t h) {
  img::bitmask mask(w, h);
  const std::uint32_t density = 1 + rng() % 7;  // from sparse bits to nearly full
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) mask.set(x, y, rng() % 8 < density);
  }
  return mask;
}

// A digest of every read the kernels make at one pixel, bit for bit.
struct Digest {
  std::uint32_t h = 2166136261u;
  void mix(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t k = 0; k < size; ++k) h = (h ^ bytes[k]) * 16777619u;
  }
  template <class Reader>
  void sample(const Reader& reader) {
    Sample s;
    const bool inside = reader.Read(s);
    mix(&inside, sizeof inside);
    if (inside) mix(&s.c, sizeof s.c);
  }
};

const auto reads = [](const auto& mask, const auto& underlay, const auto& overlay) {
  Digest d;
  const float m = mask_value(mask);
  d.mix(&m, sizeof m);
  d.sample(underlay);
  std::uint32_t packed = 0x5A5A5A5A;
  const bool inside = underlay.ReadPacked(packed);
  d.mix(&inside, sizeof inside);
  d.mix(&packed, sizeof packed);
  d.sample(overlay);
  return d.h;
};

struct Layers {
  BilinearSampler<Mask> mask;
  BilinearSampler<Underlay> underlay;
  BilinearSampler<Premul> overlay;
};

// Compares the digests of rows band.begin to band.end - 1 of both walks.
void expect_same_reads(const Layers& l, RowBand band, std::uint32_t width, const std::string& what) {
  Frame walked(width, band.end), tiled(width, band.end);
  walk_rows(walked, band, reads, l.mask, l.underlay, l.overlay);
  walk_tile_rows(tiled, band, reads, l.mask, l.underlay, l.overlay);
  for (std::uint32_t y = band.begin; y < band.end; ++y) {
    ASSERT_EQ(std::memcmp(walked.rows[y], tiled.rows[y], width * sizeof(img::bgra)), 0) << what << ", row " << y;
  }
}

TEST(TileWalk, ReadsMatchThePerPixelWalk) {
  if (!bilinear_tiles_supported()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(23);
  auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  auto random_transform = [&] {
    const double a = uniform(-3.2, 3.2), s = std::exp(uniform(-3, 3));
    return Affine{uniform(-300, 300), uniform(-80, 80), s * std::cos(a), -s * std::sin(a), s * std::sin(a),
                  s * std::cos(a)};
  };
  // Each edge transformation is given to every layer in a round of its own.
  const std::vector<Affine> fixed = compositor_test::edge_transforms();
  for (int round = 0; round < 300; ++round) {
    const Frame underlay = random_image(rng, 1 + rng() % 300, 1 + rng() % 60);
    const Frame overlay = random_image(rng, 1 + rng() % 200, 1 + rng() % 60);
    const img::bitmask mask = random_mask(rng, 1 + rng() % 300, 1 + rng() % 60);
    Affine t[3] = {random_transform(), random_transform(), random_transform()};
    if (round < static_cast<int>(3 * fixed.size())) t[round % 3] = fixed[static_cast<std::size_t>(round / 3)];
    const Layers l{BilinearSampler<Mask>(mask, inverse_transform(t[0])),
                   BilinearSampler<Underlay>(underlay, inverse_transform(t[1])),
                   BilinearSampler<Premul>(overlay, inverse_transform(t[2]))};
    const std::uint32_t first = rng() % 40, rows = 1 + rng() % 20;
    expect_same_reads(l, {first, first + rows}, 1 + rng() % 400, "round " + std::to_string(round));
  }
}

// Positions around 2^22, where a float's unit passes from a quarter to a half, with opaque and
// flat sources whose sums fall on or just below whole numbers.
TEST(TileWalk, ReadsMatchAtLargePositionsAndOnFlatSources) {
  if (!bilinear_tiles_supported()) GTEST_SKIP() << "no AVX2 on this processor";
  std::mt19937 rng(29);
  constexpr std::uint32_t kAround = 1u << 22;
  Frame wide(kAround + 64, 3);
  for (std::uint32_t y = 0; y < wide.height; ++y) {
    for (std::uint32_t x = kAround - 64; x < wide.width; ++x) wide.rows[y][x] = {1, 128, 254, 255};
  }
  img::bitmask mask(kAround + 64, 3);
  mask.fill(false);
  for (std::uint32_t x = kAround - 64; x < mask.width; ++x) mask.set(x, 1, x % 3 != 0);
  for (const double scale : {4.0, 1 / 1.1, 1.0 / 3}) {
    const Affine t{-(kAround - 30.5) * scale, -20, scale, 0.0, 0.0, 40.0};  // every row inside
    const Affine inverse = inverse_transform(t);
    const Layers l{BilinearSampler<Mask>(mask, inverse), BilinearSampler<Underlay>(wide, inverse),
                   BilinearSampler<Premul>(wide, inverse)};
    const std::uint32_t first = rng() % 20, rows = 1 + rng() % 20;
    expect_same_reads(l, {first, first + rows}, 240, "scale " + std::to_string(scale));
  }
}

}  // namespace
#endif
