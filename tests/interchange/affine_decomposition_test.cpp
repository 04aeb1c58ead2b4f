#include "interchange/internal/affine_decomposition.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using Affine = types::basic_affine<double>;

Affine Linear(double xx, double xy, double yx, double yy) { return {0, 0, xx, xy, yx, yy}; }
Affine Rotation(double angle) {
  return Linear(std::cos(angle), -std::sin(angle), std::sin(angle), std::cos(angle));
}
Affine VerticalShear(double k) { return Linear(1, 0, k, 1); }
Affine Scale(double sx, double sy) { return Linear(sx, 0, 0, sy); }

void ExpectSameLinearPart(const Affine& a, const Affine& b) {
  EXPECT_NEAR(a.xx, b.xx, 1e-9);
  EXPECT_NEAR(a.xy, b.xy, 1e-9);
  EXPECT_NEAR(a.yx, b.yx, 1e-9);
  EXPECT_NEAR(a.yy, b.yy, 1e-9);
}

TEST(AffineDecomposition, BothDecompositionsRebuildEveryOrientationPreservingMatrix) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<double> entry(-4, 4);
  int tried = 0;
  while (tried < 500) {
    const Affine a = Linear(entry(rng), entry(rng), entry(rng), entry(rng));
    if (types::determinant(a) < 0.05) continue;
    ++tried;
    SCOPED_TRACE(tried);

    const VerticalSkewDecomposition v = decompose_vertical_skew(a);
    EXPECT_GE(v.width_scale, 0);
    EXPECT_GE(v.height_scale, 0);
    ExpectSameLinearPart(types::compose(Rotation(v.rotation_rad),
                                        types::compose(VerticalShear(v.shear),
                                                       Scale(v.width_scale, v.height_scale))),
                         a);

    const UniformDecomposition u = decompose_uniform(a);
    const Affine turned_shear = types::compose(
        Rotation(-u.axis_rad), types::compose(VerticalShear(u.shear), Rotation(u.axis_rad)));
    ExpectSameLinearPart(types::compose(Scale(u.scale, u.scale),
                                        types::compose(turned_shear, Rotation(u.rotation_rad))),
                         a);
  }
}

TEST(AffineDecomposition, IdentityRotationAndScaleGiveTheirPlainValues) {
  const VerticalSkewDecomposition identity = decompose_vertical_skew(Affine{});
  EXPECT_EQ(identity.rotation_rad, 0.0);
  EXPECT_TRUE(std::signbit(identity.rotation_rad));  // atan2(-0, 1)
  EXPECT_EQ(identity.shear, 0.0);
  EXPECT_EQ(identity.width_scale, 1.0);
  EXPECT_EQ(identity.height_scale, 1.0);

  const VerticalSkewDecomposition turned = decompose_vertical_skew(Rotation(M_PI / 6));
  EXPECT_NEAR(turned.rotation_rad, M_PI / 6, 1e-15);
  EXPECT_NEAR(turned.shear, 0, 1e-15);
  EXPECT_NEAR(turned.width_scale, 1, 1e-15);
  EXPECT_NEAR(turned.height_scale, 1, 1e-15);

  const UniformDecomposition twice = decompose_uniform(Scale(2, 2));
  EXPECT_EQ(twice.scale, 2.0);
  EXPECT_EQ(twice.shear, 0.0);
  EXPECT_EQ(twice.rotation_rad, 0.0);
  EXPECT_TRUE(std::signbit(twice.rotation_rad));
  EXPECT_EQ(twice.axis_rad, -M_PI / 2);  // half of atan2(-0, -0)

  const UniformDecomposition similarity =
      decompose_uniform(types::compose(Scale(1.5, 1.5), Rotation(0.7)));
  EXPECT_NEAR(similarity.scale, 1.5, 1e-12);
  EXPECT_NEAR(similarity.shear, 0, 1e-6);
  EXPECT_NEAR(similarity.rotation_rad, 0.7, 1e-6);
}

}  // namespace
