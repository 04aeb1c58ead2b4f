#include "interchange/internal/keyframe_thinning.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>

#include "interchange/internal/chord_hull.h"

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

// The measures as the thinning sees them: the deviation itself, the components that are
// interpolated along a chord, and an upper bound of the deviation of a key whose components
// each lie within a given offset of the chord.
struct ScalarMeasure {
  using Key = ScalarKey;
  static constexpr std::size_t kComponents = 1;
  static double Component(const Key& key, std::size_t) { return key.value; }
  static double Deviation(const Key& k, const Key& n, const Key& q) {
    return scalar_deviation(k, n, q);
  }
  static double Bound(const double* offset, const Key&, const Key&) {
    return offset[0] * offset[0];
  }
};

struct AngleMeasure {
  using Key = ScalarKey;
  static constexpr std::size_t kComponents = 1;
  static double Component(const Key& key, std::size_t) { return key.value; }
  static double Deviation(const Key& k, const Key& n, const Key& q) {
    return angle_deviation(k, n, q);
  }
  // 1 - cos x <= x²/2; the constant covers the rounding of cos near 1.
  static double Bound(const double* offset, const Key&, const Key&) {
    return std::min(2.0, offset[0] * offset[0] / 2) + 1e-15;
  }
};

struct PositionMeasure {
  using Key = PositionKey;
  static constexpr std::size_t kComponents = 2;
  static double Component(const Key& key, std::size_t c) { return c == 0 ? key.x : key.y; }
  static double Deviation(const Key& k, const Key& n, const Key& q) {
    return position_deviation(k, n, q);
  }
  static double Bound(const double* offset, const Key&, const Key&) {
    return offset[0] * offset[0] + offset[1] * offset[1];
  }
};

struct SkewMeasure {
  using Key = SkewKey;
  static constexpr std::size_t kComponents = 2;
  static double Component(const Key& key, std::size_t c) {
    return c == 0 ? key.skew : key.axis_rad;
  }
  static double Deviation(const Key& k, const Key& n, const Key& q) {
    return skew_deviation(k, n, q);
  }
  // The row sum and difference of a shear matrix are the skew times vectors of the axis that
  // are at most √2 long and turn at most √2 times as fast as the axis, so each differs between
  // the key and the chord by at most √2 (skew offset + |skew| * axis offset).
  static double Bound(const double* offset, const Key& k, const Key& n) {
    const double skew = std::max(std::abs(k.skew), std::abs(n.skew)) * (1 + 1e-9);
    const double e = offset[0] + skew * offset[1];
    return 2 * e * e;
  }
};

// Chooses the next kept key after k. The plain scan rescans every key between for every
// candidate up to the end of the scan: the square of the scan's length for each kept key.
// This one keeps the same key with far less work:
// - the deviation of one key between is a lower bound of a candidate's largest deviation,
//   computed by the same formula: a bound above the tolerance ends the scan where the full
//   evaluation would, and a candidate whose bound scores no better than a candidate already
//   known to be reachable cannot win;
// - convex hulls of each component give an upper bound, with margins for rounding, which
//   shows most candidates within the tolerance without visiting their keys;
// - a candidate skipped as unable to win may still end the scan, so before a later candidate
//   is taken the skipped ones are checked, and the first that leaves a key outside ends it;
// - the candidates that may win are scored from the farthest back, where the best score so
//   far lets most be dismissed by one deviation or a short partial scan; a score of 0 ends the
//   scan, since nothing can beat it and ties keep the nearer key.
template <class Measure>
class Thinner {
  using Key = typename Measure::Key;
  static constexpr std::size_t kComponents = Measure::kComponents;

 public:
  Thinner(const std::vector<Key>& keys, double tolerance_sq)
      : keys_(keys), tolerance_sq_(tolerance_sq) {
    const double span = static_cast<double>(keys.back().frame) - keys.front().frame;
    for (std::size_t c = 0; c < kComponents; ++c) {
      double largest = 0;
      for (const Key& key : keys) largest = std::max(largest, std::abs(Measure::Component(key, c)));
      margin_[c] = 64 * DBL_EPSILON * largest * (span + 16);
    }
  }

