#include "tracking/internal/refinement_model.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <immintrin.h>
#include <iostream>

#include "tracking/internal/motion_text.h"
#include "tracking/internal/tracking_threads.h"

namespace {

// The gate's portion doubles while many samples are ignored (an occluder, a region leaving the
// frame); beyond this it already admits every sample, and unbounded it would become infinite.
constexpr float max_portion = 65536.0f;

// One sample inside the frame: its colour differences, whether it is accepted, and what it
// adds to the block.
[[gnu::always_inline]] inline bool gate_sample(const PixelSample& s, const img::bgra_float& v, float p,
                                               GateSums& block, float diff[4]) {
  ++block.compared;
  diff[0] = v.b - s.key.b, diff[1] = v.g - s.key.g, diff[2] = v.r - s.key.r, diff[3] = v.a - s.key.a;
  double sq = 0.0;
  for (int c = 0; c < 4; ++c) sq += static_cast<double>(diff[c]) * diff[c];
  const float squared = static_cast<float>(sq);
  const bool accepted = s.energy * p >= squared;
  if (!accepted) ++block.ignored;
  block.sum += squared < s.energy ? squared : s.energy;
  return accepted;
}

// The least-squares right-hand sides of one sample: red, green, blue, 0 where not accepted.
[[gnu::always_inline]] inline void set_rhs(float* rhs, bool accepted, const float diff[4]) {
  rhs[0] = accepted ? -diff[2] : 0.0f;
  rhs[1] = accepted ? -diff[1] : 0.0f;
  rhs[2] = accepted ? -diff[0] : 0.0f;
}

// The gate and right-hand sides of the least-squares models over samples [0, count), four at
// a time: the four samples' channels are turned into channel vectors of four samples, so that
// every lane squares and sums its sample's differences in the scalar order; the sum still
// takes the samples one after the other. Samples past the last whole four go one by one.
[[gnu::target("avx2")]] GateSums lsq_gate_lanes(const PixelSample* samples, const img::bgra_float* values,
                                                const unsigned char* sampled, std::size_t count, float p,
                                                float* rhs) {
  GateSums block;
  const __m128 portion = _mm_set1_ps(p);
  std::size_t k = 0;
  for (; k + 4 <= count; k += 4) {
    const PixelSample* s = samples + k;
    __m128 d0 = _mm_sub_ps(_mm_loadu_ps(&values[k].b), _mm_loadu_ps(&s[0].key.b));
    __m128 d1 = _mm_sub_ps(_mm_loadu_ps(&values[k + 1].b), _mm_loadu_ps(&s[1].key.b));
    __m128 d2 = _mm_sub_ps(_mm_loadu_ps(&values[k + 2].b), _mm_loadu_ps(&s[2].key.b));
    __m128 d3 = _mm_sub_ps(_mm_loadu_ps(&values[k + 3].b), _mm_loadu_ps(&s[3].key.b));
    alignas(16) float diffs[4][4];  // per sample, as the scalar code has them
    _mm_store_ps(diffs[0], d0), _mm_store_ps(diffs[1], d1), _mm_store_ps(diffs[2], d2), _mm_store_ps(diffs[3], d3);
    _MM_TRANSPOSE4_PS(d0, d1, d2, d3);  // now blue, green, red, alpha of the four samples
    __m256d sq = _mm256_setzero_pd();
    for (const __m128 d : {d0, d1, d2, d3}) {
      const __m256d w = _mm256_cvtps_pd(d);
      sq = _mm256_add_pd(sq, _mm256_mul_pd(w, w));
    }
    const __m128 squared = _mm256_cvtpd_ps(sq);
    const __m128 energy = _mm_setr_ps(s[0].energy, s[1].energy, s[2].energy, s[3].energy);
    const int accepted = _mm_movemask_ps(_mm_cmp_ps(_mm_mul_ps(energy, portion), squared, _CMP_GE_OQ));
    alignas(16) float kept[4];
    _mm_store_ps(kept, _mm_blendv_ps(energy, squared, _mm_cmp_ps(squared, energy, _CMP_LT_OQ)));
    for (int l = 0; l < 4; ++l) {
      const bool inside = sampled[k + l] != 0, ok = inside && (accepted >> l & 1);
      if (inside) {
        ++block.compared;
        block.ignored += !ok;
        block.sum += kept[l];
      }
      set_rhs(rhs + 3 * (k + l), ok, diffs[l]);
    }
  }
  for (; k < count; ++k) {
    float diff[4] = {};
    const bool accepted = sampled[k] != 0 && gate_sample(samples[k], values[k], p, block, diff);
    set_rhs(rhs + 3 * k, accepted, diff);
  }
  return block;
}

}  // namespace

