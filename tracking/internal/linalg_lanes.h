// A short row of doubles (up to eight) held in vector registers, for the kernels whose rows are
// as narrow as the motion models' unknowns. Each operation is the scalar code's, lane by lane,
// so the results are bit for bit those of the plain loops. For processors with AVX2 only.
#pragma once

#include <immintrin.h>

#include <utility>

#define TW_LANES [[gnu::target("avx2"), gnu::always_inline]] inline

template <int N>
struct DoubleLanes {
  static_assert(N >= 1 && N <= 8);
  static constexpr int quads = N / 4, pairs = N % 4 / 2, singles = N % 2;
  static constexpr int pair_at = 4 * quads, single_at = pair_at + 2 * pairs;
  __m256d q[quads > 0 ? quads : 1];
  __m128d p;
  double s;

  TW_LANES void clear() {
    for (int i = 0; i < quads; ++i) q[i] = _mm256_setzero_pd();
    p = _mm_setzero_pd();
    s = 0.0;
  }
  TW_LANES void load(const double* v) {
    for (int i = 0; i < quads; ++i) q[i] = _mm256_loadu_pd(v + 4 * i);
    if constexpr (pairs != 0) p = _mm_loadu_pd(v + pair_at);
    if constexpr (singles != 0) s = v[single_at];
  }
  TW_LANES void store(double* v) const {
    for (int i = 0; i < quads; ++i) _mm256_storeu_pd(v + 4 * i, q[i]);
    if constexpr (pairs != 0) _mm_storeu_pd(v + pair_at, p);
    if constexpr (singles != 0) v[single_at] = s;
  }
  // this += t * v
  TW_LANES void add_product(double t, const double* v) {
    const __m256d t4 = _mm256_set1_pd(t);
    for (int i = 0; i < quads; ++i) q[i] = _mm256_add_pd(q[i], _mm256_mul_pd(t4, _mm256_loadu_pd(v + 4 * i)));
    if constexpr (pairs != 0) p = _mm_add_pd(p, _mm_mul_pd(_mm_set1_pd(t), _mm_loadu_pd(v + pair_at)));
    if constexpr (singles != 0) s += t * v[single_at];
  }
  // v -= t * this
  TW_LANES void subtract_product_from(double* v, double t) const {
    const __m256d t4 = _mm256_set1_pd(t);
    for (int i = 0; i < quads; ++i)
      _mm256_storeu_pd(v + 4 * i, _mm256_sub_pd(_mm256_loadu_pd(v + 4 * i), _mm256_mul_pd(t4, q[i])));
    if constexpr (pairs != 0) _mm_storeu_pd(v + pair_at, _mm_sub_pd(_mm_loadu_pd(v + pair_at), _mm_mul_pd(_mm_set1_pd(t), p)));
    if constexpr (singles != 0) v[single_at] -= t * s;
  }
  // v = t * this
  TW_LANES void store_product(double* v, double t) const {
    const __m256d t4 = _mm256_set1_pd(t);
    for (int i = 0; i < quads; ++i) _mm256_storeu_pd(v + 4 * i, _mm256_mul_pd(t4, q[i]));
    if constexpr (pairs != 0) _mm_storeu_pd(v + pair_at, _mm_mul_pd(_mm_set1_pd(t), p));
    if constexpr (singles != 0) v[single_at] = t * s;
  }
};

// Calls f.template operator()<N>() for the N in 1..8 equal to n; false when there is none.
template <class F, int... N>
bool with_lane_count(std::integer_sequence<int, N...>, unsigned n, F&& f) {
  return ((n == N + 1 && (f.template operator()<N + 1>(), true)) || ...);
}
template <class F>
bool with_lane_count(unsigned n, F&& f) {
  return with_lane_count(std::make_integer_sequence<int, 8>{}, n, static_cast<F&&>(f));
}
