#include "tracking/internal/bilinear_sampling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "tests/tracking/sampling_transforms.h"
#include "tracking/internal/float_image.h"

namespace {

// The nearest pixel centre is found by rounding halves to even: a position half a pixel inside
// the left or the far edge is outside or inside by that rule alone.
TEST(BilinearSampling, RoundsHalvesToEven) {
  FloatImage ramp(7, 6);
  for (unsigned y = 0; y < ramp.height; ++y)
    for (unsigned x = 0; x < ramp.width; ++x) ramp.rows[y][x] = {float(x + 10 * y), 0.0f, 0.0f, 0.0f};
  const struct {
    float x, y;
    bool inside;
    float b;  // (x - 0.5) + 10 (y - 0.5) where inside
  } cases[] = {
      {3.25f, 2.75f, true, 25.25f}, {1.5f, 1.5f, true, 11.0f},   {0.5f, 2.5f, false, 0.0f},
      {6.5f, 2.5f, true, 26.0f},    {6.75f, 2.5f, false, 0.0f},  {2.5f, 4.5f, true, 42.0f},
      {2.5f, 5.5f, false, 0.0f},    {7.5f, 2.5f, false, 0.0f},   {NAN, 2.5f, false, 0.0f},
  };
  for (const auto& c : cases) {
    img::bgra_float out;
    ASSERT_EQ(bilinear_sample(ramp, c.x, c.y, out), c.inside) << c.x << ", " << c.y;
    if (c.inside) {
      EXPECT_FLOAT_EQ(out.b, c.b) << c.x << ", " << c.y;
    }
  }
}

// The run sampler gives, bit for bit, what single calls give: positions inside, near and past
// every edge, under transformations that move, turn, scale or are not finite, and runs whose
// length is not a multiple of the vector width.
TEST(BilinearSampling, RunsEqualSingleCalls) {
  FloatImage image(23, 17);
  std::mt19937 gen(3);
  std::uniform_real_distribution<float> colour(0.0f, 255.0f);
  for (unsigned y = 0; y < image.height; ++y)
    for (unsigned x = 0; x < image.width; ++x) image.rows[y][x] = {colour(gen), colour(gen), colour(gen), colour(gen)};
  std::vector<PixelSample> samples;
  for (int y = -2; y < 20; ++y)
    for (int x = -2; x < 26; ++x) samples.push_back({{}, 0.0f, x, y});
  for (const auto& c : test::kSamplingTransforms)
    for (const std::size_t count : {samples.size(), samples.size() - 3, std::size_t{2}}) {
      std::vector<img::bgra_float> values(count);
      std::vector<unsigned char> inside(count);
      const unsigned n = sample_moved(c.t, image, samples.data(), count, values.data(), inside.data());
      unsigned expected_n = 0;
      for (std::size_t k = 0; k < count; ++k) {
        const PixelSample& s = samples[k];
        const float x = static_cast<float>(c.t.xx * s.x + c.t.xy * s.y + (c.t.x + 0.5));
        const float y = static_cast<float>(c.t.yx * s.x + c.t.yy * s.y + (c.t.y + 0.5));
        img::bgra_float expected;
        const bool ok = bilinear_sample(image, x, y, expected);
        expected_n += ok;
        ASSERT_EQ(inside[k] != 0, ok) << c.name << " sample " << k;
        EXPECT_EQ(std::memcmp(&values[k], &expected, sizeof expected), 0) << c.name << " sample " << k;
      }
      EXPECT_EQ(n, expected_n) << c.name;
    }
}

}  // namespace
