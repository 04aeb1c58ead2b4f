#include "compositor/bilinear_rows.h"

#include <algorithm>
#include <climits>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace composite {

#if defined(__x86_64__)
namespace {

#define TW_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline

// A row is read in stretches short enough for their positions and weights to stay in L1.
constexpr std::uint32_t kStretch = 128;

// The position chain of one coordinate, v[k + 1] = float(double(v[k]) + step). Within a binade
// of the floats it moves by a constant number of float steps, so its values are guessed as
// v[base] + (k - base) * guess and each guess's successor is formed the exact way. A guess is
// kept only while its predecessor's successor equals it bit for bit: the kept values are the
// chain's own. Where a guess fails, the chain goes on from the successor with a new guess.
struct Chain {
  std::uint32_t base;  // the index of the last value known to be the chain's
  float value;         // that value
  float guess;         // the float step expected from there on
  double step;

  TW_AVX2 float guessed(std::uint32_t k) const {
    return value + static_cast<float>(k - base) * guess;
  }
};

TW_AVX2 Chain start_chain(float value, double step) {
  const float next = static_cast<float>(static_cast<double>(value) + step);
  return {0, value, next - value, step};
}

// The guesses for indices k to k + 7, checked: bit n of `kept` says that the successor of lane
// n is the guess for index k + n + 1.
struct Lanes {
  __m256 guessed;
  __m256 successors;
  int kept;
};

TW_AVX2 Lanes guess_lanes(const Chain& c, std::uint32_t k) {
  const __m256 iota = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256 value = _mm256_set1_ps(c.value);
  const __m256 offsets = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(k - c.base)), iota);
  __m256 guessed = _mm256_add_ps(value, _mm256_mul_ps(offsets, _mm256_set1_ps(c.guess)));
  // The known value itself, not value + 0 * guess: that turns -0 into +0 and infinities into NaN.
  if (k == c.base) guessed = _mm256_blend_ps(guessed, value, 1);
  const __m256d step = _mm256_set1_pd(c.step);
  const __m128 low = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(guessed)), step));
  const __m128 high = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(guessed, 1)), step));
  const __m256 successors = _mm256_set_m128(high, low);
  const __m256i shifted = _mm256_permutevar8x32_epi32(_mm256_castps_si256(guessed), _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 7));
  const __m256i following = _mm256_blend_epi32(shifted, _mm256_castps_si256(_mm256_set1_ps(c.guessed(k + 8))), 0x80);
  const __m256i same = _mm256_cmpeq_epi32(_mm256_castps_si256(successors), following);
  return {guessed, successors, _mm256_movemask_ps(_mm256_castsi256_ps(same))};
}

TW_AVX2 float lane(__m256 v, int n) { return _mm256_cvtss_f32(_mm256_permutevar8x32_ps(v, _mm256_set1_epi32(n))); }

// Lanes 0 to `last` of the guesses from index k on are the chain's values; it goes on with lane
// `last`'s successor.
TW_AVX2 void restart_chain(Chain& c, const Lanes& l, std::uint32_t k, int last) {
  const float next = lane(l.successors, last);
  c.guess = next - lane(l.guessed, last);
  c.value = next;
  c.base = k + static_cast<std::uint32_t>(last) + 1;
}

// Fills xs and ys from index 0 to at least `count` with the positions of both chains, whose
// base values are at index 0. Writes up to 7 entries past that.
TW_AVX2 void fill_positions(Chain& x, Chain& y, std::uint32_t count, float* xs, float* ys) {
  for (std::uint32_t k = 0; k <= count;) {
    const Lanes lx = guess_lanes(x, k);
    const Lanes ly = guess_lanes(y, k);
    _mm256_storeu_ps(xs + k, lx.guessed);
    _mm256_storeu_ps(ys + k, ly.guessed);
    const int kept = lx.kept & ly.kept;
    if (kept == 0xFF) {
      k += 8;
      continue;
    }
    const int last = __builtin_ctz(~kept);
    restart_chain(x, lx, k, last);
    restart_chain(y, ly, k, last);
    k += static_cast<std::uint32_t>(last) + 1;
  }
}

// The neighbourhoods of four pixels, as `neighbourhood` forms them one at a time.
struct Quad {
  alignas(32) double w[4][4];  // w[n][k]: the weight of neighbour n of pixel k
  alignas(16) std::int32_t i[4];
  alignas(16) std::int32_t j[4];
  int inside;  // bit k: pixel k reads inside the source
};

TW_AVX2 __m256d fraction(__m128 position, __m128i index) {
  return _mm256_sub_pd(_mm256_add_pd(_mm256_cvtps_pd(position), _mm256_set1_pd(0.5)), _mm256_cvtepi32_pd(index));
}

TW_AVX2 __m256d stored_weight(__m256d a, __m256d b) {
  return _mm256_cvtps_pd(_mm256_cvtpd_ps(_mm256_mul_pd(a, b)));
}

TW_AVX2 __m128i within(__m128i index, std::uint32_t size) {
  const __m128i bound = _mm_set1_epi32(static_cast<std::int32_t>(std::min<std::uint32_t>(size, INT32_MAX)));
  return _mm_and_si128(_mm_cmpgt_epi32(index, _mm_setzero_si128()), _mm_cmpgt_epi32(bound, index));
}

