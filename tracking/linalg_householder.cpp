#include "tracking/internal/linalg_householder.h"

#include <algorithm>
#include <vector>

#include "tracking/internal/linalg_blas.h"
#include "tracking/internal/linalg_lanes.h"
#include "tracking/internal/tracking_threads.h"

namespace {

// The reflection that maps v onto beta e_0, before v is changed: u's tail is v's times factor.
struct Reflector {
  bool reflects = false;
  double tau = 0.0, beta = 0.0, factor = 1.0;
};

// The norm of a long vector from the norms of its fixed blocks, taken on the tracker's threads
// and joined in block order as the elements of one more vector: the same rounding for any
// number of threads, and for a vector of one block the plain norm.
double norm_in_blocks(const double_vector* x) {
  const std::uint32_t blocks = sum_blocks(x->size);
  if (blocks <= 1) return blas_nrm2(x);
  std::vector<double> norms(blocks);
  for_sum_blocks(x->size, true, [&](std::uint32_t b, std::size_t first, std::size_t end) {
    const double_vector part = subvector_view(x, static_cast<unsigned>(first), static_cast<unsigned>(end - first));
    norms[b] = blas_nrm2(&part);
  });
  const double_vector all{blocks, 1, norms.data(), nullptr, 0};
  return blas_nrm2(&all);
}

Reflector reflector_of(const double_vector* v) {
  if (v->size == 1) return {};
  const double_vector x = subvector_view(v, 1, v->size - 1);
  const double xnorm = norm_in_blocks(&x);
  if (xnorm == 0.0) return {};
  const double alpha = element(*v, 0);
  const double beta = -(alpha >= 0.0 ? 1.0 : -1.0) * hypot2(alpha, xnorm);
  return {true, (beta - alpha) / beta, beta, 1.0 / (alpha - beta)};
}

// v becomes beta followed by u's tail.
void store_reflector(const Reflector& r, double_vector* v) {
  double_vector x = subvector_view(v, 1, v->size - 1);
  blas_scal(r.factor, &x);
  element(*v, 0) = r.beta;
}

}  // namespace

double householder_vector(double_vector* v) {
  const Reflector r = reflector_of(v);
  if (!r.reflects) return 0.0;
  store_reflector(r, v);
  return r.tau;
}

