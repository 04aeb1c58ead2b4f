#include "interchange/keyframe_thinning.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

namespace {

// Position of q's frame along the chord from k to n, 0 at k and 1 at n.
template <class Key>
double chord_position(const Key& k, const Key& n, const Key& q) {
  return (static_cast<double>(q.frame) - k.frame) / (static_cast<double>(n.frame) - k.frame);
}

double lerp(double t, double at_k, double at_n) { return (1 - t) * at_k + t * at_n; }

struct ShearMatrix {
  double a, b, c;  // rows (a, b) and (c, -a)
};

ShearMatrix shear_matrix(double skew, double axis_rad) {
  const double s = std::sin(axis_rad);
  const double c = std::cos(axis_rad);
  return {skew * (s * c), skew * (c * c), skew * -(s * s)};
}

// Chooses the next kept key after k. The plain scan costs the square of its length for every
// kept key; this one gives the same choice while evaluating few candidates in full:
// - the deviation of a single key between is a lower bound of a candidate's largest deviation,
//   computed by the same formula, so a bound above the tolerance ends the scan where the full
//   evaluation would, and a bound whose score is not below the best cannot win;
// - a candidate skipped that way may still end the scan, so before a later candidate is taken
//   the skipped ones are checked in order, and the first that leaves a key outside ends it;
// - once the best score is 0 no later candidate can beat it.
template <class Key, class Deviation>
class Thinner {
 public:
  Thinner(const std::vector<Key>& keys, double tolerance_sq, Deviation deviation)
      : keys_(keys), tolerance_sq_(tolerance_sq), deviation_(deviation) {}

  std::size_t NextKept(std::size_t k) {
    std::size_t next = k + 1;
    double best = DBL_MAX;
    std::size_t probe = k + 1;
    skipped_.clear();
    for (std::size_t n = k + 2; n < keys_.size(); ++n) {
      const double between = static_cast<double>(n - k - 1);
      const double between_sq = between * between;
      const Bound bound = LowerBound(k, n, probe);
      probe = bound.at;
      if (bound.deviation > tolerance_sq_) break;
      if (!(bound.deviation / between_sq < best)) {
        skipped_.push_back(n);
        continue;
      }
      const Bound exact = LargestDeviation(k, n);
      probe = exact.at;
      if (exact.deviation > tolerance_sq_) break;
      const double score = exact.deviation / between_sq;
      if (!(score < best)) continue;
      if (!SkippedWithinTolerance(k)) break;
      skipped_.clear();
      best = score;
      next = n;
      if (best == 0) break;
    }
    return next;
  }

 private:
  struct Bound {
    double deviation;
    std::size_t at;
  };

  // Greater-than keeps a deviation that is not a number out of the maximum, as the full scan does.
  void Consider(std::size_t k, std::size_t n, std::size_t q, Bound& bound) const {
    const double d = deviation_(keys_[k], keys_[n], keys_[q]);
    if (d > bound.deviation) bound = {d, q};
  }

  // The middle key catches a smooth bend; the key that deviated most for the previous
  // candidate usually still does (an outlier of a noisy track).
  Bound LowerBound(std::size_t k, std::size_t n, std::size_t probe) const {
    const std::size_t middle = k + (n - k) / 2;
    Bound bound{0, middle};
    Consider(k, n, middle, bound);
    if (probe > k && probe < n && probe != middle) Consider(k, n, probe, bound);
    return bound;
  }

  // Stops at the first key outside the tolerance: that already decides the candidate.
  Bound LargestDeviation(std::size_t k, std::size_t n) const {
    Bound bound{0, k + 1};
    for (std::size_t q = k + 1; q < n; ++q) {
      Consider(k, n, q, bound);
      if (bound.deviation > tolerance_sq_) break;
    }
    return bound;
  }

  bool SkippedWithinTolerance(std::size_t k) const {
    return std::all_of(skipped_.begin(), skipped_.end(), [&](std::size_t n) {
      return !(LargestDeviation(k, n).deviation > tolerance_sq_);
    });
  }

  const std::vector<Key>& keys_;
  double tolerance_sq_;
  Deviation deviation_;
  std::vector<std::size_t> skipped_;
};

template <class Key, class Deviation>
void reduce_keys(std::vector<Key>& keys, float tolerance, Deviation deviation) {
  if (!(tolerance > 0) || keys.size() <= 2) return;
  const double tolerance_d = tolerance;
  Thinner<Key, Deviation> thinner(keys, tolerance_d * tolerance_d, deviation);
  std::vector<Key> kept{keys.front()};
  std::size_t k = 0;
  const std::size_t last = keys.size() - 1;
  while (k != last) {
    k = thinner.NextKept(k);
    kept.push_back(keys[k]);
    if (k + 1 == last) {
      kept.push_back(keys[last]);
      break;
    }
  }
  keys.swap(kept);
}

}  // namespace

double scalar_deviation(const ScalarKey& k, const ScalarKey& n, const ScalarKey& q) {
  const double off = q.value - lerp(chord_position(k, n, q), k.value, n.value);
  return off * off;
}

double angle_deviation(const ScalarKey& k, const ScalarKey& n, const ScalarKey& q) {
  return 1 - std::cos(q.value - lerp(chord_position(k, n, q), k.value, n.value));
}

double position_deviation(const PositionKey& k, const PositionKey& n, const PositionKey& q) {
  const double t = chord_position(k, n, q);
  const double dx = q.x - lerp(t, k.x, n.x);
  const double dy = q.y - lerp(t, k.y, n.y);
  return dx * dx + dy * dy;
}

double skew_deviation(const SkewKey& k, const SkewKey& n, const SkewKey& q) {
  const double t = chord_position(k, n, q);
  const ShearMatrix at_q = shear_matrix(q.skew, q.axis_rad);
  const ShearMatrix on_chord = shear_matrix(lerp(t, k.skew, n.skew), lerp(t, k.axis_rad, n.axis_rad));
  const double a = at_q.a - on_chord.a;
  const double b = at_q.b - on_chord.b;
  const double c = at_q.c - on_chord.c;
  // The sum and the difference of the rows of the difference matrix [[a, b], [c, -a]].
  const double sum = (a + c) * (a + c) + (b - a) * (b - a);
  const double difference = (a - c) * (a - c) + (b + a) * (b + a);
  return std::max(sum, difference);
}

void reduce_scalar_keys(std::vector<ScalarKey>& keys, float tolerance) {
  reduce_keys(keys, tolerance, [](const auto& k, const auto& n, const auto& q) {
    return scalar_deviation(k, n, q);
  });
}

void reduce_angle_keys(std::vector<ScalarKey>& keys, float tolerance) {
  reduce_keys(keys, tolerance, [](const auto& k, const auto& n, const auto& q) {
    return angle_deviation(k, n, q);
  });
}

void reduce_position_keys(std::vector<PositionKey>& keys, float tolerance) {
  reduce_keys(keys, tolerance, [](const auto& k, const auto& n, const auto& q) {
    return position_deviation(k, n, q);
  });
}

void reduce_skew_keys(std::vector<SkewKey>& keys, float tolerance) {
  reduce_keys(keys, tolerance, [](const auto& k, const auto& n, const auto& q) {
    return skew_deviation(k, n, q);
  });
}
