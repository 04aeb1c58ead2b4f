#pragma once
// Transformations compared field by field within a tolerance.
#include <gtest/gtest.h>

#include "model/types/affine.h"

namespace test {

inline void expect_affine_near(const types::basic_affine<double>& a, const types::basic_affine<double>& b,
                               double tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.xx, b.xx, tol);
  EXPECT_NEAR(a.xy, b.xy, tol);
  EXPECT_NEAR(a.yx, b.yx, tol);
  EXPECT_NEAR(a.yy, b.yy, tol);
}

}  // namespace test
