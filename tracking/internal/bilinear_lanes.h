// Bilinear sampling at the refiner's sample positions four samples at a time in vector lanes,
// bit for bit as bilinear_sample: for the loops that use each value as it is made, so that the
// values need not be stored and read back.
//
//   BilinearLanes lanes(t, image);            // image at least 2 x 2
//   BilinearQuad quad;
//   lanes.Quad(samples + k, quad);            // samples k..k+3
//   lanes.Fetch(quad);
//   __m256 bg, ra;
//   BilinearLanes::Channels(quad, bg, ra);    // blue, green | red, alpha of the four
#pragma once

#include <cstddef>
#include <immintrin.h>

#include "model/types/affine.h"
#include "tracking/internal/float_image.h"
#include "tracking/internal/refinement_model.h"

// Four samples' bilinear weights, which of them lie inside the image (all ones), the byte
// offset of each one's upper left pixel from the first row, and, once fetched, their pixels by
// channels in halves: blue and green, then red and alpha, of the four samples' left and right
// pixels of the row above and of the row below.
struct BilinearQuad {
  alignas(16) float w00[4], w10[4], w01[4], w11[4];
  alignas(16) int at[4];
  __m128i valid;
  __m128i above[4], below[4];
};

class BilinearLanes {
 public:
  [[gnu::target("avx2,f16c"), gnu::always_inline]] inline BilinearLanes(const types::basic_affine<double>& t,
                                                                        const FloatImage& image)
      : xx_(_mm256_set1_pd(t.xx)),
        xy_(_mm256_set1_pd(t.xy)),
        x0_(_mm256_set1_pd(t.x + 0.5)),
        yx_(_mm256_set1_pd(t.yx)),
        yy_(_mm256_set1_pd(t.yy)),
        y0_(_mm256_set1_pd(t.y + 0.5)),
        width_(_mm_set1_ps(static_cast<float>(image.width))),
        height_(_mm_set1_ps(static_cast<float>(image.height))),
        width_i_(_mm_set1_epi32(static_cast<int>(image.width))),
        height_i_(_mm_set1_epi32(static_cast<int>(image.height))),
        // Rows lie at a fixed step from the first one, downward or upward in memory.
        first_row_(reinterpret_cast<const char*>(image.rows[0])),
        row_step_(reinterpret_cast<const char*>(image.rows[1]) - first_row_),
        row_step_i_(_mm_set1_epi32(static_cast<int>(row_step_))) {}

