#include "interchange/internal/keyframe_thinning.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/interchange/reference_thinning.h"

namespace {

std::vector<ScalarKey> Scalars(const std::vector<double>& values) {
  std::vector<ScalarKey> keys;
  for (std::size_t i = 0; i < values.size(); ++i) keys.push_back({values[i], static_cast<int>(i)});
  return keys;
}

template <class Key>
std::vector<int> Frames(const std::vector<Key>& keys) {
  std::vector<int> frames;
  for (const Key& key : keys) frames.push_back(key.frame);
  return frames;
}

TEST(KeyframeThinning, KeepsTheKeysOfTheDescribedCases) {
  struct Case {
    const char* name;
    std::vector<double> values;
    float tolerance;
    std::vector<int> kept;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"constant, 5 keys", {3, 3, 3, 3, 3}, 0.5f, {0, 2, 4}},
      {"constant, 4 keys", {3, 3, 3, 3}, 0.5f, {0, 2, 3}},
      {"constant, 3 keys", {3, 3, 3}, 0.5f, {0, 2}},
      {"exactly linear", {0, 1, 2, 3, 4, 5, 6}, 0.5f, {0, 2, 4, 6}},
      {"second key off the chord", {0, 5, 0}, 1.0f, {0, 1, 2}},
      {"second key off the chord, then flat", {0, 5, 0, 0, 0}, 1.0f, {0, 1, 2, 4}},
      {"every key far outside", {0, 10, 0, 10, 0, 10}, 1.0f, {0, 1, 2, 3, 4, 5}},
      {"tolerance 0", {3, 3, 3, 3, 3}, 0.0f, {0, 1, 2, 3, 4}},
      {"negative tolerance", {3, 3, 3, 3, 3}, -1.0f, {0, 1, 2, 3, 4}},
      {"tolerance not a number", {3, 3, 3, 3, 3}, static_cast<float>(nan), {0, 1, 2, 3, 4}},
      {"two keys", {3, 9}, 100.0f, {0, 1}},
      {"one key", {3}, 100.0f, {0}},
      // Both chords keep the bump within the tolerance; the longer one spreads it over more
      // keys and so has the smaller score.
      {"far candidate with the smaller score", {0, 0.1, 0, 0}, 0.5f, {0, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto keys = Scalars(c.values);
    reduce_scalar_keys(keys, c.tolerance);
    EXPECT_EQ(Frames(keys), c.kept);
  }
}

TEST(KeyframeThinning, AnglesAreInterpolatedWithoutWrapping) {
  // The chord from 3.1 to -3.1 runs through 0, so the middle key lies on it.
  for (float tolerance : {1e-6f, 0.01f, 1.0f}) {
    auto keys = Scalars({3.1, 0.0, -3.1});
    reduce_angle_keys(keys, tolerance);
    EXPECT_EQ(Frames(keys), (std::vector<int>{0, 2}));
  }
  // The same middle key as the far side of the circle (pi) would be off by half a turn.
  auto keys = Scalars({3.1, M_PI, -3.1});
  reduce_angle_keys(keys, 1.0f);
  EXPECT_EQ(Frames(keys), (std::vector<int>{0, 1, 2}));
}

TEST(KeyframeThinning, EachMeasureComparesWhatItsKeysStandFor) {
  // Position: the distance in the plane.
  EXPECT_DOUBLE_EQ(position_deviation({0, 0, 0}, {10, 20, 2}, {8, 6, 1}), 3 * 3 + 4 * 4);
  // Scalar: the squared difference.
  EXPECT_DOUBLE_EQ(scalar_deviation({1, 0}, {3, 4}, {4, 2}), 4.0);
  // Angle: 1 - cos of the difference.
  EXPECT_NEAR(angle_deviation({0, 0}, {0, 2}, {M_PI / 3, 1}), 0.5, 1e-15);
  // Skew: a shear of 1 along the axis 0 is the matrix [[0, 1], [0, 0]]; against no shear at all
  // both row combinations have the squared length 1.
  EXPECT_NEAR(skew_deviation({0, 0, 0}, {0, 0, 2}, {1, 0, 1}), 1.0, 1e-15);
  // Axes half a turn apart give the same shear matrix.
  EXPECT_NEAR(skew_deviation({0.5, M_PI, 0}, {0.5, M_PI, 2}, {0.5, 0, 1}), 0.0, 1e-15);
}

// Tracks of the kinds an export meets: still, drifting, bending, noisy, with repeated values
// that make ties between candidates.
std::vector<double> RandomValues(std::mt19937& rng, int count, int kind) {
  std::normal_distribution<double> noise(0, 1);
  std::uniform_real_distribution<double> uniform(-1, 1);
  const double slope = uniform(rng), bend = uniform(rng) * 0.05, scale = std::exp(uniform(rng) * 2);
  std::vector<double> values;
  double walk = 0;
  for (int i = 0; i < count; ++i) {
    switch (kind % 5) {
      case 0:
        values.push_back(std::round(uniform(rng) * 2) * scale);
        break;  // few levels, ties
      case 1:
        values.push_back(slope * i * scale);
        break;
      case 2:
        values.push_back(std::sin(i * bend) * 10 * scale);
        break;
      case 3:
        values.push_back((slope * i + noise(rng) * 0.3) * scale);
        break;
      default:
        walk += noise(rng) * scale;
        values.push_back(walk);
        break;
    }
  }
  return values;
}

template <class Key>
struct Measure {
  std::string name;
  std::function<void(std::vector<Key>&, float)> reduce;
  double (*deviation)(const Key&, const Key&, const Key&);
  std::function<Key(double, double, int)> make;
};

template <class Key>
void CheckAgainstReferenceAndChords(const Measure<Key>& measure) {
  std::mt19937 rng(1234);
  std::uniform_int_distribution<int> length(3, 120);
  std::uniform_real_distribution<double> tolerance_exponent(-3, 1);
  std::uniform_real_distribution<double> relative_exponent(-1, 0.7);
  for (int trial = 0; trial < 400; ++trial) {
    const int count = length(rng);
    const auto first = RandomValues(rng, count, trial);
    const auto second = RandomValues(rng, count, trial / 5);
    std::vector<Key> keys;
    int frame = -7;
    for (int i = 0; i < count; ++i) {
      frame += 1 + (trial % 3 == 0 ? static_cast<int>(rng() % 3) : 0);  // gaps in some tracks
      keys.push_back(measure.make(first[i], second[i], frame));
    }
    // Half the tracks get a tolerance near their own key-to-key changes, where keys are kept
    // and dropped alike and candidates lie close to the tolerance.
    double change = 1e-12;
    for (std::size_t i = 1; i < first.size(); ++i) change += std::abs(first[i] - first[i - 1]);
    change /= static_cast<double>(first.size());
    const float tolerance =
        static_cast<float>(trial % 2 ? std::pow(10.0, tolerance_exponent(rng))
                                     : change * std::pow(10.0, relative_exponent(rng)));
    SCOPED_TRACE(measure.name + " trial " + std::to_string(trial));

    auto thinned = keys;
    measure.reduce(thinned, tolerance);
    ASSERT_EQ(Frames(thinned), Frames(reference_thinning(keys, tolerance, measure.deviation)));

    // Every dropped key lies within the tolerance of the chord between its kept neighbours.
    const double tolerance_sq = static_cast<double>(tolerance) * tolerance;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i].frame == thinned[kept].frame) {
        ++kept;
        continue;
      }
      ASSERT_LE(measure.deviation(thinned[kept - 1], thinned[kept], keys[i]), tolerance_sq);
    }
    ASSERT_EQ(kept, thinned.size());
  }
}

TEST(KeyframeThinning, MatchesTheReferenceAndKeepsDroppedKeysNearTheirChord) {
  CheckAgainstReferenceAndChords(Measure<ScalarKey>{"scalar", reduce_scalar_keys, scalar_deviation,
                                                    [](double a, double, int f) {
                                                      return ScalarKey{a, f};
                                                    }});
  CheckAgainstReferenceAndChords(
      Measure<ScalarKey>{"angle", reduce_angle_keys, angle_deviation, [](double a, double, int f) {
                           return ScalarKey{a * 0.3, f};
                         }});
  CheckAgainstReferenceAndChords(Measure<PositionKey>{
      "position", reduce_position_keys, position_deviation, [](double a, double b, int f) {
        return PositionKey{a, b, f};
      }});
  CheckAgainstReferenceAndChords(
      Measure<SkewKey>{"skew", reduce_skew_keys, skew_deviation, [](double a, double b, int f) {
                         return SkewKey{a * 0.1, b * 0.3, f};
                       }});
}

}  // namespace
