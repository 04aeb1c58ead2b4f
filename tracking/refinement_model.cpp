#include "tracking/internal/refinement_model.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <immintrin.h>
#include <iostream>

#include "tracking/internal/bilinear_lanes.h"
#include "tracking/internal/bilinear_sampling.h"
#include "tracking/internal/cpu_features.h"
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
  const img::bgra_float key = s.key;
  diff[0] = v.b - key.b, diff[1] = v.g - key.g, diff[2] = v.r - key.r, diff[3] = v.a - key.a;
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

// A sample's key colour as four floats, blue to alpha: every half converts exactly.
[[gnu::target("avx2,f16c"), gnu::always_inline]] inline __m128 key_lanes(const PixelSample& s) {
  return _mm_cvtph_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(s.key.bits)));
}

// The gate and right-hand sides of the least-squares models over samples [0, count) under
// `moved`, four at a time, each value compared as it is made: the samples' values are made as
// channel vectors of four samples, so that every lane squares and sums its sample's differences
// in the scalar order; the sum still takes the samples one after the other. Samples
// past the last whole four go one by one. The image must hold a 2 x 2 block.
[[gnu::target("avx2,f16c")]] GateSums lsq_moved_gate_lanes(const MovedSamples& moved, const PixelSample* samples,
                                                           std::size_t count, float p, float* rhs) {
  GateSums block;
  const BilinearLanes lanes(moved.t, moved.image);
  const __m128 portion = _mm_set1_ps(p);
  std::size_t k = 0;
  // The places and weights of the next four samples are made while this four's pixels are
  // fetched and compared: the two chains of work, each long, then overlap.
  BilinearQuad quads[2];
  if (count >= 4) lanes.Quad(samples, quads[0]);
  for (; k + 4 <= count; k += 4) {
    const PixelSample* s = samples + k;
    BilinearQuad& quad = quads[(k / 4) & 1];
    if (k + 8 <= count) lanes.Quad(s + 4, quads[(k / 4 + 1) & 1]);
    lanes.Fetch(quad);
    __m256 bg, ra;
    BilinearLanes::Channels(quad, bg, ra);
    __m128 kb = key_lanes(s[0]), kg = key_lanes(s[1]), kr = key_lanes(s[2]), ka = key_lanes(s[3]);
    _MM_TRANSPOSE4_PS(kb, kg, kr, ka);
    bg = _mm256_sub_ps(bg, _mm256_set_m128(kg, kb)), ra = _mm256_sub_ps(ra, _mm256_set_m128(ka, kr));
    const __m256d b = _mm256_cvtps_pd(_mm256_castps256_ps128(bg)), g = _mm256_cvtps_pd(_mm256_extractf128_ps(bg, 1));
    const __m256d r = _mm256_cvtps_pd(_mm256_castps256_ps128(ra)), a = _mm256_cvtps_pd(_mm256_extractf128_ps(ra, 1));
    // From blue's square rather than 0 + blue's square: the same number, a square is never -0.
    __m256d sq = _mm256_mul_pd(b, b);
    sq = _mm256_add_pd(sq, _mm256_mul_pd(g, g));
    sq = _mm256_add_pd(sq, _mm256_mul_pd(r, r));
    sq = _mm256_add_pd(sq, _mm256_mul_pd(a, a));
    const __m128 squared = _mm256_cvtpd_ps(sq);
    const __m128 energy = _mm_setr_ps(s[0].energy, s[1].energy, s[2].energy, s[3].energy);
    const __m128 inside = _mm_castsi128_ps(quad.valid);
    const __m128 ok = _mm_and_ps(inside, _mm_cmp_ps(_mm_mul_ps(energy, portion), squared, _CMP_GE_OQ));
    const int inside_bits = _mm_movemask_ps(inside), ok_bits = _mm_movemask_ps(ok);
    block.compared += static_cast<unsigned>(__builtin_popcount(static_cast<unsigned>(inside_bits)));
    block.ignored += static_cast<unsigned>(__builtin_popcount(static_cast<unsigned>(inside_bits & ~ok_bits)));
    // Zero for a sample outside: adding it leaves the sum as it was.
    const __m128 capped = _mm_blendv_ps(energy, squared, _mm_cmp_ps(squared, energy, _CMP_LT_OQ));
    alignas(32) double kept[4];
    _mm256_store_pd(kept, _mm256_cvtps_pd(_mm_and_ps(capped, inside)));
    block.sum += kept[0], block.sum += kept[1], block.sum += kept[2], block.sum += kept[3];
    // Minus the differences where accepted, else 0, laid out red, green, blue per sample.
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 nr = _mm_and_ps(_mm_xor_ps(_mm256_castps256_ps128(ra), sign), ok);
    const __m128 ng = _mm_and_ps(_mm_xor_ps(_mm256_extractf128_ps(bg, 1), sign), ok);
    const __m128 nb = _mm_and_ps(_mm_xor_ps(_mm256_castps256_ps128(bg), sign), ok);
    const __m128 rg01 = _mm_unpacklo_ps(nr, ng), rg23 = _mm_unpackhi_ps(nr, ng);  // r0 g0 r1 g1, r2 g2 r3 g3
    const __m128 b0r1 = _mm_shuffle_ps(nb, rg01, _MM_SHUFFLE(2, 2, 0, 0));         // b0 b0 r1 r1
    const __m128 g1b1 = _mm_shuffle_ps(rg01, nb, _MM_SHUFFLE(1, 1, 3, 3));         // g1 g1 b1 b1
    const __m128 b2r3 = _mm_shuffle_ps(nb, rg23, _MM_SHUFFLE(2, 2, 2, 2));         // b2 b2 r3 r3
    const __m128 g3b3 = _mm_shuffle_ps(rg23, nb, _MM_SHUFFLE(3, 3, 3, 3));         // g3 g3 b3 b3
    float* out = rhs + 3 * k;
    _mm_storeu_ps(out, _mm_shuffle_ps(rg01, b0r1, _MM_SHUFFLE(2, 0, 1, 0)));
    _mm_storeu_ps(out + 4, _mm_shuffle_ps(g1b1, rg23, _MM_SHUFFLE(1, 0, 2, 0)));
    _mm_storeu_ps(out + 8, _mm_shuffle_ps(b2r3, g3b3, _MM_SHUFFLE(2, 0, 2, 0)));
  }
  for (; k < count; ++k) {
    img::bgra_float value;
    unsigned char inside = 0;
    sample_moved(moved.t, moved.image, samples + k, 1, &value, &inside);
    float diff[4] = {};
    const bool accepted = inside != 0 && gate_sample(samples[k], value, p, block, diff);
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

GateSums LsqMotionModel::Residual(const std::vector<PixelSample>& samples, const MovedSamples& moved) {
  float* rhs = workspace->Rhs();
  // Each sample sets its own right-hand sides: the blocks may run on several threads.
  static const bool lanes = HasAvx2AndF16c();
  const bool fused = lanes && moved.image.width >= 2 && moved.image.height >= 2;
  return gate_blocks(samples.size(), true, [&](std::size_t first, std::size_t end, float p) {
    const PixelSample* block = &samples[first];
    float* block_rhs = rhs + 3 * first;
    if (fused) return lsq_moved_gate_lanes(moved, block, end - first, p, block_rhs);
    img::bgra_float values[element_part];
    unsigned char sampled[element_part];
    sample_moved(moved.t, moved.image, block, end - first, values, sampled);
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
GateSums FlowMotionModel<Sums>::Residual(const std::vector<PixelSample>& samples, const MovedSamples& moved) {
  values.resize(samples.size());
  sampled.resize(samples.size());
  for_element_parts(samples.size(), [&](std::uint32_t, std::size_t first, std::size_t end) {
    sample_moved(moved.t, moved.image, &samples[first], end - first, &values[first], &sampled[first]);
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