// The columns of a tall matrix are independent under a reflection from the left: they are
// worked on side by side, row after row, so that the matrix is read in its storage order. Each
// column's sum is taken from the top down within fixed blocks of rows, the blocks on the
// tracker's threads and their sums added in block order.
namespace {

// total (width sums, holding their start) += the sums over rows 1..rows-1, where
// block(first, end, sums) adds rows first..end-1 onto sums. The first block adds onto total
// itself: a matrix of one block is summed exactly as in one pass.
template <class Block>
void sum_rows_in_blocks(unsigned rows, unsigned width, double* total, const Block& block) {
  const std::size_t count = rows > 1 ? rows - 1 : 0;
  const std::uint32_t blocks = sum_blocks(count);
  std::vector<double> partial(blocks > 1 ? std::size_t{blocks} * width : 0, 0.0);
  for_sum_blocks(count, blocks > 1, [&](std::uint32_t b, std::size_t first, std::size_t end) {
    block(first + 1, end + 1, b == 0 ? total : &partial[std::size_t{b} * width]);
  });
  for (std::uint32_t b = 1; b < blocks; ++b)
    for (unsigned j = 0; j < width; ++j) total[j] += partial[std::size_t{b} * width + j];
}

// Rows first..end-1 of a less tau u_i w: each row on its own.
template <int N>
[[gnu::target("avx2")]] void subtract_reflected_rows(const DoubleLanes<N>& w, double tau, const double_vector* u,
                                                     double_matrix* a, std::size_t first, std::size_t end) {
  for (auto i = static_cast<unsigned>(first); i < end; ++i)
    w.subtract_product_from(&element(*a, i, 0), tau * element(*u, i));
}

// The sums run down the rows in their blocks; the updates, row by row, on the tracker's threads.
// With `scale`, u's tail is first multiplied by factor, each element as the sum reaches its row:
// the reduction of a column then reads the tall matrix once less.
template <int N>
[[gnu::target("avx2")]] void add_rows_times_u(const double_vector* u, const double_matrix* a, bool scale, double factor,
                                              std::size_t first, std::size_t end, double* sums) {
  DoubleLanes<N> part;
  part.load(sums);
  for (auto i = static_cast<unsigned>(first); i < end; ++i) {
    double& ui = element(*u, i);
    if (scale) ui *= factor;
    part.add_product(ui, &element(*a, i, 0));
  }
  part.store(sums);
}

template <int N>
[[gnu::target("avx2")]] void apply_left_lanes(double tau, const double_vector* u, double_matrix* a, bool scale = false,
                                              double factor = 1.0) {
  double sums[N];
  std::copy(a->data, a->data + N, sums);
  sum_rows_in_blocks(a->rows, N, sums, [&](std::size_t first, std::size_t end, double* out) {
    add_rows_times_u<N>(u, a, scale, factor, first, end, out);
  });
  DoubleLanes<N> w;
  w.load(sums);
  w.subtract_product_from(&element(*a, 0, 0), tau);
  for_element_parts(a->rows > 1 ? a->rows - 1 : 0, [&](std::uint32_t, std::size_t first, std::size_t end) {
    subtract_reflected_rows<N>(w, tau, u, a, first + 1, end + 1);
  });
}

// Rows first..end-1 of columns 1 to N less tau a_i0 w, and column 0 times -tau.
template <int N>
[[gnu::target("avx2")]] void accumulate_rows(const DoubleLanes<N>& w, double tau, double_matrix* a, std::size_t first,
                                             std::size_t end) {
  for (auto i = static_cast<unsigned>(first); i < end; ++i) {
    double* row = &element(*a, i, 0);
    w.subtract_product_from(row + 1, tau * row[0]);
    row[0] = -tau * row[0];
  }
}

// Columns 1 to N of rows first..end-1, each times the row's column 0, added onto sums.
template <int N>
[[gnu::target("avx2")]] void add_rows_times_reflector(const double_matrix* a, std::size_t first, std::size_t end,
                                                      double* sums) {
  DoubleLanes<N> part;
  part.load(sums);
  for (auto i = static_cast<unsigned>(first); i < end; ++i) {
    const double* row = &element(*a, i, 0);
    part.add_product(row[0], row + 1);
  }
  part.store(sums);
}

// Columns 1 to N of a, beside the reflector in column 0.
template <int N>
[[gnu::target("avx2")]] void accumulate_lanes(double tau, double_matrix* a) {
  double sums[N] = {};
  sum_rows_in_blocks(a->rows, N, sums, [&](std::size_t first, std::size_t end, double* out) {
    add_rows_times_reflector<N>(a, first, end, out);
  });
  DoubleLanes<N> w;
  w.load(sums);
  w.store_product(&element(*a, 0, 1), -tau);
  for_element_parts(a->rows > 1 ? a->rows - 1 : 0, [&](std::uint32_t, std::size_t first, std::size_t end) {
    accumulate_rows<N>(w, tau, a, first + 1, end + 1);
  });
  element(*a, 0, 0) = 1.0 - tau;
}

const bool has_avx2 = __builtin_cpu_supports("avx2");

}  // namespace

// The narrow matrices of the motion models take the same steps with their rows in registers.
void householder_apply_left(double tau, const double_vector* u, double_matrix* a) {
  if (tau == 0.0 || a->cols == 0) return;
  if (has_avx2 && with_lane_count(a->cols, [&]<int N>() { apply_left_lanes<N>(tau, u, a); })) return;
  std::vector<double> w(a->data, a->data + a->cols);
  sum_rows_in_blocks(a->rows, a->cols, w.data(), [&](std::size_t first, std::size_t end, double* out) {
    for (auto i = static_cast<unsigned>(first); i < end; ++i) {
      const double ui = element(*u, i);
      const double* row = &element(*a, i, 0);
      for (unsigned j = 0; j < a->cols; ++j) out[j] += row[j] * ui;
    }
  });
  for (unsigned j = 0; j < a->cols; ++j) element(*a, 0, j) -= tau * w[j];
  for (unsigned i = 1; i < a->rows; ++i) {
    const double tu = tau * element(*u, i);
    double* row = &element(*a, i, 0);
    for (unsigned j = 0; j < a->cols; ++j) row[j] -= tu * w[j];
  }
}

void householder_apply_right(double tau, const double_vector* u, double_matrix* a) {
  if (tau == 0.0 || a->rows == 0) return;
  for (unsigned i = 0; i < a->rows; ++i) {
    double w = element(*a, i, 0);
    for (unsigned j = 1; j < a->cols; ++j) w += element(*a, i, j) * element(*u, j);
    element(*a, i, 0) -= tau * w;
    for (unsigned j = 1; j < a->cols; ++j) element(*a, i, j) -= tau * w * element(*u, j);
  }
}

