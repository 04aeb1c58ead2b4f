#include "tracking/internal/least_squares_blocks.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "tracking/internal/linalg_lanes.h"
#include "tracking/internal/tracking_threads.h"

namespace {

// Beyond four blocks side by side the additions no longer wait: the loads and multiplications
// bound the speed.
constexpr unsigned max_side_by_side = 4;

// The rows of block b of a sum over `rows` observations.
struct BlockRows {
  std::size_t first, end;
};
BlockRows block_rows(std::size_t rows, std::uint32_t b) {
  const std::size_t first = std::size_t{b} * sum_block;
  return {first, std::min(rows, first + sum_block)};
}

// How many blocks a thread takes side by side: only while every thread still gets eight groups
// or more, so that the threads end together (on several threads, groups of several blocks
// measured slower than single ones whenever each thread got fewer).
unsigned side_by_side(std::uint32_t blocks, unsigned threads) {
  constexpr unsigned groups_a_thread = 8;
  return std::clamp(blocks / (groups_a_thread * threads), 1u, max_side_by_side);
}

// Calls body(first_block, count) for consecutive groups of the blocks of u's rows on the
// tracker's threads.
template <class Body>
void for_block_groups(const double_matrix& u, const Body& body) {
  const std::uint32_t blocks = sum_blocks(u.rows);
  const unsigned threads = tracking_thread_count();
  const unsigned g = side_by_side(blocks, threads);
  const std::uint32_t groups = (blocks + g - 1) / g;
  core::for_bands(groups, threads, [&](std::uint32_t k) { body(k * g, std::min(g, blocks - k * g)); });
}

// Calls f.template operator()<G>() for the G in 1..max_side_by_side equal to count.
template <class F>
void with_group_size(unsigned count, F&& f) {
  switch (count) {
    case 1:
      return f.template operator()<1>();
    case 2:
      return f.template operator()<2>();
    case 3:
      return f.template operator()<3>();
    default:
      return f.template operator()<4>();
  }
}

template <int N>
TW_LANES void add_row(DoubleLanes<N>& sum, const double_matrix& u, const float* rhs, std::size_t i) {
  const double t = rhs[i];
  if (t != 0.0) sum.add_product(t, &element(u, i, 0));
}

// U^T rhs of G consecutive blocks, their rows taken in turns. Only the matrix's last block may
// be shorter than the others, and it is the group's last: the turns run over its length, the
// other blocks then finish on their own. Each block's sum adds its rows in order, with the
// additions of the plain product (project_rows), so the result is the same bit for bit.
template <int N, unsigned G>
[[gnu::target("avx2")]] void project_group(const double_matrix& u, const float* rhs, std::size_t rows,
                                           std::uint32_t first_block, double* out, std::size_t stride) {
  DoubleLanes<N> sum[G];
  BlockRows block[G];
  for (unsigned g = 0; g < G; ++g) {
    sum[g].clear();
    block[g] = block_rows(rows, first_block + g);
  }
  const std::size_t turns = block[G - 1].end - block[G - 1].first;
  for (std::size_t i = 0; i < turns; ++i)
    for (unsigned g = 0; g < G; ++g) add_row(sum[g], u, rhs, block[g].first + i);
  for (unsigned g = 0; g < G; ++g) {
    for (std::size_t i = block[g].first + turns; i < block[g].end; ++i) add_row(sum[g], u, rhs, i);
    sum[g].store(out + (first_block + g) * stride);
  }
}

// The sum of squared residuals of rows first..end-1, each row's fitted value added up over the
// columns in order. N is the number of columns when it is small, 0 for any other: with a fixed
// count the projection stays in registers and the column loop unrolls.
template <unsigned N>
double residual_sum_of(const double_matrix& u, const float* rhs, const double_vector& projection,
                       std::size_t first, std::size_t end) {
  const unsigned n = N != 0 ? N : u.cols;
  double p[N != 0 ? N : 1];
  if constexpr (N != 0)
    for (unsigned j = 0; j < N; ++j) p[j] = element(projection, j);
  double sum = 0.0;
  for (std::size_t i = first; i < end; ++i) {
    const double* row = &element(u, i, 0);
    double fitted = 0.0;
    for (unsigned j = 0; j < n; ++j) fitted += row[j] * (N != 0 ? p[j] : element(projection, j));
    const double r = rhs[i] - fitted;
    sum += r * r;
  }
  return sum;
}

// Column j of four rows in the lanes of column[j]: each row's quads and last pair loaded whole
// and transposed, which costs less than gathering the elements one by one.
template <unsigned N>
[[gnu::target("avx2"), gnu::always_inline]] inline void four_rows_as_columns(const double* row, std::ptrdiff_t stride,
                                                                            __m256d (&column)[N]) {
  static_assert(N % 2 == 0);
  for (unsigned q = 0; q + 4 <= N; q += 4) {
    const __m256d r0 = _mm256_loadu_pd(row + q), r1 = _mm256_loadu_pd(row + stride + q);
    const __m256d r2 = _mm256_loadu_pd(row + 2 * stride + q), r3 = _mm256_loadu_pd(row + 3 * stride + q);
    const __m256d even01 = _mm256_unpacklo_pd(r0, r1), odd01 = _mm256_unpackhi_pd(r0, r1);
    const __m256d even23 = _mm256_unpacklo_pd(r2, r3), odd23 = _mm256_unpackhi_pd(r2, r3);
    column[q] = _mm256_permute2f128_pd(even01, even23, 0x20);
    column[q + 1] = _mm256_permute2f128_pd(odd01, odd23, 0x20);
    column[q + 2] = _mm256_permute2f128_pd(even01, even23, 0x31);
    column[q + 3] = _mm256_permute2f128_pd(odd01, odd23, 0x31);
  }
  if constexpr (N % 4 == 2) {
    constexpr unsigned q = N - 2;
    const __m256d rows02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(row + q)),
                                                _mm_loadu_pd(row + 2 * stride + q), 1);
    const __m256d rows13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(row + stride + q)),
                                                _mm_loadu_pd(row + 3 * stride + q), 1);
    column[q] = _mm256_unpacklo_pd(rows02, rows13);
    column[q + 1] = _mm256_unpackhi_pd(rows02, rows13);
  }
}

