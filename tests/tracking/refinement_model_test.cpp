#include "tracking/internal/refinement_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "tests/tracking/log_capture.h"
#include "tracking/internal/bilinear_sampling.h"

namespace {

// The affine model with its right-hand sides in view.
struct OpenAffineModel : LsqAffineModel {
  double Rhs(std::size_t i) const { return element(workspace->Rhs(), i); }
};

// The least-squares gate, over samples inside and outside the frame, accepted and not, with a
// NaN among them and a count that is no multiple of four: the sum adds each sample's capped
// error in sample order, and every right-hand side is minus the colour difference or 0.
TEST(RefinementModel, LeastSquaresGateSumsSamplesInOrder) {
  CaptureLog quiet;
  std::mt19937 gen(11);
  std::uniform_real_distribution<float> colour(0.0f, 255.0f), energy(0.0f, 4000.0f);
  constexpr std::size_t n = 1003;
  std::vector<PixelSample> samples(n);
  std::vector<img::bgra_float> values(n);
  std::vector<unsigned char> sampled(n);
  for (std::size_t k = 0; k < n; ++k) {
    samples[k] = {{colour(gen), colour(gen), colour(gen), colour(gen)}, energy(gen), 0, 0};
    const img::bgra_float& key = samples[k].key;
    // Near the key colour for most samples, far from it for some.
    const float spread = k % 7 == 0 ? 120.0f : 15.0f;
    std::uniform_real_distribution<float> off(-spread, spread);
    values[k] = {key.b + off(gen), key.g + off(gen), key.r + off(gen), key.a + off(gen)};
    sampled[k] = k % 11 != 3;
  }
  values[40].g = std::numeric_limits<float>::quiet_NaN();
  OpenAffineModel model;
  model.Setup(n);
  const double sum = model.Residual(samples, values, sampled, {}).sum;
  double expected = 0.0;
  for (std::size_t k = 0; k < n; ++k) {
    const PixelSample& s = samples[k];
    const img::bgra_float& v = values[k];
    const float diff[4] = {v.b - s.key.b, v.g - s.key.g, v.r - s.key.r, v.a - s.key.a};
    double sq = 0.0;
    for (float d : diff) sq += static_cast<double>(d) * d;
    const float squared = static_cast<float>(sq);
    const bool accepted = sampled[k] && s.energy >= squared;
    if (sampled[k]) expected += squared < s.energy ? squared : s.energy;
    const double want[3] = {accepted ? -diff[2] : 0.0, accepted ? -diff[1] : 0.0, accepted ? -diff[0] : 0.0};
    for (int c = 0; c < 3; ++c) ASSERT_EQ(model.Rhs(3 * k + c), want[c]) << "sample " << k << ", row " << c;
  }
  EXPECT_EQ(sum, expected);
}

// The least-squares gate over the samples' places in the next frame compares each value as it is
// made; it sums, counts and sets the right-hand sides bit for bit as the gate over the values
// sample_moved stores: samples inside, on and past every edge, under moves, turns and
// transformations that are not finite, with counts that are no multiple of four.
TEST(RefinementModel, LeastSquaresGateOfMovedSamplesEqualsTheGateOfTheirValues) {
  CaptureLog quiet;
  std::mt19937 gen(5);
  std::uniform_real_distribution<float> colour(0.0f, 255.0f), energy(0.0f, 3000.0f), off(-30.0f, 30.0f);
  FloatImage image(23, 17);
  for (unsigned y = 0; y < image.height; ++y)
    for (unsigned x = 0; x < image.width; ++x) image.rows[y][x] = {colour(gen), colour(gen), colour(gen), colour(gen)};
  std::vector<PixelSample> all;
  for (int y = -2; y < 20; ++y)
    for (int x = -2; x < 26; ++x) {
      // Near the colour of the frame's own pixel, so that the gate accepts some and not others.
      const img::bgra_float near = image.rows[std::clamp(y, 0, 16)][std::clamp(x, 0, 22)];
      all.push_back({{near.b + off(gen), near.g + off(gen), near.r + off(gen), near.a + off(gen)}, energy(gen), x, y});
    }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    const char* name;
    types::basic_affine<double> t;
  } cases[] = {
      {"identity", types::identity<double>()},
      {"sub-pixel shift", {0.37, -0.61, 1.0, 0.0, 0.0, 1.0}},
      {"half-pixel shift", {0.5, 0.5, 1.0, 0.0, 0.0, 1.0}},
      {"turn and scale", {1.3, -0.8, 1.02, -0.11, 0.09, 0.97}},
      {"far away", {1e9, 0.0, 1.0, 0.0, 0.0, 1.0}},
      {"not finite", {nan, 0.0, 1.0, 0.0, 0.0, 1.0}},
  };
  for (const auto& c : cases)
    for (const std::size_t count : {all.size(), all.size() - 3, std::size_t{6}}) {
      const std::vector<PixelSample> samples(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(count));
      std::vector<img::bgra_float> values(count);
      std::vector<unsigned char> sampled(count);
      sample_moved(c.t, image, samples.data(), count, values.data(), sampled.data());
      OpenAffineModel moved_model, values_model;
      moved_model.Setup(static_cast<unsigned>(count));
      values_model.Setup(static_cast<unsigned>(count));
      moved_model.SetPortion(2.0f), values_model.SetPortion(2.0f);
      std::vector<img::bgra_float> scratch;
      std::vector<unsigned char> scratch_sampled;
      const MovedSamples moved{c.t, image};
      const GateSums a = moved_model.Residual(samples, scratch, scratch_sampled, &moved);
      const GateSums b = values_model.Residual(samples, values, sampled, nullptr);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(a.sum), std::bit_cast<std::uint64_t>(b.sum)) << c.name << ", " << count;
      EXPECT_EQ(a.compared, b.compared) << c.name << ", " << count;
      EXPECT_EQ(a.ignored, b.ignored) << c.name << ", " << count;
      EXPECT_EQ(moved_model.Portion(), values_model.Portion()) << c.name << ", " << count;
      for (std::size_t i = 0; i < 3 * count; ++i)
        ASSERT_EQ(std::bit_cast<std::uint64_t>(moved_model.Rhs(i)), std::bit_cast<std::uint64_t>(values_model.Rhs(i)))
            << c.name << ", " << count << ", row " << i;
    }
}

}  // namespace
