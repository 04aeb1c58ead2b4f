#pragma once
// The AVX2 pieces the row-wise bilinear readers share: the positions of eight target rows
// stepped at once, a row a lane, and the neighbourhoods and weights of eight pixels formed
// together. Each gives the values the per-pixel sampler forms one pixel at a time (see
// compositor/internal/samplers.h). Included only by the readers' own translation units, on x86-64.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

#include <immintrin.h>

#include "image/pixel.h"

namespace composite::avx2 {

#define TW_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline

// The neighbourhoods of eight pixels, one a row, as `neighbourhood` forms them one at a time.
struct Octet {
  alignas(32) double w[4][8];  // w[n][k]: the weight of neighbour n of pixel k
  alignas(32) std::int32_t i[8];
  alignas(32) std::int32_t j[8];
  alignas(32) std::int32_t at[8];  // in a box: where pixel k's upper left neighbour lies in it
  int inside;  // bit k: pixel k reads inside the source
};

TW_AVX2 __m256i within(__m256i index, std::uint32_t size) {
  const __m256i bound = _mm256_set1_epi32(static_cast<std::int32_t>(std::min<std::uint32_t>(size, INT32_MAX)));
  return _mm256_and_si256(_mm256_cmpgt_epi32(index, _mm256_setzero_si256()), _mm256_cmpgt_epi32(bound, index));
}

// (X + 0.5) - i, formed in single precision and still exact for every pixel inside: float(i)
// is exact (i is X itself where X is too large for its halves), X - i is exact as X lies within
// half a unit of i, and the sum is a multiple of X's unit in [0, 1]. So the fraction, its
// complement and their products rounded once to single precision are the weights the double
// arithmetic of `neighbourhood` stores.
TW_AVX2 __m256 fraction(__m256 position, __m256i index) {
  return _mm256_add_ps(_mm256_sub_ps(position, _mm256_cvtepi32_ps(index)), _mm256_set1_ps(0.5f));
}

TW_AVX2 void store_weights(__m256 a, __m256 b, double* w) {
  const __m256 product = _mm256_mul_ps(a, b);
  _mm256_store_pd(w, _mm256_cvtps_pd(_mm256_castps256_ps128(product)));
  _mm256_store_pd(w + 4, _mm256_cvtps_pd(_mm256_extractf128_ps(product, 1)));
}

// The neighbourhoods of the positions (X, Y) in a source of width by height pixels.
TW_AVX2 void octet(std::uint32_t width, std::uint32_t height, __m256 X, __m256 Y, Octet& q) {
  const __m256i i = _mm256_cvtps_epi32(X);  // the default rounding mode: nearest, halves to even
  const __m256i j = _mm256_cvtps_epi32(Y);
  q.inside = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_and_si256(within(i, width), within(j, height))));
  _mm256_store_si256(reinterpret_cast<__m256i*>(q.i), i);
  _mm256_store_si256(reinterpret_cast<__m256i*>(q.j), j);
  const __m256 one = _mm256_set1_ps(1.0f);
  const __m256 fx = fraction(X, i);
  const __m256 fy = fraction(Y, j);
  const __m256 gx = _mm256_sub_ps(one, fx);
  const __m256 gy = _mm256_sub_ps(one, fy);
  store_weights(gx, gy, q.w[0]);
  store_weights(fx, gy, q.w[1]);
  store_weights(gx, fy, q.w[2]);
  store_weights(fx, fy, q.w[3]);
}

// A pixel's four bytes as doubles without a conversion instruction: each byte zero-extended
// into the low mantissa bits of 2^52, then 2^52 taken off, exactly.
TW_AVX2 __m256d channels(const img::bgra* p) {
  std::int32_t v;
  std::memcpy(&v, p, sizeof v);
  const __m256i magic = _mm256_set1_epi64x(0x4330000000000000);
  const __m256i mantissas = _mm256_or_si256(magic, _mm256_cvtepu8_epi64(_mm_cvtsi32_si128(v)));
  return _mm256_sub_pd(_mm256_castsi256_pd(mantissas), _mm256_castsi256_pd(magic));
}

// The weighted sum of pixel k's neighbours in neighbour order.
TW_AVX2 __m256d weighted_sum(const Octet& q, int k, __m256d n0, __m256d n1, __m256d n2, __m256d n3) {
  __m256d sum = _mm256_mul_pd(n0, _mm256_broadcast_sd(&q.w[0][k]));
  sum = _mm256_add_pd(sum, _mm256_mul_pd(n1, _mm256_broadcast_sd(&q.w[1][k])));
  sum = _mm256_add_pd(sum, _mm256_mul_pd(n2, _mm256_broadcast_sd(&q.w[2][k])));
  sum = _mm256_add_pd(sum, _mm256_mul_pd(n3, _mm256_broadcast_sd(&q.w[3][k])));
  return sum;
}

// The weighted sum truncated. The weights are at least 0 and sum to at most 1 + 2^-24, so
// every channel lies in [0, 255] and needs no mask.
TW_AVX2 __m128i weighted(const Octet& q, int k, __m256d n0, __m256d n1, __m256d n2, __m256d n3) {
  return _mm256_cvttpd_epi32(weighted_sum(q, k, n0, n1, n2, n3));
}

// float(double(v) + step) in every lane: the per-pixel advance of eight rows at once.
TW_AVX2 __m256 advanced(__m256 v, __m256d step) {
  const __m128 low = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(v)), step));
  const __m128 high = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(v, 1)), step));
  return _mm256_set_m128(high, low);
}

// Pixel k's neighbours widened from the source rows, in the order of their weights.
template <class Rows>
TW_AVX2 __m256d source_sum(const Rows* rows, const Octet& q, int k) {
  const img::bgra* above = rows[q.j[k] - 1] + (q.i[k] - 1);
  const img::bgra* below = rows[q.j[k]] + (q.i[k] - 1);
  return weighted_sum(q, k, channels(above), channels(above + 1), channels(below), channels(below + 1));
}

}  // namespace composite::avx2
