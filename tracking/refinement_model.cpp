#include "tracking/refinement_model.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>

#include "tracking/motion_text.h"
#include "tracking/tracking_threads.h"

namespace {

// The gate's portion doubles while many samples are ignored (an occluder, a region leaving the
// frame); beyond this it already admits every sample, and unbounded it would become infinite.
constexpr float max_portion = 65536.0f;

}  // namespace

template <class OnSample>
double RefinementModel::gate(const std::vector<PixelSample>& samples, const std::vector<img::bgra_float>& values,
                             const std::vector<unsigned char>& sampled, bool parallel, OnSample on_sample) {
  struct BlockSums {
    double sum = 0.0;
    unsigned ignored = 0, compared = 0;
  };
  std::vector<BlockSums> blocks(sum_blocks(samples.size()));
  const float p = portion;
  for_sum_blocks(samples.size(), parallel, [&](std::uint32_t b, std::size_t first, std::size_t end) {
    BlockSums& block = blocks[b];
    for (std::size_t k = first; k < end; ++k) {
      const PixelSample& s = samples[k];
      if (!sampled[k]) {
        on_sample(k, false, nullptr);
        continue;
      }
      ++block.compared;
      const img::bgra_float& v = values[k];
      const float diff[4] = {v.b - s.key.b, v.g - s.key.g, v.r - s.key.r, v.a - s.key.a};
      double sq = 0.0;
      for (float d : diff) sq += static_cast<double>(d) * d;
      const float squared = static_cast<float>(sq);
      const bool accepted = s.energy * p >= squared;
      if (!accepted) ++block.ignored;
      block.sum += squared < s.energy ? squared : s.energy;
      on_sample(k, accepted, diff);
    }
  });
  BlockSums all;
  for (const BlockSums& block : blocks) {
    all.sum += block.sum;
    all.ignored += block.ignored;
    all.compared += block.compared;
  }
  if (all.compared > 0) adjust_ignored_portion(all.ignored, all.compared);
  return all.sum;
}

void RefinementModel::adjust_ignored_portion(unsigned ignored, unsigned total) {
  std::clog << "(ignored pixels " << ignored << " / " << total << ", ";
  const std::streamsize precision = std::clog.precision(3);
  std::clog << 100.0 * ignored / total << "%";
  std::clog.precision(precision);
  const double share = static_cast<double>(ignored) / total;
  if (share > 0.1) {
    if (portion < max_portion) {
      portion = std::min(portion * 2.0f, max_portion);
      std::clog << ", portion decreased";
    }
  } else if (share < 0.02 && portion > 1.5f) {
    portion *= 0.5f;
    std::clog << ", portion increased";
  }
  std::clog << ") ";
}

// Least squares.

void LsqMotionModel::Setup(unsigned n) {
  workspace.reset();
  workspace = std::make_unique<LeastSquaresWorkspace>(Unknowns(), 3 * n);
}

bool LsqMotionModel::Factorize() { return workspace->Decompose() == 0; }

void LsqMotionModel::SetRow(unsigned row, std::initializer_list<double> columns) {
  unsigned j = 0;
  for (double v : columns) element(workspace->Design(), row, j++) = v;
}

double LsqMotionModel::Residual(const std::vector<PixelSample>& samples,
                                const std::vector<img::bgra_float>& values,
                                const std::vector<unsigned char>& sampled) {
  double_vector& rhs = workspace->Rhs();
  // Each sample sets its own right-hand sides: the blocks may run on several threads.
  return gate(samples, values, sampled, true, [&](std::size_t k, bool accepted, const float diff[4]) {
    element(rhs, 3 * k) = accepted ? -diff[2] : 0.0;
    element(rhs, 3 * k + 1) = accepted ? -diff[1] : 0.0;
    element(rhs, 3 * k + 2) = accepted ? -diff[0] : 0.0;
  });
}

void LsqMotionModel::Solve(TimingTree* timing) {
  {
    const TimingTree::Scope scope = TimingTree::Scope::OptionalScope(timing, "least-square solving");
    chisq = workspace->Solve();
  }
  Amend();
  std::clog << "residual (255-max): " << std::sqrt(chisq / workspace->Observations()) << "\n"
            << "found amendment:\n";
  print_amendment_with_errors(std::clog, amendment, errors);
}

