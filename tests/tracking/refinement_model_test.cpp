#include "tracking/internal/refinement_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "tests/tracking/log_capture.h"
#include "tests/tracking/sampling_transforms.h"
#include "tracking/internal/bilinear_sampling.h"

namespace {

// The affine model with its right-hand sides in view.
struct OpenAffineModel : LsqAffineModel {
  double Rhs(std::size_t i) const { return workspace->Rhs()[i]; }
};

// The least-squares gate, which compares each sampled value as it is made: over samples inside,
// on and past every edge of the next frame, under moves, turns and transformations that are not
// finite, accepted and not, with a NaN pixel in the frame and counts that are no multiple of
// four. The sum adds each sample's capped error in sample order, the counts take the samples
// inside, and every right-hand side is, bit for bit, minus the colour difference or 0.
TEST(RefinementModel, LeastSquaresGateSumsSamplesInOrder) {
  CaptureLog quiet;
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> colour(0.0f, 255.0f), energy(0.0f, 3000.0f), off(-30.0f, 30.0f);
  FloatImage image(23, 17);
  for (unsigned y = 0; y < image.height; ++y)
    for (unsigned x = 0; x < image.width; ++x) image.rows[y][x] = {colour(gen), colour(gen), colour(gen), colour(gen)};
  image.rows[9][11] = {10.0f, std::numeric_limits<float>::quiet_NaN(), 30.0f, 40.0f};
  std::vector<PixelSample> all;
  for (int y = -2; y < 20; ++y)
    for (int x = -2; x < 26; ++x) {
      // Near the colour of the frame's own pixel, so that the gate accepts some and not others.
      const img::bgra_float near = image.rows[std::clamp(y, 0, 16)][std::clamp(x, 0, 22)];
      all.push_back({{near.b + off(gen), near.g + off(gen), near.r + off(gen), near.a + off(gen)}, energy(gen), x, y});
    }
  for (const auto& c : test::kSamplingTransforms)
    for (const std::size_t count : {all.size(), all.size() - 3, std::size_t{6}}) {
      const std::vector<PixelSample> samples(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
      OpenAffineModel model;
      model.Setup(static_cast<unsigned>(count));
      const GateSums gated = model.Residual(samples, MovedSamples{c.t, image});
      std::vector<img::bgra_float> values(count);
      std::vector<unsigned char> sampled(count);
      sample_moved(c.t, image, samples.data(), count, values.data(), sampled.data());
      GateSums expected;
      for (std::size_t k = 0; k < count; ++k) {
        const PixelSample& s = samples[k];
        const img::bgra_float& v = values[k];
        const img::bgra_float key = s.key;
        const float diff[4] = {v.b - key.b, v.g - key.g, v.r - key.r, v.a - key.a};
        double sq = 0.0;
        for (float d : diff) sq += static_cast<double>(d) * d;
        const float squared = static_cast<float>(sq);
        const bool accepted = sampled[k] && s.energy >= squared;
        if (sampled[k]) {
          expected.sum += squared < s.energy ? squared : s.energy;
          ++expected.compared;
          expected.ignored += !accepted;
        }
        const float want[3] = {accepted ? -diff[2] : 0.0f, accepted ? -diff[1] : 0.0f, accepted ? -diff[0] : 0.0f};
        for (int m = 0; m < 3; ++m)
          ASSERT_EQ(std::bit_cast<std::uint64_t>(model.Rhs(3 * k + m)), std::bit_cast<std::uint64_t>(double{want[m]}))
              << c.name << ", " << count << ", sample " << k << ", row " << m;
      }
      EXPECT_EQ(gated.sum, expected.sum) << c.name << ", " << count;
      EXPECT_EQ(gated.compared, expected.compared) << c.name << ", " << count;
      EXPECT_EQ(gated.ignored, expected.ignored) << c.name << ", " << count;
    }
}

}  // namespace
