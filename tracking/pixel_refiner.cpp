#include "tracking/internal/pixel_refiner.h"

#include <cmath>
#include <iomanip>
#include <iostream>
#include <limits>

#include "tracking/internal/motion_text.h"
#include "tracking/internal/point_pair_sums.h"
#include "tracking/internal/tracking_threads.h"

std::unique_ptr<RefinementModel> PixelRefiner::CreateMainModel(TransformClass c) {
  switch (static_cast<int>(c)) {
    case 0:
    case 1:
      return std::make_unique<LsqAffineModel>();
    case 2:
      return std::make_unique<LsqTranslationModel>();
    case 3:
      return std::make_unique<LsqRigidModel>();
    case 4:
      return std::make_unique<LsqRigidZoomModel>();
    default:
      return nullptr;
  }
}

std::unique_ptr<RefinementModel> PixelRefiner::CreateExtraModel(TransformClass c) {
  switch (static_cast<int>(c)) {
    case 0:
      return std::make_unique<FlowAffineModel>();
    case 2:
      return std::make_unique<FlowTranslationModel>();
    case 3:
      return std::make_unique<FlowRigidModel>();
    case 4:
      return std::make_unique<FlowRigidZoomModel>();
    default:
      return nullptr;
  }
}

void PixelRefiner::Init(const types::basic_affine<double>& t0, const FloatImage& key,
                        const img::bitmask& mask, TransformClass transform_class, bool intensive) {
  SetTransform(t0, not_measured);
  width_ = static_cast<int>(key.width);
  height_ = static_cast<int>(key.height);
  if (static_cast<float>(static_cast<unsigned>(width_ - 6)) <= 5.0f ||
      static_cast<float>(static_cast<unsigned>(height_ - 6)) <= 5.0f)
    return;
  CollectSamples(t0, key, mask);
  float coefficient = 1.0f;
  if (main_) {
    coefficient = main_->Portion();
    std::clog << "initial portion coefficient: " << coefficient << "\n";
    main_.reset();
  }
  extra_.reset();
  residual_model_ = nullptr;
  if (samples_.empty()) return;
  main_ = CreateMainModel(transform_class);
  if (!main_) return;
  main_->SetPortion(coefficient);
  if (intensive) {
    extra_ = CreateExtraModel(transform_class);
    if (extra_) extra_->SetPortion(coefficient);
  }
  const unsigned n = static_cast<unsigned>(samples_.size());
  main_->Setup(n);
  if (extra_) extra_->Setup(n);
  // Each sample fills its own three rows.
  for_element_parts(n, [&](std::uint32_t, std::size_t first, std::size_t end) {
    for (auto k = static_cast<unsigned>(first); k < end; ++k) {
      PixelSample& s = samples_[k];
      const img::bgra_float l = key.rows[s.y][s.x - 1];
      const img::bgra_float r = key.rows[s.y][s.x + 1];
      const img::bgra_float u = key.rows[s.y - 1][s.x];
      const img::bgra_float d = key.rows[s.y + 1][s.x];
      const float gx[4] = {0.5f * (r.b - l.b), 0.5f * (r.g - l.g), 0.5f * (r.r - l.r), 0.5f * (r.a - l.a)};
      const float gy[4] = {0.5f * (d.b - u.b), 0.5f * (d.g - u.g), 0.5f * (d.r - u.r), 0.5f * (d.a - u.a)};
      float energy = 0.0f;
      for (float g : gx) energy += g * g;
      for (float g : gy) energy += g * g;
      s.energy = energy;
      main_->AddRows(3 * k, s.x, s.y, s, gx, gy);
      if (extra_) extra_->AddRows(3 * k, s.x, s.y, s, gx, gy);
    }
  });
  // One sample gives three equations, too few for the affine and rigid models.
  if (!main_->Factorize() || (extra_ && !extra_->Factorize())) {
    main_.reset();
    extra_.reset();
  }
}

bool PixelRefiner::IsSample(const types::basic_affine<double>& t0, const img::bitmask& mask, int x, int y) const {
  if (!mask.get(x, y)) return false;
  if (x == 0 || x == width_ - 1 || y == 0 || y == height_ - 1) return false;
  const types::basic_point<double> m = types::apply(t0, types::basic_point<double>{double(x), double(y)});
  const float fx = static_cast<float>(m.x), fy = static_cast<float>(m.y);
  return fx >= 5.0f && fy >= 5.0f && fx < static_cast<float>(width_ - 6) && fy < static_cast<float>(height_ - 6);
}