  std::size_t NextKept(std::size_t k) {
    if (k + 2 >= keys_.size()) return k + 1;
    // The nearest candidate leaves out one key; if that key is on the chord, nothing beats it.
    if (!(Measure::Deviation(keys_[k], keys_[k + 2], keys_[k + 1]) > 0)) return k + 2;
    Scan(k);
    return BestOfRun(k);
  }

 private:
  struct Bound {
    double deviation;
    std::size_t at;
  };
  struct Candidate {
    std::size_t n;
    double lower;  // a lower bound of its largest deviation
    bool exact;    // lower is the largest deviation itself
  };

  static double BetweenSq(std::size_t k, std::size_t n) {
    const double between = static_cast<double>(n - k - 1);
    return between * between;
  }

  // Collects in run_ every candidate that may win, each known to keep its keys within the
  // tolerance and reachable (no candidate before it ends the scan).
  void Scan(std::size_t k) {
    run_.clear();
    skipped_.clear();
    for (std::size_t c = 0; c < kComponents; ++c) {
      hulls_[c].Reset(keys_[k].frame, Measure::Component(keys_[k], c));
    }
    hull_end_ = k + 1;
    double best_bound = DBL_MAX;  // the least score bound of a candidate in run_
    std::size_t probe = k + 1;
    for (std::size_t n = k + 2; n < keys_.size(); ++n) {
      const double between_sq = BetweenSq(k, n);
      const Bound lower = LowerBound(k, n, probe);
      probe = lower.at;
      if (lower.deviation > tolerance_sq_) return;
      if (!(lower.deviation / between_sq < best_bound)) {
        skipped_.push_back(n);
        continue;
      }
      Candidate candidate{n, lower.deviation, false};
      double upper = UpperBound(k, n, n);
      if (!(upper <= tolerance_sq_)) {
        const Bound exact = LargestDeviation(k, n, DBL_MAX);
        probe = exact.at;
        if (exact.deviation > tolerance_sq_) return;
        candidate = {n, exact.deviation, true};
        upper = exact.deviation;
      }
      if (!SkippedWithinTolerance(k, n)) return;
      skipped_.clear();
      run_.push_back(candidate);
      best_bound = std::min(best_bound, upper / between_sq);
      if (best_bound == 0) return;
    }
  }

  std::size_t BestOfRun(std::size_t k) const {
    std::size_t next = k + 1;
    double best = DBL_MAX;
    std::size_t best_at = k;  // the key that deviates most from the best candidate's chord
    for (auto c = run_.rbegin(); c != run_.rend(); ++c) {
      const double between_sq = BetweenSq(k, c->n);
      double largest = c->lower;
      if (best_at > k && best_at < c->n) {
        largest = std::max(largest, Measure::Deviation(keys_[k], keys_[c->n], keys_[best_at]));
      }
      if (largest / between_sq > best) continue;
      Bound exact{c->lower, best_at};
      if (!c->exact) {
        exact = LargestDeviation(k, c->n, best);
        if (exact.deviation / between_sq > best) continue;
      }
      // Going from the far end, an equal score belongs to a nearer candidate and wins.
      best = exact.deviation / between_sq;
      next = c->n;
      best_at = exact.at;
    }
    return next;
  }

  // Greater-than keeps a deviation that is not a number out of the maximum, as the plain
  // scan does.
  void Consider(std::size_t k, std::size_t n, std::size_t q, Bound& bound) const {
    const double d = Measure::Deviation(keys_[k], keys_[n], keys_[q]);
    if (d > bound.deviation) bound = {d, q};
  }

  // The middle key catches a smooth bend; the key that deviated most for an earlier candidate
  // usually still does (an outlier of a noisy track).
  Bound LowerBound(std::size_t k, std::size_t n, std::size_t probe) const {
    const std::size_t middle = k + (n - k) / 2;
    Bound bound{0, middle};
    Consider(k, n, middle, bound);
    if (probe > k && probe < n && probe != middle) Consider(k, n, probe, bound);
    return bound;
  }