bool LsqMotionModel::CannotImprove() const {
  const auto& a = amendment;
  const auto& e = errors;
  return std::fabs(a.x) <= e.x && std::fabs(a.xx - 1.0) <= e.xx && std::fabs(a.xy) <= e.xy &&
         std::fabs(a.y) <= e.y && std::fabs(a.yx) <= e.yx && std::fabs(a.yy - 1.0) <= e.yy;
}

void LsqAffineModel::AddRows(unsigned row, int x, int y, const PixelSample&, const float gx[4],
                             const float gy[4]) {
  const double px = x, py = y;
  for (int m = 0; m < 3; ++m) {
    const double gxc = gx[2 - m], gyc = gy[2 - m];
    SetRow(row + m, {px * gxc, py * gxc, gxc, px * gyc, py * gyc, gyc});
  }
}

void LsqAffineModel::Amend() {
  amendment = {c(2), c(5), 1.0 + c(0), c(1), c(3), 1.0 + c(4)};
  errors = {e(2), e(5), e(0), e(1), e(3), e(4)};
}

void LsqTranslationModel::AddRows(unsigned row, int, int, const PixelSample&, const float gx[4],
                                  const float gy[4]) {
  for (int m = 0; m < 3; ++m) SetRow(row + m, {gx[2 - m], gy[2 - m]});
}

void LsqTranslationModel::Amend() {
  amendment = {c(0), c(1), 1.0, 0.0, 0.0, 1.0};
  errors = {e(0), e(1), 0.0, 0.0, 0.0, 0.0};
}

void LsqRigidZoomModel::AddRows(unsigned row, int x, int y, const PixelSample&, const float gx[4],
                                const float gy[4]) {
  const double px = x, py = y;
  for (int m = 0; m < 3; ++m) {
    const double gxc = gx[2 - m], gyc = gy[2 - m];
    SetRow(row + m, {px * gxc + py * gyc, py * gxc - px * gyc, gxc, gyc});
  }
}

void LsqRigidZoomModel::Amend() {
  amendment = {c(2), c(3), 1.0 + c(0), c(1), -c(1), 1.0 + c(0)};
  errors = {e(2), e(3), e(0), e(1), e(1), e(0)};
}

void LsqRigidModel::Solve(TimingTree* timing) {
  LsqRigidZoomModel::Solve(timing);
  auto& a = amendment;
  const double b = std::hypot(a.xx, a.xy);
  a.xx = a.yy = a.xx / b;
  a.xy = a.xy / b;
  a.yx = -a.xy;
  // The errors scale with the coefficients they belong to. Divided by their own length they
  // would be near 1 against amendments of 1e-4, and every rotation would pass as insignificant.
  auto& e = errors;
  e.xx = e.yy = e.xx / b;
  e.xy = e.yx = e.xy / b;
}

// Optic flow.

template <class Sums>
void FlowMotionModel<Sums>::AddRows(unsigned row, int, int, const PixelSample&, const float gx[4],
                                    const float gy[4]) {
  for (int m = 0; m < 3; ++m) {
    const float h = std::hypot(gx[2 - m], gy[2 - m]);
    Direction& d = directions[row + m];
    if (h > 0.01f) {
      d.inv = 1.0f / h;
      d.nx = gx[2 - m] * d.inv;
      d.ny = gy[2 - m] * d.inv;
    } else {
      d = {};
    }
  }
}

template <class Sums>
double FlowMotionModel<Sums>::Residual(const std::vector<PixelSample>& samples,
                                       const std::vector<img::bgra_float>& values,
                                       const std::vector<unsigned char>& sampled) {
  sums = Sums{};
  return this->gate(samples, values, sampled, false, [&](std::size_t k, bool accepted, const float diff[4]) {
    if (!accepted) return;
    const PixelSample& s = samples[k];
    const PointF p{static_cast<float>(s.x), static_cast<float>(s.y)};
    for (int m = 0; m < 3; ++m) {
      const Direction& d = directions[3 * k + m];
      const float scale = diff[2 - m] * d.inv;
      sums.Add(p, {p.x - scale * d.nx, p.y - scale * d.ny});
    }
  });
}

template <class Sums>
void FlowMotionModel<Sums>::Solve(TimingTree*) {
  Fit(sums, this->amendment);
  std::clog << "found amendment:\n";
  print_affine(std::clog, this->amendment) << "\n";
}

template class FlowMotionModel<TranslationSums>;
template class FlowMotionModel<RigidSums>;
template class FlowMotionModel<RigidZoomSums>;
template class FlowMotionModel<AffineSums>;