void PixelRefiner::CollectSamples(const types::basic_affine<double>& t0, const FloatImage& key,
                                  const img::bitmask& mask) {
  const int w = std::min(width_, static_cast<int>(mask.width));
  const int h = std::min(height_, static_cast<int>(mask.height));
  // The samples keep the rows' order: each row is counted on its own, then written from where
  // the rows above it end.
  std::vector<std::size_t> starts(static_cast<std::size_t>(h) + 1, 0);
  for_region_bands(h, [&](std::size_t first, std::size_t end) {
    for (auto y = static_cast<int>(first); y < static_cast<int>(end); ++y)
      for (int x = 0; x < w; ++x) starts[y + 1] += IsSample(t0, mask, x, y);
  });
  for (int y = 0; y < h; ++y) starts[y + 1] += starts[y];
  samples_.resize(starts[h]);
  for_region_bands(h, [&](std::size_t first, std::size_t end) {
    for (auto y = static_cast<int>(first); y < static_cast<int>(end); ++y) {
      std::size_t k = starts[y];
      for (int x = 0; x < w; ++x)
        if (IsSample(t0, mask, x, y)) samples_[k++] = {key.rows[y][x], 0.0f, x, y};
    }
  });
}

void PixelRefiner::SetTransform(const types::basic_affine<double>& t, double discrepancy) {
  state_ = {t, types::identity<double>(), discrepancy};
}

double PixelRefiner::Discrepancy(const FloatImage& next, TimingTree* timing) {
  if (!main_) {
    state_.discrepancy = not_measured;
    return not_measured;
  }
  const auto scope = [timing](const char* name) { return TimingTree::Scope::OptionalScope(timing, name); };
  const TimingTree::Scope whole = scope("discrepancy calculating");
  GateSums gated;
  {
    const TimingTree::Scope sampling = scope("bilinear diff.");
    gated = main_->Residual(samples_, MovedSamples{state_.transform, next});
  }
  const TimingTree::Scope rhs = scope("setting rhs");
  const double sum = gated.sum;
  const unsigned valid = 3 * gated.compared;
  residual_model_ = main_.get();
  residual_transform_ = state_.transform;
  // Nothing could be compared: the transformation is as bad as it can be.
  const double d = valid > 0 ? std::sqrt(sum / valid) : std::numeric_limits<double>::infinity();
  state_.discrepancy = d;
  return d;
}

bool PixelRefiner::ResidualsCurrent() const {
  return residual_model_ == main_.get() && residual_transform_ == state_.transform;
}

void PixelRefiner::Iterate(const FloatImage& next, unsigned count, TimingTree* timing) {
  // A state handed over with the discrepancy of another candidate still needs its own
  // right-hand sides before the first solve.
  if (state_.discrepancy < 0 || !ResidualsCurrent())
    std::clog << "Initial discrepancy is " << Discrepancy(next, timing) << "\n";
  const double start = state_.discrepancy;
  RefinerState best = state_;
  long i = 0, j = 0;
  while (i < static_cast<long>(count)) {
    std::clog << "iteration #" << i << ", ";
    main_->Solve(timing);
    main_->Compose(state_.transform);
    main_->Compose(state_.amendment);
    std::clog << "corrected transformation with discrepancy " << Discrepancy(next, timing) << " is\n";
    print_affine(std::clog, state_.transform) << std::endl;
    ++i;
    if (state_.discrepancy < best.discrepancy) {
      best = state_;
      j = 0;
    } else if (++j == 5 || main_->CannotImprove()) {
      break;
    }
  }
  // A step that left the finite numbers is never kept.
  if (best.discrepancy < state_.discrepancy || std::isnan(state_.discrepancy) || !is_finite(state_.transform))
    state_ = best;
  const double d = state_.discrepancy;
  std::clog << "best transformation (from iteration " << (i - j - 1) << ") with discrepancy " << d << " is\n";
  print_affine(std::clog, state_.transform) << "\ndiscrepancy lowering gain: " << (start - d);
  const std::streamsize precision = std::clog.precision(3);
  std::clog << " (" << (start - d) * 100 / start << "%)\noverall amendment:\n";
  print_affine(std::clog, state_.amendment) << std::endl;
  std::clog.precision(precision);
}

void PixelRefiner::Refine(const FloatImage& next, unsigned iterations, TimingTree* timing) {
  if (!main_) return;
  std::clog << "\nMaking more precise transformation on pixel level (" << main_->Name() << " model)...\n";
  {
    const TimingTree::Scope scope = TimingTree::Scope::OptionalScope(timing, "optic flow optimizing");
    Iterate(next, iterations, timing);
  }
  if (!extra_) return;
  std::clog << "Switching over extra optic flow solver\n";
  const TimingTree::Scope scope = TimingTree::Scope::OptionalScope(timing, "optic flow optimizing (extra solver)");
  main_.swap(extra_);
  state_.discrepancy = not_measured;
  Iterate(next, iterations, timing);
  main_.swap(extra_);
}
