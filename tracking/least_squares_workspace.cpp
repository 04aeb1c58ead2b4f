#include "tracking/least_squares_workspace.h"

#include <cmath>
#include <immintrin.h>
#include <iostream>
#include <vector>

#include "tracking/linalg_blas.h"
#include "tracking/linalg_svd.h"
#include "tracking/tracking_threads.h"

namespace {

// Adds the absolute values of rows first..end-1 onto sums, column by column. N is the number of
// columns when it is small, 0 for any other: with a fixed count the sums stay in registers.
template <unsigned N>
void add_absolute_rows(const double_matrix& a, std::size_t first, std::size_t end, double* sums) {
  const unsigned n = N != 0 ? N : a.cols;
  double s[N != 0 ? N : 1];
  if constexpr (N != 0)
    for (unsigned j = 0; j < N; ++j) s[j] = sums[j];
  for (std::size_t i = first; i < end; ++i) {
    const double* row = &element(a, i, 0);
    for (unsigned j = 0; j < n; ++j) (N != 0 ? s[j] : sums[j]) += std::fabs(row[j]);
  }
  if constexpr (N != 0)
    for (unsigned j = 0; j < N; ++j) sums[j] = s[j];
}

// Multiplies rows first..end-1 by the columns' factors; a factor of 1 leaves its column exact.
template <unsigned N>
void scale_rows(const double_matrix& a, std::size_t first, std::size_t end, const double* factors) {
  const unsigned n = N != 0 ? N : a.cols;
  for (std::size_t i = first; i < end; ++i) {
    double* row = &element(a, i, 0);
    for (unsigned j = 0; j < n; ++j) row[j] *= factors[j];
  }
}

// Calls f.template operator()<N>() with the column count of a when it is one of the models',
// with 0 for any other.
template <class F>
void with_column_count(const double_matrix& a, F&& f) {
  switch (a.cols) {
    case 2:
      return f.template operator()<2>();
    case 4:
      return f.template operator()<4>();
    case 6:
      return f.template operator()<6>();
    default:
      return f.template operator()<0>();
  }
}

}  // namespace

int balance_columns(double_matrix* a, double_vector* d) {
  if (d->size != a->cols) return 1;
  vector_fill(d, 1.0);
  // Each column's sum runs down the column within fixed blocks of rows, the blocks' sums added
  // in block order: the same factors for any number of threads. All columns are summed in one
  // pass over the rows: a pass per column would read the whole tall matrix for each.
  const std::size_t cols = a->cols;
  std::vector<double> block_sums(std::size_t{sum_blocks(a->rows)} * cols, 0.0);
  for_sum_blocks(a->rows, true, [&](std::uint32_t b, std::size_t first, std::size_t end) {
    with_column_count(*a, [&]<unsigned N>() { add_absolute_rows<N>(*a, first, end, &block_sums[b * cols]); });
  });
  std::vector<double> sums(cols, 0.0);
  for (std::size_t k = 0; k < block_sums.size(); ++k) sums[k % cols] += block_sums[k];
  std::vector<double> factors(a->cols, 1.0);
  bool scaled = false;
  for (unsigned j = 0; j < a->cols; ++j) {
    double s = sums[j];
    // An infinite sum would never leave the halving loop below.
    if (s == 0.0 || !std::isfinite(s)) continue;
    double f = 1.0;
    while (s > 1.0) {
      s *= 0.5;
      f *= 2.0;
    }
    while (s < 0.5) {
      s *= 2.0;
      f *= 0.5;
    }
    element(*d, j) = f;
    factors[j] = 1.0 / f;
    scaled = scaled || f != 1.0;
  }
  // Every element is multiplied once by its column's factor, all columns of a row together:
  // the rows are shared out over the threads, each read once.
  if (scaled)
    for_element_parts(a->rows, [&](std::uint32_t, std::size_t first, std::size_t end) {
      with_column_count(*a, [&]<unsigned N>() { scale_rows<N>(*a, first, end, factors.data()); });
    });
  return 0;
}

