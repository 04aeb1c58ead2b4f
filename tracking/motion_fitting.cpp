// The regions' displacements turned into one transformation of the segment's motion model.
#include <algorithm>
#include <cmath>
#include <iostream>

#include "tracking/internal/coherent_motion.h"
#include "tracking/internal/motion_text.h"
#include "tracking/internal/point_pair_sums.h"
#include "tracking/internal/region_motion_engine.h"

namespace {

void log_quality(const RegionMotionEngine& engine) {
  std::clog << "motion quality=" << engine.MotionQuality() << std::endl;
}

template <class Sums, class Fit>
void match_point_sets(const RegionMotionEngine& engine, const char* word, Fit fit,
                      types::basic_affine<double>& out) {
  std::clog << "Matching point sets with " << word << " motion...\n";
  Sums sums;
  for (const RegionRecord& r : engine.Regions) {
    const PointF p{static_cast<float>(r.Centroid.x), static_cast<float>(r.Centroid.y)};
    const PointF q{static_cast<float>(r.Centroid.x + (r.Seed.x + r.Choice.x)),
                   static_cast<float>(r.Centroid.y + (r.Seed.y + r.Choice.y))};
    sums.Add(p, q);
  }
  fit(sums, out);
  print_affine(std::clog, out) << std::endl;
}

// Half-way cases go to the even neighbour; a value no int can hold is left to the caller.
bool round_to_int(double v, int& out) {
  const double r = std::nearbyint(v);
  if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
  out = static_cast<int>(r);
  return true;
}

}  // namespace

template <class Step>
void RegionMotionEngine::ForEachAffineDisplacement(Step step, const types::basic_affine<double>& a) {
  UpdateCentroids();
  for (RegionRecord& r : Regions) {
    const types::basic_point<double> c{r.Centroid.x, r.Centroid.y};
    const types::basic_point<double> m = types::apply(a, c);
    int dx = 0, dy = 0;
    if (!round_to_int(m.x - c.x, dx) || !round_to_int(m.y - c.y, dy)) continue;
    step(r, dx, dy);
  }
}

void RegionMotionEngine::SeedDisplacements(const types::basic_affine<double>& a) {
  ForEachAffineDisplacement([](RegionRecord& r, int dx, int dy) { r.SetSeed(dx, dy); }, a);
}

void RegionMotionEngine::SetDisplacementsFromAffine(const types::basic_affine<double>& a) {
  ForEachAffineDisplacement([](RegionRecord& r, int dx, int dy) { r.ClampChoiceTo(dx, dy); }, a);
}

void RegionMotionEngine::FitModel(types::basic_affine<double>& out, TransformClass model) {
  switch (model) {
    case TransformClass::Affine:
      return match_point_sets<AffineSums>(*this, "affine", fit_affine, out);
    case TransformClass::Translation:
      return match_point_sets<TranslationSums>(*this, "translation", fit_translation, out);
    case TransformClass::Rigid:
      return match_point_sets<RigidSums>(*this, "rigid", fit_rigid, out);
    case TransformClass::RigidScale:
      return match_point_sets<RigidZoomSums>(*this, "rigid+zoom", fit_rigid_zoom, out);
  }
}

void RegionMotionEngine::CoherentMotion(types::basic_affine<double>& out,
                                        const CoherentMotionParams& params) {
  std::clog << "\nFunctional maximization" << std::endl;
  const WindowLayout layout(*this);
  if (params.MaxIterations < 0) {
    for (RegionRecord& r : Regions) {
      r.Seed = {};
      // Choices left from an earlier frame may lie outside a smaller window.
      r.ClampChoiceTo(r.Choice.x, r.Choice.y);
    }
  } else {
    initial_displacements(*this, layout, params.InitialWeight);
    maximize_functional(*this, layout, params);
  }
  log_quality(*this);
  if (RegionCount() < 10) {
    std::clog << "Segments count is less than 10, so it was decided not to find motion approximation\n";
    out = types::identity<double>();
    return;
  }
  UpdateCentroids();
  for (unsigned round = 0; round < params.FitRounds; ++round) {
    FitModel(out, params.MotionModel);
    SetDisplacementsFromAffine(out);
    log_quality(*this);
    maximize_functional(*this, layout, params);
    log_quality(*this);
  }
  FitModel(out, params.MotionModel);
  if (params.FinalReseed) {
    SetDisplacementsFromAffine(out);
    log_quality(*this);
  }
}
