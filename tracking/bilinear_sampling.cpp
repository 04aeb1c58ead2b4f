#include "tracking/internal/bilinear_sampling.h"

#include <immintrin.h>

#include "tracking/internal/bilinear_lanes.h"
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

// Four samples a step: their positions, weights and pixels' places side by side in vector
// lanes; then each sample's four channels at once.
[[gnu::target("avx2,f16c")]] unsigned sample_moved_avx2(const types::basic_affine<double>& t,
                                                   const FloatImage& image,
                                                   const PixelSample* samples, std::size_t count,
                                                   img::bgra_float* values, unsigned char* inside) {
  // The lanes outside read the first pixels, so the image must hold a 2 x 2 block.
  if (image.width < 2 || image.height < 2) return sample_moved_base(t, image, samples, count, values, inside);
  const BilinearLanes lanes(t, image);
  unsigned n = 0;
  std::size_t k = 0;
  // The next four's places are made while this four's pixels are read, so that the two chains
  // of work overlap.
  BilinearQuad quads[2];
  if (count >= 4) lanes.Quad(samples, quads[0]);
  for (; k + 4 <= count; k += 4) {
    const BilinearQuad& quad = quads[(k / 4) & 1];
    if (k + 8 <= count) lanes.Quad(samples + k + 4, quads[(k / 4 + 1) & 1]);
    const int valid = _mm_movemask_ps(_mm_castsi128_ps(quad.valid));
    for (int l = 0; l < 4; ++l) {
      const bool ok = (valid >> l) & 1;
      inside[k + l] = ok;
      n += ok;
      __m128 v = _mm_setzero_ps();
      if (ok) {
        // The two pixels of a row side by side, widened to floats at once.
        const __m256 above = _mm256_cvtph_ps(lanes.Above(quad, l));
        const __m256 below = _mm256_cvtph_ps(lanes.Below(quad, l));
        v = _mm_mul_ps(_mm_set1_ps(quad.w00[l]), _mm256_castps256_ps128(above));
        v = _mm_add_ps(v, _mm_mul_ps(_mm_set1_ps(quad.w10[l]), _mm256_extractf128_ps(above, 1)));
        v = _mm_add_ps(v, _mm_mul_ps(_mm_set1_ps(quad.w01[l]), _mm256_castps256_ps128(below)));
        v = _mm_add_ps(v, _mm_mul_ps(_mm_set1_ps(quad.w11[l]), _mm256_extractf128_ps(below, 1)));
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
