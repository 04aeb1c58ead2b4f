// Sums over point pairs (P, Q) and the closed-form least-squares fits of the four motion models
// that map the points P onto the points Q. No fit checks its denominators: degenerate point
// sets (no pairs, all on one line for the affine fit, no spread for the rigid ones) give
// non-finite values, which callers test with is_finite().
#pragma once

#include "model/types/affine.h"

struct PointF {
  float x = 0.0f;
  float y = 0.0f;
};

struct TranslationSums {
  double dx = 0.0, dy = 0.0;  // sums of Q - P
  unsigned n = 0;
  void Add(PointF p, PointF q);
};

struct RigidSums {
  double su = 0.0, sv = 0.0;  // sums of Qx, Qy
  double sx = 0.0, sy = 0.0;  // sums of Px, Py
  double dot = 0.0;           // sum of Px Qx + Py Qy
  double cross = 0.0;         // sum of Py Qx - Px Qy
  unsigned n = 0;
  void Add(PointF p, PointF q);
};

struct RigidZoomSums : RigidSums {
  double norm = 0.0;  // sum of Px^2 + Py^2
  void Add(PointF p, PointF q);
};

struct AffineSums {
  double su = 0.0, sv = 0.0, sx = 0.0, sy = 0.0;
  double sxx = 0.0, syy = 0.0, sxy = 0.0;
  double sxu = 0.0, sxv = 0.0, syu = 0.0, syv = 0.0;
  unsigned n = 0;
  void Add(PointF p, PointF q);
};

void fit_translation(const TranslationSums& s, types::basic_affine<double>& out);
void fit_rigid(const RigidSums& s, types::basic_affine<double>& out);
void fit_rigid_zoom(const RigidZoomSums& s, types::basic_affine<double>& out);
void fit_affine(const AffineSums& s, types::basic_affine<double>& out);

bool is_finite(const types::basic_affine<double>& a);