namespace {

// The sum of squared residuals of rows first..end-1, each row's fitted value added up over the
// columns in order. N is the number of columns when it is small, 0 for any other: with a fixed
// count the projection stays in registers and the column loop unrolls.
template <unsigned N>
double residual_sum_of(const double_matrix& u, const double_vector& rhs, const double_vector& projection,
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
    const double r = element(rhs, i) - fitted;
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

// The same with four rows side by side in vector lanes, each lane's fitted value added up as
// above; the squared residuals still join the sum one row after the other.
template <unsigned N>
[[gnu::target("avx2")]] double residual_sum_lanes(const double_matrix& u, const double_vector& rhs,
                                                  const double_vector& projection, std::size_t first,
                                                  std::size_t end) {
  __m256d p[N];
  for (unsigned j = 0; j < N; ++j) p[j] = _mm256_set1_pd(element(projection, j));
  double sum = 0.0;
  std::size_t i = first;
  for (; i + 4 <= end; i += 4) {
    __m256d column[N];
    four_rows_as_columns<N>(&element(u, i, 0), u.row_stride, column);
    __m256d fitted = _mm256_setzero_pd();
    for (unsigned j = 0; j < N; ++j) fitted = _mm256_add_pd(fitted, _mm256_mul_pd(column[j], p[j]));
    const __m256d r = _mm256_sub_pd(_mm256_loadu_pd(&element(rhs, i)), fitted);
    alignas(32) double squares[4];
    _mm256_store_pd(squares, _mm256_mul_pd(r, r));
    for (const double q : squares) sum += q;
  }
  return sum + residual_sum_of<N>(u, rhs, projection, i, end);
}

template <unsigned N>
double residual_sum_best(const double_matrix& u, const double_vector& rhs, const double_vector& projection,
                         std::size_t first, std::size_t end) {
  static const bool lanes = __builtin_cpu_supports("avx2");
  // The right-hand sides of four rows are loaded side by side.
  if (lanes && rhs.stride == 1)
    return residual_sum_lanes<N>(u, rhs, projection, first, end);
  return residual_sum_of<N>(u, rhs, projection, first, end);
}

double residual_sum(const double_matrix& u, const double_vector& rhs, const double_vector& projection,
                    std::size_t first, std::size_t end) {
  switch (u.cols) {
    case 2:
      return residual_sum_best<2>(u, rhs, projection, first, end);
    case 4:
      return residual_sum_best<4>(u, rhs, projection, first, end);
    case 6:
      return residual_sum_best<6>(u, rhs, projection, first, end);
    default:
      return residual_sum_of<0>(u, rhs, projection, first, end);
  }
}

}  // namespace

LeastSquaresWorkspace::LeastSquaresWorkspace(unsigned p, unsigned n)
    : parameters(p),
      observations(n),
      design(matrix_alloc(n, p)),
      rhs(vector_alloc(n)),
      solution(vector_alloc(p)),
      right_vectors(matrix_alloc(p, p)),
      scaled_vectors(matrix_alloc(p, p)),
      singular_values(vector_alloc(p)),
      projection(vector_alloc(p)),
      balance(vector_alloc(p)),
      variances(vector_alloc(p)) {
  std::clog << "Least-Squares workspace allocated for " << n << " observations and " << p
            << " parameters.\n";
}

LeastSquaresWorkspace::~LeastSquaresWorkspace() {
  vector_free(variances);
  vector_free(balance);
  vector_free(projection);
  vector_free(singular_values);
  matrix_free(scaled_vectors);
  matrix_free(right_vectors);
  vector_free(solution);
  vector_free(rhs);
  matrix_free(design);
}

int LeastSquaresWorkspace::Decompose() {
  if (parameters == 0 || observations < parameters) return 1;
  if (const int status = balance_columns(design, balance)) return status;
  if (parameters == 1) {
    double_vector column = column_view(design, 0);
    const double norm = blas_nrm2(&column);
    // A zero column is a zero singular value: it drops out below instead of turning U into NaN.
    if (norm != 0.0) blas_scal(1.0 / norm, &column);
    element(*right_vectors, 0, 0) = 1.0;
    element(*singular_values, 0) = norm;
  } else {
    if (const int status = sv_decomp(design, scaled_vectors, right_vectors, singular_values, projection))
      return status;
  }
  if (const int status = matrix_copy(scaled_vectors, right_vectors)) return status;
  for (unsigned j = 0; j < parameters; ++j) {
    const double s = element(*singular_values, j);
    double_vector column = column_view(scaled_vectors, j);
    vector_scale_all(&column, s != 0.0 ? 1.0 / s : 0.0);
  }
  for (unsigned i = 0; i < parameters; ++i) {
    double_vector row = row_view(scaled_vectors, i);
    double sum = 0.0;
    if (const int status = blas_dot(&row, &row, &sum)) return status;
    const double b = element(*balance, i);
    element(*variances, i) = sum / (b * b);
  }
  return 0;
}

double LeastSquaresWorkspace::Solve() {
  // U^T rhs in fixed blocks of observations. The workspace made every operand with the sizes
  // these products need.
  const std::size_t stride = parameters + 1;
  block_sums.assign(sum_blocks(observations) * stride, 0.0);
  for_sum_blocks(observations, true, [&](std::uint32_t b, std::size_t first, std::size_t end) {
    const auto n = static_cast<unsigned>(end - first);
    const double_matrix rows = submatrix_view(design, static_cast<unsigned>(first), 0, n, parameters);
    const double_vector part = subvector_view(rhs, static_cast<unsigned>(first), n);
    double_vector out{parameters, 1, &block_sums[b * stride], nullptr, 0};
    require_ok(blas_gemv(blas_trans, 1.0, &rows, &part, 0.0, &out), "blas_gemv");
  });
  vector_clear(projection);
  for (std::size_t b = 0; b < sum_blocks(observations); ++b)
    for (unsigned j = 0; j < parameters; ++j) element(*projection, j) += block_sums[b * stride + j];
  require_ok(blas_gemv(blas_no_trans, 1.0, scaled_vectors, projection, 0.0, solution), "blas_gemv");
  require_ok(vector_divide_elements(solution, balance), "vector_divide_elements");
  // The fitted values are the right-hand side projected onto the singular vectors kept: U
  // times the projection without the dropped directions.
  for (unsigned j = 0; j < parameters; ++j)
    if (element(*singular_values, j) == 0.0) element(*projection, j) = 0.0;
  for_sum_blocks(observations, true, [&](std::uint32_t b, std::size_t first, std::size_t end) {
    block_sums[b * stride] = residual_sum(*design, *rhs, *projection, first, end);
  });
  double chisq = 0.0;
  for (std::size_t b = 0; b < sum_blocks(observations); ++b) chisq += block_sums[b * stride];
  sigma2 = chisq / static_cast<double>(observations - parameters);
  return chisq;
}

double LeastSquaresWorkspace::StandardError(unsigned i) const {
  return std::sqrt(sigma2 * element(*variances, i));
}
