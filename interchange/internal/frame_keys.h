#pragma once
// Per-frame key values shared by the export models, in radians, factors and pixels.
#include <cmath>

#include "model/types/affine.h"

inline constexpr double kDegreesPerRadian = 57.29577951308232;
inline constexpr double kSqrt2 = 1.414213562373095;

inline types::basic_point<double> centre_image(const types::basic_affine<double>& g, double cx,
                                               double cy) {
  return {g.x + g.xx * cx + g.xy * cy, g.y + g.yx * cx + g.yy * cy};
}

inline bool all_finite(const types::basic_point<double>& p) {
  return std::isfinite(p.x) && std::isfinite(p.y);
}

// The angle of the rotation nearest to g's linear part, between -pi and pi.
inline double rigid_angle(const types::basic_affine<double>& g) {
  return std::atan2(g.yx - g.xy, g.xx + g.yy);
}

// The scale factor of the rotation with scale nearest to g's linear part.
inline double rigid_scale(const types::basic_affine<double>& g) {
  return 0.5 * std::hypot(g.xy - g.yx, g.xx + g.yy);
}
