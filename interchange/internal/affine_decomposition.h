#pragma once
#include "model/types/affine.h"

// The two decompositions of an affine transformation's linear part [[xx, xy], [yx, yy]] used by
// the Transform-effect export models. Both hold for a positive determinant only.

// linear part = R(rotation) · V(shear) · diag(width_scale, height_scale): scale, then the
// vertical shear [[1, 0], [shear, 1]], then rotation.
struct VerticalSkewDecomposition {
  double rotation_rad = 0;
  double shear = 0;
  double width_scale = 1;
  double height_scale = 1;
};

// linear part = scale · R(-axis) · V(shear) · R(axis) · R(rotation): rotation, then a vertical
// shear in axes turned by `axis`, then the uniform scale.
struct UniformDecomposition {
  double scale = 1;
  double axis_rad = 0;
  double shear = 0;
  double rotation_rad = 0;
};

VerticalSkewDecomposition decompose_vertical_skew(const types::basic_affine<double>& a);
UniformDecomposition decompose_uniform(const types::basic_affine<double>& a);