void householder_accumulate(double tau, double_matrix* a) {
  if (tau == 0.0) {
    element(*a, 0, 0) = 1.0;
    for (unsigned j = 1; j < a->cols; ++j) element(*a, 0, j) = 0.0;
    for (unsigned i = 1; i < a->rows; ++i) element(*a, i, 0) = 0.0;
    return;
  }
  // Column 0 holds the reflector until the end; the other columns are worked on side by side
  // as in householder_apply_left.
  if (has_avx2 && a->cols > 1 && with_lane_count(a->cols - 1, [&]<int N>() { accumulate_lanes<N>(tau, a); })) return;
  std::vector<double> w(a->cols, 0.0);
  sum_rows_in_blocks(a->rows, a->cols, w.data(), [&](std::size_t first, std::size_t end, double* out) {
    for (auto i = static_cast<unsigned>(first); i < end; ++i) {
      const double* row = &element(*a, i, 0);
      for (unsigned j = 1; j < a->cols; ++j) out[j] += row[j] * row[0];
    }
  });
  for (unsigned j = 1; j < a->cols; ++j) element(*a, 0, j) = -tau * w[j];
  for (unsigned i = 1; i < a->rows; ++i) {
    double* row = &element(*a, i, 0);
    const double tu = tau * row[0];
    for (unsigned j = 1; j < a->cols; ++j) row[j] -= tu * w[j];
    row[0] = -tau * row[0];
  }
  element(*a, 0, 0) = 1.0 - tau;
}

double householder_reduce_column(double_matrix* a, unsigned i) {
  double_vector column = column_view(a, i);
  double_vector below = subvector_view(&column, i, a->rows - i);
  const Reflector r = reflector_of(&below);
  if (!r.reflects) return 0.0;
  if (i + 1 == a->cols) {
    store_reflector(r, &below);
    return r.tau;
  }
  double_matrix rest = submatrix_view(a, i, i + 1, a->rows - i, a->cols - i - 1);
  if (has_avx2 && r.tau != 0.0 && with_lane_count(rest.cols, [&]<int N>() {
        apply_left_lanes<N>(r.tau, &below, &rest, true, r.factor);
      })) {
    element(below, 0) = r.beta;
  } else {
    store_reflector(r, &below);
    householder_apply_left(r.tau, &below, &rest);
  }
  return r.tau;
}

int bidiagonalize(double_matrix* a, double_vector* tau_u, double_vector* tau_v) {
  const unsigned m = a->rows;
  const unsigned n = a->cols;
  if (m < n || tau_u->size != n || tau_v->size + 1 != n) return 1;
  for (unsigned i = 0; i < n; ++i) {
    element(*tau_u, i) = householder_reduce_column(a, i);
    if (i + 1 < n) {
      double_vector row = row_view(a, i);
      double_vector rv = subvector_view(&row, i + 1, n - i - 1);
      const double tau_r = householder_vector(&rv);
      if (i + 1 < m) {
        double_matrix rest = submatrix_view(a, i + 1, i + 1, m - i - 1, n - i - 1);
        householder_apply_right(tau_r, &rv, &rest);
      }
      element(*tau_v, i) = tau_r;
    }
  }
  return 0;
}

int bidiagonal_unpack(double_matrix* a, double_vector* d, double_vector* f, double_matrix* v) {
  const unsigned m = a->rows;
  const unsigned n = a->cols;
  if (m < n || d->size != n || f->size + 1 != n || v->rows != n || v->cols != n) return 1;
  matrix_make_identity(v);
  for (unsigned i = n - 1; i-- > 0;) {
    double_vector row = row_view(a, i);
    double_vector h = subvector_view(&row, i + 1, n - i - 1);
    double_matrix sub = submatrix_view(v, i + 1, i + 1, n - i - 1, n - i - 1);
    householder_apply_left(element(*f, i), &h, &sub);
  }
  for (unsigned j = 0; j + 1 < n; ++j) element(*f, j) = element(*a, j, j + 1);
  for (unsigned i = n; i-- > 0;) {
    const double tau = element(*d, i);
    element(*d, i) = element(*a, i, i);
    double_matrix sub = submatrix_view(a, i, i, m - i, n - i);
    householder_accumulate(tau, &sub);
  }
  return 0;
}
