// Thinning of long tracks of the four kinds an export meets, against the plain scan that
// rescans every candidate to the end of the track for each kept key.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "interchange/keyframe_thinning.h"
#include "tests/interchange/reference_thinning.h"

namespace {

enum Kind { kConstant, kLinearDrift, kSmoothCurve, kNoisy };

constexpr float kTolerance = 0.5f;  // pixels

// Positions in pixels; the noise stays within 0.4 of the tolerance.
std::vector<PositionKey> Track(Kind kind, int frames) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> noise(-0.2, 0.2);
  std::vector<PositionKey> keys;
  for (int f = 0; f < frames; ++f) {
    switch (kind) {
      case kConstant: keys.push_back({360, 288, f}); break;
      case kLinearDrift: keys.push_back({360 + 0.37 * f, 288 - 0.21 * f, f}); break;
      case kSmoothCurve:
        keys.push_back({360 + 80 * std::sin(f / 700.0), 288 + 60 * std::cos(f / 900.0), f});
        break;
      case kNoisy: keys.push_back({360 + 0.37 * f + noise(rng), 288 + noise(rng), f}); break;
    }
  }
  return keys;
}

void Fast(benchmark::State& state) {
  const auto track = Track(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
  std::size_t kept = 0;
  for (auto _ : state) {
    auto keys = track;
    reduce_position_keys(keys, kTolerance);
    kept = keys.size();
  }
  state.counters["kept"] = static_cast<double>(kept);
}

void Plain(benchmark::State& state) {
  const auto track = Track(static_cast<Kind>(state.range(0)), static_cast<int>(state.range(1)));
  std::size_t kept = 0;
  for (auto _ : state) {
    kept = reference_thinning(track, kTolerance, position_deviation).size();
  }
  state.counters["kept"] = static_cast<double>(kept);
}

// Argument pairs: kind (0 constant, 1 linear drift, 2 smooth curve, 3 noisy), frames.
void AllTracks(benchmark::internal::Benchmark* b) {
  for (int kind = kConstant; kind <= kNoisy; ++kind) {
    for (int frames : {1000, 3000, 10000}) b->Args({kind, frames});
  }
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(Fast)->Apply(AllTracks);
// The plain scan of a 10,000-frame constant track takes minutes; it runs once.
BENCHMARK(Plain)->Apply(AllTracks)->Iterations(1);

}  // namespace
