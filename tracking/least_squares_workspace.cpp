#include "tracking/internal/least_squares_workspace.h"

#include <cmath>
#include <iostream>
#include <vector>

#include "tracking/internal/least_squares_blocks.h"
#include "tracking/internal/linalg_blas.h"
#include "tracking/internal/linalg_svd.h"
#include "tracking/internal/tracking_threads.h"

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

LeastSquaresWorkspace::LeastSquaresWorkspace(unsigned p, unsigned n)
    : parameters(p),
      observations(n),
      design(matrix_alloc(n, p)),
      rhs(n, 0.0f),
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
  const std::size_t stride = parameters + 1;
  block_sums.assign(sum_blocks(observations) * stride, 0.0);
  project_blocks(*design, rhs.data(), block_sums, stride);
  vector_clear(projection);
  for (std::size_t b = 0; b < sum_blocks(observations); ++b)
    for (unsigned j = 0; j < parameters; ++j) element(*projection, j) += block_sums[b * stride + j];
  require_ok(blas_gemv(blas_no_trans, 1.0, scaled_vectors, projection, 0.0, solution), "blas_gemv");
  require_ok(vector_divide_elements(solution, balance), "vector_divide_elements");
  // The fitted values are the right-hand side projected onto the singular vectors kept: U
  // times the projection without the dropped directions.
  for (unsigned j = 0; j < parameters; ++j)
    if (element(*singular_values, j) == 0.0) element(*projection, j) = 0.0;
  residual_blocks(*design, rhs.data(), *projection, block_sums, stride);
  double chisq = 0.0;
  for (std::size_t b = 0; b < sum_blocks(observations); ++b) chisq += block_sums[b * stride];
  sigma2 = chisq / static_cast<double>(observations - parameters);
  return chisq;
}

double LeastSquaresWorkspace::StandardError(unsigned i) const {
  return std::sqrt(sigma2 * element(*variances, i));
}
