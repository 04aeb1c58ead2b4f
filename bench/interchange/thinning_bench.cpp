// Thinning of long tracks of the four kinds an export meets, against the plain scan that
// rescans every candidate to the end of the track for each kept key.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "interchange/internal/keyframe_thinning.h"
#include "tests/interchange/reference_thinning.h"

namespace {

enum Kind { kConstant, kLinearDrift, kSmoothCurve, kNoisy };

// One value per frame; the noise keeps within 0.4 of the tolerance (deviations from a chord
// through two noisy keys stay below it).
std::vector<double> Values(Kind kind, int frames, double scale) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> noise(-0.2, 0.2);
  std::vector<double> values;
  for (int f = 0; f < frames; ++f) {
    switch (kind) {
      case kConstant:
        values.push_back(1);
        break;
      case kLinearDrift:
        values.push_back(1 + 0.00037 * f);
        break;
      case kSmoothCurve:
        values.push_back(1 + 0.08 * std::sin(f / 700.0));
        break;
      case kNoisy:
        values.push_back(1 + 0.00037 * f + 0.001 * noise(rng));
        break;
    }
  }
  for (double& v : values) v *= scale;
  return values;
}

// Positions in pixels of a 720 x 576 frame, thinned at half a pixel.
std::vector<PositionKey> Positions(Kind kind, int frames) {
  const auto x = Values(kind, frames, 360), y = Values(kind, frames, 288);
  std::vector<PositionKey> keys;
  for (int f = 0; f < frames; ++f) keys.push_back({x[f], y[f], f});
  return keys;
}

constexpr float kPixels = 0.5f;

void Fast(benchmark::State& state) {
  const auto track = Positions(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
  std::size_t kept = 0;
  for (auto _ : state) {
    auto keys = track;
    reduce_position_keys(keys, kPixels);
    kept = keys.size();
  }
  state.counters["kept"] = static_cast<double>(kept);
}

void Plain(benchmark::State& state) {
  const auto track = Positions(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
  std::size_t kept = 0;
  for (auto _ : state) kept = reference_thinning(track, kPixels, position_deviation).size();
  state.counters["kept"] = static_cast<double>(kept);
}

// The other measures on 10,000 frames: rotation in radians, scale factors and skew keys, at the
// tolerances a 720 x 576 export with an inaccuracy of 1 pixel gives them.
void OtherMeasures(benchmark::State& state) {
  const auto kind = static_cast<Kind>(state.range(0));
  const auto values = Values(kind, 10000, 1);
  std::vector<ScalarKey> angles, scales;
  std::vector<SkewKey> skews;
  for (int f = 0; f < 10000; ++f) {
    angles.push_back({values[f] * 0.5, f});
    scales.push_back({values[f], f});
    skews.push_back({values[f] * 0.1, values[f] * 2, f});
  }
  for (auto _ : state) {
    auto a = angles, s = scales;
    auto k = skews;
    reduce_angle_keys(a, 0.0004f);
    reduce_scalar_keys(s, 0.0005f);
    reduce_skew_keys(k, 0.0005f);
    benchmark::DoNotOptimize(a.size() + s.size() + k.size());
  }
}

// Argument pairs: kind (0 constant, 1 linear drift, 2 smooth curve, 3 noisy), frames.
void AllTracks(benchmark::internal::Benchmark* b) {
  for (int kind = kConstant; kind <= kNoisy; ++kind) {
    for (int frames : {1000, 3000, 10000}) b->Args({kind, frames});
  }
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(Fast)->Apply(AllTracks);
BENCHMARK(OtherMeasures)->DenseRange(kConstant, kNoisy)->Unit(benchmark::kMillisecond);
// The plain scan of a 10,000-frame constant track takes minutes; it runs once.
BENCHMARK(Plain)->Apply(AllTracks)->Iterations(1);

}  // namespace