TW_AVX2 void quad(const ImageView& image, const float* xs, const float* ys, Quad& q) {
  const __m128 X = _mm_loadu_ps(xs);
  const __m128 Y = _mm_loadu_ps(ys);
  const __m128i i = _mm_cvtps_epi32(X);  // the default rounding mode: nearest, halves to even
  const __m128i j = _mm_cvtps_epi32(Y);
  q.inside = _mm_movemask_ps(_mm_castsi128_ps(_mm_and_si128(within(i, image.width), within(j, image.height))));
  _mm_store_si128(reinterpret_cast<__m128i*>(q.i), i);
  _mm_store_si128(reinterpret_cast<__m128i*>(q.j), j);
  const __m256d one = _mm256_set1_pd(1.0);
  const __m256d fx = fraction(X, i);
  const __m256d fy = fraction(Y, j);
  const __m256d gx = _mm256_sub_pd(one, fx);
  const __m256d gy = _mm256_sub_pd(one, fy);
  _mm256_store_pd(q.w[0], stored_weight(gx, gy));
  _mm256_store_pd(q.w[1], stored_weight(fx, gy));
  _mm256_store_pd(q.w[2], stored_weight(gx, fy));
  _mm256_store_pd(q.w[3], stored_weight(fx, fy));
}

// Two neighbouring pixels' bytes widened at once to eight integers; the conversion of each
// half gives that pixel's four channels as doubles, exactly.
struct PixelPair {
  __m256d left, right;
};

TW_AVX2 PixelPair channels(const img::bgra* p) {
  std::int64_t v;
  std::memcpy(&v, p, sizeof v);
  const __m256i words = _mm256_cvtepu8_epi32(_mm_cvtsi64_si128(v));
  return {_mm256_cvtepi32_pd(_mm256_castsi256_si128(words)), _mm256_cvtepi32_pd(_mm256_extracti128_si256(words, 1))};
}

// Pixel k of the quad: the weighted sum in neighbour order, truncated, the low bytes kept.
TW_AVX2 __m128i blend(const ImageView& image, const Quad& q, int k) {
  const PixelPair above = channels(image.rows[q.j[k] - 1] + (q.i[k] - 1));
  const PixelPair below = channels(image.rows[q.j[k]] + (q.i[k] - 1));
  __m256d sum = _mm256_mul_pd(above.left, _mm256_broadcast_sd(&q.w[0][k]));
  sum = _mm256_add_pd(sum, _mm256_mul_pd(above.right, _mm256_broadcast_sd(&q.w[1][k])));
  sum = _mm256_add_pd(sum, _mm256_mul_pd(below.left, _mm256_broadcast_sd(&q.w[2][k])));
  sum = _mm256_add_pd(sum, _mm256_mul_pd(below.right, _mm256_broadcast_sd(&q.w[3][k])));
  return _mm_and_si128(_mm256_cvttpd_epi32(sum), _mm_set1_epi32(0xFF));
}

TW_AVX2 std::uint32_t packed_blend(const ImageView& image, const Quad& q, int k) {
  const __m128i words = _mm_packs_epi32(blend(image, q, k), _mm_setzero_si128());
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

// Four pixels inside the source, packed together.
TW_AVX2 void store_quad(const ImageView& image, const Quad& q, img::bgra* out) {
  const __m128i first = _mm_packs_epi32(blend(image, q, 0), blend(image, q, 1));
  const __m128i second = _mm_packs_epi32(blend(image, q, 2), blend(image, q, 3));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(first, second));
}

TW_AVX2 void read_stretch(const ImageView& source, const float* xs, const float* ys, std::uint32_t background,
                          img::bgra* out, std::uint32_t count) {
  const ImageView image = source;  // a copy the pixel stores cannot alias, kept in registers
  for (std::uint32_t b = 0; b < count; b += 4) {
    Quad q;
    quad(image, xs + b, ys + b, q);
    if (q.inside == 0xF && b + 4 <= count) {
      store_quad(image, q, out + b);
      continue;
    }
    for (std::uint32_t k = 0; k < 4 && b + k < count; ++k) {
      store_pixel(out + b + k, q.inside >> k & 1 ? packed_blend(image, q, static_cast<int>(k)) : background);
    }
  }
}

#undef TW_AVX2

}  // namespace

[[gnu::target("avx2")]] void read_bilinear_row_avx2(const BilinearSampler<Underlay>& sampler,
                                                    std::uint32_t background, img::bgra* row,
                                                    std::uint32_t width) {
  Chain x = start_chain(sampler.X(), sampler.step_x());
  Chain y = start_chain(sampler.Y(), sampler.step_y());
  // Room for the positions of the last quad's lanes past the row and the chains' overshoot.
  float xs[kStretch + 8];
  float ys[kStretch + 8];
  for (std::uint32_t start = 0; start < width; start += kStretch) {
    const std::uint32_t count = std::min(kStretch, width - start);
    fill_positions(x, y, (count + 3) & ~3u, xs, ys);
    read_stretch(sampler.source(), xs, ys, background, row + start, count);
    x = start_chain(xs[count], x.step);
    y = start_chain(ys[count], y.step);
  }
}
#endif

BilinearRowReader bilinear_row_reader() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return read_bilinear_row_avx2;
#endif
  return nullptr;
}

}  // namespace composite