  // The largest deviation of the keys between k and n. Stops early once it passes the
  // tolerance, or once its score passes `best_score`: either decides the candidate. The scan
  // runs from the far end, where a drifting track's values and their rounding are largest.
  Bound LargestDeviation(std::size_t k, std::size_t n, double best_score) const {
    const double between_sq = BetweenSq(k, n);
    Bound bound{0, n - 1};
    for (std::size_t q = n - 1; q > k; --q) {
      Consider(k, n, q, bound);
      if (bound.deviation > tolerance_sq_ || bound.deviation / between_sq > best_score) break;
    }
    return bound;
  }

  // From the hulls, grown to hold the keys before the newest candidate: at least the keys
  // between k and n. They grow only when asked, as most candidates never need them.
  double UpperBound(std::size_t k, std::size_t n, std::size_t newest) {
    for (; hull_end_ < newest; ++hull_end_) {
      for (std::size_t c = 0; c < kComponents; ++c) {
        hulls_[c].Add(keys_[hull_end_].frame, Measure::Component(keys_[hull_end_], c));
      }
    }
    double offset[kComponents];
    const double frames = static_cast<double>(keys_[n].frame) - keys_[k].frame;
    for (std::size_t c = 0; c < kComponents; ++c) {
      const double slope =
          (Measure::Component(keys_[n], c) - Measure::Component(keys_[k], c)) / frames;
      offset[c] = hulls_[c].LargestOffset(slope) + margin_[c];
    }
    return Measure::Bound(offset, keys_[k], keys_[n]) * (1 + 1e-9);
  }

  bool SkippedWithinTolerance(std::size_t k, std::size_t newest) {
    return std::all_of(skipped_.begin(), skipped_.end(), [&](std::size_t n) {
      return UpperBound(k, n, newest) <= tolerance_sq_ ||
             !(LargestDeviation(k, n, DBL_MAX).deviation > tolerance_sq_);
    });
  }

  const std::vector<Key>& keys_;
  double tolerance_sq_;
  double margin_[kComponents];
  ChordHull hulls_[kComponents];
  std::size_t hull_end_ = 0;  // keys before it are in the hulls
  std::vector<std::size_t> skipped_;
  std::vector<Candidate> run_;
};

template <class Measure>
void reduce_keys(std::vector<typename Measure::Key>& keys, float tolerance) {
  if (!(tolerance > 0) || keys.size() <= 2) return;
  const double tolerance_d = tolerance;
  Thinner<Measure> thinner(keys, tolerance_d * tolerance_d);
  std::vector<typename Measure::Key> kept{keys.front()};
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
  const ShearMatrix on_chord =
      shear_matrix(lerp(t, k.skew, n.skew), lerp(t, k.axis_rad, n.axis_rad));
  const double a = at_q.a - on_chord.a;
  const double b = at_q.b - on_chord.b;
  const double c = at_q.c - on_chord.c;
  // The sum and the difference of the rows of the difference matrix [[a, b], [c, -a]].
  const double sum = (a + c) * (a + c) + (b - a) * (b - a);
  const double difference = (a - c) * (a - c) + (b + a) * (b + a);
  return std::max(sum, difference);
}

void reduce_scalar_keys(std::vector<ScalarKey>& keys, float tolerance) {
  reduce_keys<ScalarMeasure>(keys, tolerance);
}

void reduce_angle_keys(std::vector<ScalarKey>& keys, float tolerance) {
  reduce_keys<AngleMeasure>(keys, tolerance);
}

void reduce_position_keys(std::vector<PositionKey>& keys, float tolerance) {
  reduce_keys<PositionMeasure>(keys, tolerance);
}

void reduce_skew_keys(std::vector<SkewKey>& keys, float tolerance) {
  reduce_keys<SkewMeasure>(keys, tolerance);
}
