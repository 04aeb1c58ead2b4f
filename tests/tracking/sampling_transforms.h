// Transformations that sample a small frame on its pixels, between them, across it, far outside
// it and nowhere at all: the cases every reader of moved samples must agree on.
#pragma once

#include <limits>

#include "model/types/affine.h"

namespace test {

struct NamedTransform {
  const char* name;
  types::basic_affine<double> t;
};

inline const NamedTransform kSamplingTransforms[] = {
    {"identity", types::identity<double>()},
    {"sub-pixel shift", {0.37, -0.61, 1.0, 0.0, 0.0, 1.0}},
    {"half-pixel shift", {0.5, 0.5, 1.0, 0.0, 0.0, 1.0}},
    {"turn and scale", {1.3, -0.8, 1.02, -0.11, 0.09, 0.97}},
    {"far away", {1e9, 0.0, 1.0, 0.0, 0.0, 1.0}},
    {"not finite", {std::numeric_limits<double>::quiet_NaN(), 0.0, 1.0, 0.0, 0.0, 1.0}},
};

}  // namespace test