// Four rows from row i on, side by side in vector lanes, each lane's fitted value added up as
// above; the squared residuals join the sum one row after the other.
template <unsigned N>
[[gnu::target("avx2"), gnu::always_inline]] inline void add_four_residuals(const double_matrix& u, const float* rhs,
                                                                          const __m256d (&p)[N], std::size_t i,
                                                                          double& sum) {
  __m256d column[N];
  four_rows_as_columns<N>(&element(u, i, 0), u.row_stride, column);
  __m256d fitted = _mm256_setzero_pd();
  for (unsigned j = 0; j < N; ++j) fitted = _mm256_add_pd(fitted, _mm256_mul_pd(column[j], p[j]));
  const __m256d r = _mm256_sub_pd(_mm256_cvtps_pd(_mm_loadu_ps(rhs + i)), fitted);
  alignas(32) double squares[4];
  _mm256_store_pd(squares, _mm256_mul_pd(r, r));
  for (const double q : squares) sum += q;
}

// The residual sums of G consecutive blocks, four rows of each in turns, as project_group
// takes them; each block's rows past its last whole four are added up on their own and then
// join its sum, as on one block alone.
template <unsigned N, unsigned G>
[[gnu::target("avx2")]] void residual_group(const double_matrix& u, const float* rhs,
                                            const double_vector& projection, std::size_t rows,
                                            std::uint32_t first_block, double* out, std::size_t stride) {
  __m256d p[N];
  for (unsigned j = 0; j < N; ++j) p[j] = _mm256_set1_pd(element(projection, j));
  double sum[G] = {};
  BlockRows block[G];
  for (unsigned g = 0; g < G; ++g) block[g] = block_rows(rows, first_block + g);
  const std::size_t turns = (block[G - 1].end - block[G - 1].first) / 4 * 4;
  for (std::size_t i = 0; i < turns; i += 4)
    for (unsigned g = 0; g < G; ++g) add_four_residuals<N>(u, rhs, p, block[g].first + i, sum[g]);
  for (unsigned g = 0; g < G; ++g) {
    std::size_t i = block[g].first + turns;
    for (; i + 4 <= block[g].end; i += 4) add_four_residuals<N>(u, rhs, p, i, sum[g]);
    out[(first_block + g) * stride] = sum[g] + residual_sum_of<N>(u, rhs, projection, i, block[g].end);
  }
}

bool lanes_fit() {
  static const bool avx2 = __builtin_cpu_supports("avx2");
  return avx2;
}

// U^T rhs of rows first..end-1 into out, zeroed first: the rows added in order, a row whose
// rhs is 0 left out, as the plain transposed product adds them.
void project_rows(const double_matrix& u, const float* rhs, std::size_t first, std::size_t end, double* out) {
  std::fill(out, out + u.cols, 0.0);
  for (std::size_t i = first; i < end; ++i) {
    const double t = rhs[i];
    if (t == 0.0) continue;
    const double* row = &element(u, i, 0);
    for (unsigned j = 0; j < u.cols; ++j) out[j] += t * row[j];
  }
}

}  // namespace

void project_blocks(const double_matrix& u, const float* rhs, std::vector<double>& out, std::size_t stride) {
  const std::size_t rows = u.rows;
  if (lanes_fit() && with_lane_count(u.cols, [&]<int N>() {
        for_block_groups(u, [&](std::uint32_t first, unsigned count) {
          with_group_size(count, [&]<unsigned G>() { project_group<N, G>(u, rhs, rows, first, out.data(), stride); });
        });
      }))
    return;
  for_sum_blocks(rows, true, [&](std::uint32_t b, std::size_t first, std::size_t end) {
    project_rows(u, rhs, first, end, &out[b * stride]);
  });
}

void residual_blocks(const double_matrix& u, const float* rhs, const double_vector& projection,
                     std::vector<double>& out, std::size_t stride) {
  const std::size_t rows = u.rows;
  const auto groups = [&]<unsigned N>() {
    for_block_groups(u, [&](std::uint32_t first, unsigned count) {
      with_group_size(count, [&]<unsigned G>() { residual_group<N, G>(u, rhs, projection, rows, first, out.data(), stride); });
    });
  };
  if (lanes_fit()) {
    switch (u.cols) {
      case 2:
        return groups.operator()<2>();
      case 4:
        return groups.operator()<4>();
      case 6:
        return groups.operator()<6>();
    }
  }
  for_sum_blocks(rows, true, [&](std::uint32_t b, std::size_t first, std::size_t end) {
    out[b * stride] = u.cols == 2   ? residual_sum_of<2>(u, rhs, projection, first, end)
                      : u.cols == 4 ? residual_sum_of<4>(u, rhs, projection, first, end)
                      : u.cols == 6 ? residual_sum_of<6>(u, rhs, projection, first, end)
                                    : residual_sum_of<0>(u, rhs, projection, first, end);
  });
}
