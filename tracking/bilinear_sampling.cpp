#include "tracking/internal/bilinear_sampling.h"

#include <immintrin.h>

#include "tracking/internal/cpu_features.h"

namespace {

// x rounded to the nearest integer, halves to even, for 0 <= x < 2^23: past 2^23 the floats are
// whole numbers, so the sum rounds there in the default rounding mode as nearbyint does, without
// a call into the maths library.
float nearest_integer(float x) {
  constexpr float whole = 8388608.0f;
  return (x + whole) - whole;
}

// Inlined into the sampling loops; bilinear_sample below is the same for single calls.
[[gnu::always_inline]] inline bool sample_bilinear(const FloatImage& image, float x, float y,
                                                   img::bgra_float& out) {
  // Positions outside [0.5, size] can only round to an index outside; testing them first keeps
  // non-finite and huge values away from the integer conversion.
  if (!(x >= 0.5f && x <= static_cast<float>(image.width) && y >= 0.5f &&
        y <= static_cast<float>(image.height)))
    return false;
  const float xi = nearest_integer(x), yj = nearest_integer(y);
  const int i = static_cast<int>(xi);
  const int j = static_cast<int>(yj);
  if (i <= 0 || j <= 0 || i >= static_cast<int>(image.width) || j >= static_cast<int>(image.height))
    return false;
  const float fx = x + 0.5f - xi;
  const float fy = y + 0.5f - yj;
  const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
  const img::bgra_float a = image.rows[j - 1][i - 1];
  const img::bgra_float b = image.rows[j - 1][i];
  const img::bgra_float c = image.rows[j][i - 1];
  const img::bgra_float d = image.rows[j][i];
  out.b = w00 * a.b + w10 * b.b + w01 * c.b + w11 * d.b;
  out.g = w00 * a.g + w10 * b.g + w01 * c.g + w11 * d.g;
  out.r = w00 * a.r + w10 * b.r + w01 * c.r + w11 * d.r;
  out.a = w00 * a.a + w10 * b.a + w01 * c.a + w11 * d.a;
  return true;
}

// The position of a sample under t, in the refiner's convention.
[[gnu::always_inline]] inline void moved(const types::basic_affine<double>& t, const PixelSample& s, float& x,
                                         float& y) {
  x = static_cast<float>(t.xx * s.x + t.xy * s.y + (t.x + 0.5));
  y = static_cast<float>(t.yx * s.x + t.yy * s.y + (t.y + 0.5));
}

unsigned sample_moved_base(const types::basic_affine<double>& t, const FloatImage& image,
                           const PixelSample* samples, std::size_t count, img::bgra_float* values,
                           unsigned char* inside) {
  unsigned n = 0;
  for (std::size_t k = 0; k < count; ++k) {
    float x, y;
    moved(t, samples[k], x, y);
    img::bgra_float value;
    inside[k] = sample_bilinear(image, x, y, value);
    values[k] = value;
    n += inside[k];
  }
  return n;
}

// Four samples a step: their positions, tests, rounding and weights side by side in vector
// lanes, each with the operations of the scalar code in the same order; then each sample's four
// channels at once.
[[gnu::target("avx2,f16c")]] unsigned sample_moved_avx2(const types::basic_affine<double>& t,
                                                   const FloatImage& image,
                                                   const PixelSample* samples, std::size_t count,
                                                   img::bgra_float* values, unsigned char* inside) {
  const __m256d xx = _mm256_set1_pd(t.xx), xy = _mm256_set1_pd(t.xy), x0 = _mm256_set1_pd(t.x + 0.5);
  const __m256d yx = _mm256_set1_pd(t.yx), yy = _mm256_set1_pd(t.yy), y0 = _mm256_set1_pd(t.y + 0.5);
  const __m128 half = _mm_set1_ps(0.5f), one = _mm_set1_ps(1.0f), whole = _mm_set1_ps(8388608.0f);
  const __m128 width = _mm_set1_ps(static_cast<float>(image.width));
  const __m128 height = _mm_set1_ps(static_cast<float>(image.height));
  const __m128i zero = _mm_setzero_si128();
  const __m128i width_i = _mm_set1_epi32(static_cast<int>(image.width));
  const __m128i height_i = _mm_set1_epi32(static_cast<int>(image.height));
  unsigned n = 0;
  std::size_t k = 0;
  for (; k + 4 <= count; k += 4) {
    const PixelSample* s = samples + k;
    const __m256d sx = _mm256_cvtepi32_pd(_mm_setr_epi32(s[0].x, s[1].x, s[2].x, s[3].x));
    const __m256d sy = _mm256_cvtepi32_pd(_mm_setr_epi32(s[0].y, s[1].y, s[2].y, s[3].y));
    const __m128 x = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(xx, sx), _mm256_mul_pd(xy, sy)), x0));
    const __m128 y = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(yx, sx), _mm256_mul_pd(yy, sy)), y0));
    // Ordered comparisons: a NaN position fails them as it fails the scalar test.
    const __m128 in_range = _mm_and_ps(_mm_and_ps(_mm_cmpge_ps(x, half), _mm_cmple_ps(x, width)),
                                       _mm_and_ps(_mm_cmpge_ps(y, half), _mm_cmple_ps(y, height)));
    // Lanes out of range round a harmless 1 instead, and are dropped below.
    const __m128 xs = _mm_blendv_ps(one, x, in_range), ys = _mm_blendv_ps(one, y, in_range);
    const __m128 xi = _mm_sub_ps(_mm_add_ps(xs, whole), whole);
    const __m128 yj = _mm_sub_ps(_mm_add_ps(ys, whole), whole);
    const __m128i i = _mm_cvttps_epi32(xi), j = _mm_cvttps_epi32(yj);
    const __m128i within = _mm_and_si128(_mm_and_si128(_mm_cmpgt_epi32(i, zero), _mm_cmpgt_epi32(j, zero)),
                                         _mm_and_si128(_mm_cmpgt_epi32(width_i, i), _mm_cmpgt_epi32(height_i, j)));
    const int valid = _mm_movemask_ps(_mm_and_ps(in_range, _mm_castsi128_ps(within)));
    const __m128 fx = _mm_sub_ps(_mm_add_ps(xs, half), xi);
    const __m128 fy = _mm_sub_ps(_mm_add_ps(ys, half), yj);
    const __m128 gx = _mm_sub_ps(one, fx), gy = _mm_sub_ps(one, fy);
    alignas(16) float w00[4], w10[4], w01[4], w11[4];
    alignas(16) int ii[4], jj[4];
    _mm_store_ps(w00, _mm_mul_ps(gx, gy));
    _mm_store_ps(w10, _mm_mul_ps(fx, gy));
    _mm_store_ps(w01, _mm_mul_ps(gx, fy));
    _mm_store_ps(w11, _mm_mul_ps(fx, fy));
    _mm_store_si128(reinterpret_cast<__m128i*>(ii), i);
    _mm_store_si128(reinterpret_cast<__m128i*>(jj), j);
    for (int l = 0; l < 4; ++l) {
      const bool ok = (valid >> l) & 1;
      inside[k + l] = ok;
      n += ok;
      __m128 v = _mm_setzero_ps();
      if (ok) {
        // The two pixels of a row side by side, widened to floats at once.
        const __m256 above = _mm256_cvtph_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&image.rows[jj[l] - 1][ii[l] - 1])));
        const __m256 below = _mm256_cvtph_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&image.rows[jj[l]][ii[l] - 1])));
        v = _mm_mul_ps(_mm_set1_ps(w00[l]), _mm256_castps256_ps128(above));
        v = _mm_add_ps(v, _mm_mul_ps(_mm_set1_ps(w10[l]), _mm256_extractf128_ps(above, 1)));
        v = _mm_add_ps(v, _mm_mul_ps(_mm_set1_ps(w01[l]), _mm256_castps256_ps128(below)));
        v = _mm_add_ps(v, _mm_mul_ps(_mm_set1_ps(w11[l]), _mm256_extractf128_ps(below, 1)));
      }
      _mm_storeu_ps(&values[k + l].b, v);
    }
  }
  return n + sample_moved_base(t, image, samples + k, count - k, values + k, inside + k);
}

}  // namespace

bool bilinear_sample(const FloatImage& image, float x, float y, img::bgra_float& out) {
  return sample_bilinear(image, x, y, out);
}

unsigned sample_moved(const types::basic_affine<double>& t, const FloatImage& image,
                      const PixelSample* samples, std::size_t count, img::bgra_float* values, unsigned char* inside) {
  static const auto sample =
      HasAvx2AndF16c() ? sample_moved_avx2 : sample_moved_base;
  return sample(t, image, samples, count, values, inside);
}
