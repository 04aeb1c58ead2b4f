#pragma once
// The thinning exactly as described, candidate by candidate with every key between rescanned:
// the reference that the fast thinning must match key for key, and its benchmark baseline.
#include <cfloat>
#include <cstddef>
#include <vector>

template <class Key, class Deviation>
std::vector<Key> reference_thinning(const std::vector<Key>& keys, float tolerance,
                                    Deviation deviation) {
  if (!(tolerance > 0) || keys.size() <= 2) return keys;
  const double tolerance_d = tolerance;
  const double tolerance_sq = tolerance_d * tolerance_d;
  const std::size_t last = keys.size() - 1;
  std::vector<Key> kept{keys.front()};
  std::size_t k = 0;
  while (k != last) {
    std::size_t next = k + 1;
    double best = DBL_MAX;
    for (std::size_t n = k + 2; n <= last; ++n) {
      double largest = 0;
      for (std::size_t q = k + 1; q < n; ++q) {
        const double d = deviation(keys[k], keys[n], keys[q]);
        if (d > largest) largest = d;
      }
      if (largest > tolerance_sq) break;
      const double between = static_cast<double>(n - k - 1);
      const double score = largest / (between * between);
      if (score < best) {
        best = score;
        next = n;
      }
    }
    k = next;
    kept.push_back(keys[k]);
    if (k + 1 == last) {
      kept.push_back(keys[last]);
      break;
    }
  }
  return kept;
}