// The gate's blocks are the parts the samples are filled in, so that a block is filled and
// compared in one pass; its sum costs a few operations a sample, and the finer blocks' sums
// still add up in block order.
template <class Block>
GateSums RefinementModel::gate_blocks(std::size_t count, bool parallel, Block block) {
  std::vector<GateSums> blocks(element_parts(count));
  const float p = portion;
  core::for_bands(element_parts(count), parallel ? tracking_thread_count() : 1u, [&](std::uint32_t b) {
    const std::size_t first = std::size_t{b} * element_part;
    blocks[b] = block(first, std::min(count, first + element_part), p);
  });
  GateSums all;
  for (const GateSums& block_sums : blocks) {
    all.sum += block_sums.sum;
    all.ignored += block_sums.ignored;
    all.compared += block_sums.compared;
  }
  if (all.compared > 0) adjust_ignored_portion(all.ignored, all.compared);
  return all;
}

namespace {

// The gate over count samples with their values, one after the other: on_sample(k, accepted,
// diff) for each, with accepted false for one outside the frame.
template <class OnSample>
GateSums gate_samples(const PixelSample* samples, const img::bgra_float* values, const unsigned char* sampled,
                      std::size_t count, float p, OnSample on_sample) {
  GateSums block;
  for (std::size_t k = 0; k < count; ++k) {
    if (!sampled[k]) {
      on_sample(k, false, nullptr);
      continue;
    }
    float diff[4];
    const bool accepted = gate_sample(samples[k], values[k], p, block, diff);
    on_sample(k, accepted, diff);
  }
  return block;
}

}  // namespace

template <class OnSample>
GateSums RefinementModel::gate(const std::vector<PixelSample>& samples, const std::vector<img::bgra_float>& values,
                             const std::vector<unsigned char>& sampled, bool parallel, OnSample on_sample) {
  return gate_blocks(samples.size(), parallel, [&](std::size_t first, std::size_t end, float p) {
    return gate_samples(&samples[first], &values[first], &sampled[first], end - first, p,
                        [&](std::size_t k, bool accepted, const float* diff) { on_sample(first + k, accepted, diff); });
  });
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

GateSums LsqMotionModel::Residual(const std::vector<PixelSample>& samples, const SampleFill& fill) {
  float* rhs = workspace->Rhs();
  // Each sample sets its own right-hand sides: the blocks may run on several threads.
  static const bool lanes = __builtin_cpu_supports("avx2");
  return gate_blocks(samples.size(), true, [&](std::size_t first, std::size_t end, float p) {
    img::bgra_float values[element_part];
    unsigned char sampled[element_part];
    fill(first, end, values, sampled);
    const PixelSample* block = &samples[first];
    float* block_rhs = rhs + 3 * first;
    if (lanes) return lsq_gate_lanes(block, values, sampled, end - first, p, block_rhs);
    return gate_samples(block, values, sampled, end - first, p, [&](std::size_t k, bool accepted, const float* diff) {
      set_rhs(block_rhs + 3 * k, accepted, diff);
    });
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
GateSums FlowMotionModel<Sums>::Residual(const std::vector<PixelSample>& samples, const SampleFill& fill) {
  values.resize(samples.size());
  sampled.resize(samples.size());
  for_element_parts(samples.size(), [&](std::uint32_t, std::size_t first, std::size_t end) {
    fill(first, end, &values[first], &sampled[first]);
  });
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
