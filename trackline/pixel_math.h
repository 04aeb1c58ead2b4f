#pragma once
// Conversions from the strips' real-valued frame and pixel positions to ints. A position can be
// infinite or undefined while the control is empty or a strip has no room; such a value must
// never reach a plain cast, whose result would be undefined.
#include <climits>
#include <cmath>

namespace trackline {

// Toward zero, as the control's extents are computed; NaN gives 0 and values past the int range
// stop at its ends.
inline int TruncToInt(double v) {
  if (std::isnan(v)) return 0;
  if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(v);
}

// To the nearest int, halves to even, with the same limits.
inline int RoundToInt(double v) { return TruncToInt(std::nearbyint(v)); }

}  // namespace trackline
