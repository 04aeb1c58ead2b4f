#pragma once
#include <cstdint>

// The keys of the export models' tracks, one per exported frame before thinning, in increasing
// frame order. Angles are radians and scales factors (1 = unchanged) until they are written.

struct ScalarKey {
  double value = 0;
  std::int32_t frame = 0;
};

// A point in pixels, or a pair of X and Y scale factors.
struct PositionKey {
  double x = 0;
  double y = 0;
  std::int32_t frame = 0;
};

struct SkewKey {
  double skew = 0;      // shear factor, not an angle
  double axis_rad = 0;  // the axis along which the shear acts
  std::int32_t frame = 0;
};
