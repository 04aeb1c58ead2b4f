#include "tracking/internal/refinement_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <vector>

#include "tests/tracking/log_capture.h"

namespace {

// The affine model with its right-hand sides in view.
struct OpenAffineModel : LsqAffineModel {
  double Rhs(std::size_t i) const { return workspace->Rhs()[i]; }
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
  const double sum = model.Residual(samples, [&](std::size_t first, std::size_t end, img::bgra_float* v, unsigned char* in) {
    std::copy(values.begin() + first, values.begin() + end, v);
    std::copy(sampled.begin() + first, sampled.begin() + end, in);
  }).sum;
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

}  // namespace
