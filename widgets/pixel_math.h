#pragma once
// Conversions from real-valued positions to pixels. A position can be infinite or undefined (a
// strip without room, a value from a subclass out of its range); such a value must never reach
// a plain cast, whose result would be undefined.
#include <climits>
#include <cmath>

namespace MyFC {

// Toward zero; NaN gives 0 and values past the int range stop at its ends.
inline int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// To the nearest int, halves to even, with the same limits.
inline int RoundToInt(double v) { return TruncToInt(std::nearbyint(v)); }

}  // namespace MyFC
