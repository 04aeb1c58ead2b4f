#include "interchange/internal/affine_decomposition.h"

#include <cmath>

VerticalSkewDecomposition decompose_vertical_skew(const types::basic_affine<double>& a) {
  VerticalSkewDecomposition d;
  d.shear = (a.xy * a.xx + a.yy * a.yx) / (a.xx * a.yy - a.yx * a.xy);
  d.width_scale = std::sqrt((a.xx * a.xx + a.yx * a.yx) / (d.shear * d.shear + 1));
  d.height_scale = std::sqrt(a.xy * a.xy + a.yy * a.yy);
  d.rotation_rad = std::atan2(-a.xy, a.yy);
  return d;
}

UniformDecomposition decompose_uniform(const types::basic_affine<double>& a) {
  const double det = a.xx * a.yy - a.xy * a.yx;
  const double t = (a.xx * a.xx + a.xy * a.xy + a.yx * a.yx + a.yy * a.yy) / det - 2;
  // The side test picks the sign of the shear and which half-turn the axis lies in.
  const bool side = a.xx + a.xy - a.yx - a.yy < 0;
  UniformDecomposition d;
  d.scale = std::sqrt(det);
  d.shear = 0;
  if (0 < t) d.shear = side ? std::sqrt(t) : -std::sqrt(t);
  const double e = 2 * (a.xy - a.yx) + d.shear * (a.xx + a.yy);
  const double f = 2 * (a.xx + a.yy) - d.shear * (a.xy - a.yx);
  d.rotation_rad = std::atan2(-e, f);
  const double u = (a.xy + a.yx) * e + (a.xx - a.yy) * f;
  const double w = (a.xy + a.yx) * f - (a.xx - a.yy) * e;
  d.axis_rad = side ? 0.5 * std::atan2(u, w) : 0.5 * std::atan2(-u, -w);
  return d;
}