  // Samples s[0..3]: positions, tests, rounding and weights with the operations of the scalar
  // code in the same order. A lane outside reads the image's first pixels instead, so that no
  // lane branches.
  [[gnu::target("avx2,f16c"), gnu::always_inline]] inline void Quad(const PixelSample* s, BilinearQuad& q) const {
    static_assert(offsetof(PixelSample, y) == offsetof(PixelSample, x) + 4);
    const __m128 half = _mm_set1_ps(0.5f), one = _mm_set1_ps(1.0f), whole = _mm_set1_ps(8388608.0f);
    const __m128i zero = _mm_setzero_si128(), ones = _mm_set1_epi32(1);
    // Each sample's x and y lie side by side: two loads of a pair make the x and y lanes.
    const auto pair = [](const PixelSample& p) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&p.x)); };
    const __m128 p01 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(s[0]), pair(s[1])));
    const __m128 p23 = _mm_castsi128_ps(_mm_unpacklo_epi64(pair(s[2]), pair(s[3])));
    const __m256d sx = _mm256_cvtepi32_pd(_mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(2, 0, 2, 0))));
    const __m256d sy = _mm256_cvtepi32_pd(_mm_castps_si128(_mm_shuffle_ps(p01, p23, _MM_SHUFFLE(3, 1, 3, 1))));
    const __m128 x = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(xx_, sx), _mm256_mul_pd(xy_, sy)), x0_));
    const __m128 y = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(yx_, sx), _mm256_mul_pd(yy_, sy)), y0_));
    // Ordered comparisons: a NaN position fails them as it fails the scalar test.
    const __m128 in_range = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(x, half), _mm_cmple_ps(x, width_)),
                                       _mm_and_ps(_mm_cmpge_ps(y, half), _mm_cmple_ps(y, height_)));
    // Lanes out of range round a harmless 1 instead, and are dropped below.
    const __m128 xs = _mm_blendv_ps(one, x, in_range), ys = _mm_blendv_ps(one, y, in_range);
    const __m128 xi = _mm_sub_ps(_mm_add_ps(xs, whole), whole);
    const __m128 yj = _mm_sub_ps(_mm_add_ps(ys, whole), whole);
    const __m128i i = _mm_cvttps_epi32(xi), j = _mm_cvttps_epi32(yj);
    const __m128i within = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(i, zero), _mm_cmpgt_epi32(j, zero)),
                                         _mm_and_si128(_mm_cmpgt_epi32(width_i_, i), _mm_cmpgt_epi32(height_i_, j)));
    q.valid = _mm_and_si128(_mm_castps_si128(in_range), within);
    const __m128 fx = _mm_sub_ps(_mm_add_ps(xs, half), xi);
    const __m128 fy = _mm_sub_ps(_mm_add_ps(ys, half), yj);
    const __m128 gx = _mm_sub_ps(one, fx), gy = _mm_sub_ps(one, fy);
    _mm_store_ps(q.w00, _mm_mul_ps(gx, gy)), _mm_store_ps(q.w10, _mm_mul_ps(fx, gy));
    _mm_store_ps(q.w01, _mm_mul_ps(gx, fy)), _mm_store_ps(q.w11, _mm_mul_ps(fx, fy));
    const __m128i left = _mm_and_si128(_mm_sub_epi32(i, ones), q.valid);
    const __m128i top = _mm_and_si128(_mm_sub_epi32(j, ones), q.valid);
    _mm_store_si128(reinterpret_cast<__m128i*>(q.at), _mm_add_epi32(_mm_mullo_epi32(top, row_step_i_), _mm_slli_epi32(left, 3)));
  }

  // The upper left pixel of sample l of a quad and the one right of it: eight halves.
  [[gnu::target("avx2,f16c"), gnu::always_inline]] inline __m128i Above(const BilinearQuad& q, int l) const {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(first_row_ + q.at[l]));
  }
  [[gnu::target("avx2,f16c"), gnu::always_inline]] inline __m128i Below(const BilinearQuad& q, int l) const {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(first_row_ + q.at[l] + row_step_));
  }

  // The quad's pixels, turned from pixels of four channels into channels of four samples.
  [[gnu::target("avx2,f16c"), gnu::always_inline]] inline void Fetch(BilinearQuad& q) const {
    const auto transpose = [](__m128i p0, __m128i p1, __m128i p2, __m128i p3, __m128i out[4]) {
      const __m128i left01 = _mm_unpacklo_epi16(p0, p1), left23 = _mm_unpacklo_epi16(p2, p3);
      const __m128i right01 = _mm_unpackhi_epi16(p0, p1), right23 = _mm_unpackhi_epi16(p2, p3);
      out[0] = _mm_unpacklo_epi32(left01, left23), out[1] = _mm_unpackhi_epi32(left01, left23);
      out[2] = _mm_unpacklo_epi32(right01, right23), out[3] = _mm_unpackhi_epi32(right01, right23);
    };
    transpose(Above(q, 0), Above(q, 1), Above(q, 2), Above(q, 3), q.above);
    transpose(Below(q, 0), Below(q, 1), Below(q, 2), Below(q, 3), q.below);
  }

  // The values of a fetched quad's four samples by channels: blue and green of the four samples
  // in `bg`, red and alpha in `ra`, each channel weighted and added in the scalar order. Lanes
  // of samples outside hold what the first pixels give.
  [[gnu::target("avx2,f16c"), gnu::always_inline]] static inline void Channels(const BilinearQuad& q, __m256& bg,
                                                                               __m256& ra) {
    bg = Weigh(q, q.above[0], q.above[2], q.below[0], q.below[2]);
    ra = Weigh(q, q.above[1], q.above[3], q.below[1], q.below[3]);
  }

 private:
  // One pair of channels of the four samples from the four pixels' halves.
  [[gnu::target("avx2,f16c"), gnu::always_inline]] static inline __m256 Weigh(const BilinearQuad& q, __m128i a, __m128i b,
                                                                               __m128i c, __m128i d) {
    __m256 v = _mm256_mul_ps(_mm256_broadcast_ps(reinterpret_cast<const __m128*>(q.w00)), _mm256_cvtph_ps(a));
    v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_broadcast_ps(reinterpret_cast<const __m128*>(q.w10)), _mm256_cvtph_ps(b)));
    v = _mm256_add_ps(v, _mm256_mul_ps(_mm256_broadcast_ps(reinterpret_cast<const __m128*>(q.w01)), _mm256_cvtph_ps(c)));
    return _mm256_add_ps(v, _mm256_mul_ps(_mm256_broadcast_ps(reinterpret_cast<const __m128*>(q.w11)), _mm256_cvtph_ps(d)));
  }

  __m256d xx_, xy_, x0_, yx_, yy_, y0_;
  __m128 width_, height_;
  __m128i width_i_, height_i_;
  const char* first_row_;
  std::ptrdiff_t row_step_;
  __m128i row_step_i_;
};
