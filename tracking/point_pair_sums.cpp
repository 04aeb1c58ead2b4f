#include "tracking/internal/point_pair_sums.h"

#include <cmath>

void TranslationSums::Add(PointF p, PointF q) {
  dx += static_cast<double>(q.x) - p.x;
  dy += static_cast<double>(q.y) - p.y;
  ++n;
}

void RigidSums::Add(PointF p, PointF q) {
  su += q.x, sv += q.y, sx += p.x, sy += p.y;
  dot += static_cast<double>(p.x) * q.x + static_cast<double>(p.y) * q.y;
  cross += static_cast<double>(p.y) * q.x - static_cast<double>(p.x) * q.y;
  ++n;
}

void RigidZoomSums::Add(PointF p, PointF q) {
  RigidSums::Add(p, q);
  norm += static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y;
}

void AffineSums::Add(PointF p, PointF q) {
  const double px = p.x, py = p.y, qx = q.x, qy = q.y;
  su += qx, sv += qy, sx += px, sy += py;
  sxx += px * px, syy += py * py, sxy += px * py;
  sxu += px * qx, sxv += px * qy, syu += py * qx, syv += py * qy;
  ++n;
}

void fit_translation(const TranslationSums& s, types::basic_affine<double>& out) {
  const double i = 1.0 / s.n;
  out = {s.dx * i, s.dy * i, 1.0, 0.0, 0.0, 1.0};
}

void fit_rigid(const RigidSums& s, types::basic_affine<double>& out) {
  const double i = 1.0 / s.n;
  const double a = s.dot - (s.sx * s.su + s.sy * s.sv) * i;
  const double b = s.cross - (s.su * s.sy - s.sv * s.sx) * i;
  const double h = std::hypot(a, b);
  const double c = a / h, sn = b / h;
  out = {(s.su - c * s.sx - sn * s.sy) * i, (s.sv + sn * s.sx - c * s.sy) * i, c, sn, -sn, c};
}

void fit_rigid_zoom(const RigidZoomSums& s, types::basic_affine<double>& out) {
  const double i = 1.0 / s.n;
  const double k = 1.0 / (s.norm - (s.sx * s.sx + s.sy * s.sy) * i);
  const double a = (s.dot - (s.sx * s.su + s.sy * s.sv) * i) * k;
  const double b = (s.cross - (s.su * s.sy - s.sv * s.sx) * i) * k;
  out = {(s.su - a * s.sx - b * s.sy) * i, (s.sv + b * s.sx - a * s.sy) * i, a, b, -b, a};
}

void fit_affine(const AffineSums& s, types::basic_affine<double>& out) {
  const double i = 1.0 / s.n;
  const double cxx = s.sxx - s.sx * s.sx * i;
  const double cyy = s.syy - s.sy * s.sy * i;
  const double cxy = s.sxy - s.sx * s.sy * i;
  const double d = 1.0 / (cyy * cxx - cxy * cxy);
  const double cxu = s.sxu - s.sx * s.su * i;
  const double cyu = s.syu - s.sy * s.su * i;
  const double cxv = s.sxv - s.sx * s.sv * i;
  const double cyv = s.syv - s.sy * s.sv * i;
  out.xx = (cxu * cyy - cyu * cxy) * d;
  out.xy = (cyu * cxx - cxu * cxy) * d;
  out.yx = (cyy * cxv - cyv * cxy) * d;
  out.yy = (cxx * cyv - cxv * cxy) * d;
  out.x = (s.su - out.xx * s.sx - out.xy * s.sy) * i;
  out.y = (s.sv - out.yx * s.sx - out.yy * s.sy) * i;
}

bool is_finite(const types::basic_affine<double>& a) {
  return std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.xx) && std::isfinite(a.xy) &&
         std::isfinite(a.yx) && std::isfinite(a.yy);
}
