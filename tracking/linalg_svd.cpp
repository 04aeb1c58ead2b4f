#include "tracking/internal/linalg_svd.h"

#include <cmath>
#include <algorithm>
#include <utility>
#include <vector>

#include "tracking/internal/linalg_blas.h"
#include "tracking/internal/linalg_householder.h"
#include "tracking/internal/linalg_lanes.h"
#include "tracking/internal/tracking_threads.h"

namespace {

constexpr double machine_epsilon = 2.220446049250313e-16;

bool is_zero_or_nan(double x) { return !(x < 0.0 || x > 0.0); }

}  // namespace

givens_rotation givens(double a, double b) {
  if (b == 0.0) return {1.0, 0.0};
  if (std::fabs(b) > std::fabs(a)) {
    const double t = -a / b;
    const double s = 1.0 / std::sqrt(1.0 + t * t);
    return {s * t, s};
  }
  const double t = -b / a;
  const double c = 1.0 / std::sqrt(1.0 + t * t);
  return {c, c * t};
}

void rotate_columns(double_matrix* m, unsigned p, unsigned q, givens_rotation g) {
  for (unsigned i = 0; i < m->rows; ++i) {
    const double mp = element(*m, i, p);
    const double mq = element(*m, i, q);
    element(*m, i, p) = g.c * mp - g.s * mq;
    element(*m, i, q) = g.s * mp + g.c * mq;
  }
}

void zero_small_superdiagonal(double_vector* d, double_vector* f) {
  for (unsigned i = 0; i + 1 < d->size; ++i) {
    if (std::fabs(element(*f, i)) <
        machine_epsilon * (std::fabs(element(*d, i)) + std::fabs(element(*d, i + 1))))
      element(*f, i) = 0.0;
  }
}

double wilkinson_shift(const double_vector* d, const double_vector* f) {
  const unsigned n = d->size;
  const double da = element(*d, n - 2);
  const double db = element(*d, n - 1);
  const double fa = n > 2 ? element(*f, n - 3) : 0.0;
  const double fb = element(*f, n - 2);
  const double ta = da * da + fa * fa;
  const double tb = db * db + fb * fb;
  const double tab = da * fb;
  const double dt = (ta - tb) * 0.5;
  if (dt >= 0.0) return tb - (tab * tab) / (dt + hypot2(dt, tab));
  return tb + (tab * tab) / (hypot2(dt, tab) - dt);
}

givens_rotation schur_rotation(double d0, double f0, double d1) {
  const double apq = 2.0 * d0 * f0;
  if (apq == 0.0) return {1.0, 0.0};
  const double tau = (f0 * f0 + (d1 + d0) * (d1 - d0)) / apq;
  const double t = tau >= 0.0 ? 1.0 / (tau + hypot2(1.0, tau)) : -1.0 / (hypot2(1.0, tau) - tau);
  const double c = 1.0 / hypot2(1.0, t);
  return {c, c * t};
}

void svd_2x2(double_vector* d, double_vector* f, double_matrix* u, double_matrix* v) {
  const double d0 = element(*d, 0);
  const double f0 = element(*f, 0);
  const double d1 = element(*d, 1);
  if (d0 == 0.0) {
    const givens_rotation g = d1 == 0.0 ? givens_rotation{} : givens(f0, d1);
    element(*d, 0) = g.c * f0 - g.s * d1;
    element(*f, 0) = g.s * f0 + g.c * d1;
    element(*d, 1) = 0.0;
    rotate_columns(u, 0, 1, g);
    require_ok(matrix_exchange_columns(v, 0, 1), "matrix_exchange_columns");
    return;
  }
  if (d1 == 0.0) {
    const givens_rotation g = f0 == 0.0 ? givens_rotation{} : givens(d0, f0);
    element(*d, 0) = g.c * d0 - g.s * f0;
    element(*f, 0) = 0.0;
    rotate_columns(v, 0, 1, g);
    return;
  }
  givens_rotation g = schur_rotation(d0, f0, d1);
  rotate_columns(v, 0, 1, g);
  double a11 = g.c * d0 - g.s * f0;
  double a21 = -g.s * d1;
  double a12 = g.s * d0 + g.c * f0;
  double a22 = g.c * d1;
  if (hypot2(a12, a22) > hypot2(a11, a21)) {
    std::swap(a11, a12);
    std::swap(a21, a22);
    require_ok(matrix_exchange_columns(v, 0, 1), "matrix_exchange_columns");
  }
  g = givens(a11, a21);
  element(*d, 0) = g.c * a11 - g.s * a21;
  element(*f, 0) = g.c * a12 - g.s * a22;
  element(*d, 1) = g.s * a12 + g.c * a22;
  rotate_columns(u, 0, 1, g);
}

void chase_zero_diagonal(double_vector* d, double_vector* f, double_matrix* u, unsigned k0) {
  const unsigned n = d->size;
  double x = element(*f, k0);
  double y = element(*d, k0 + 1);
  for (unsigned k = k0; k + 1 < n; ++k) {
    const givens_rotation g = givens(y, -x);
    rotate_columns(u, k0, k + 1, g);
    element(*d, k + 1) = g.s * x + g.c * y;
    if (k == k0) element(*f, k0) = g.c * x - g.s * y;
    if (k + 2 < n) {
      const double z = element(*f, k + 1);
      element(*f, k + 1) = g.c * z;
      x = -g.s * z;
      y = element(*d, k + 2);
    }
  }
}

void chase_zero_last_diagonal(double_vector* d, double_vector* f, double_matrix* v) {
  const unsigned n = d->size;
  double x = element(*d, n - 2);
  double y = element(*f, n - 2);
  for (unsigned k = n - 1; k-- > 0;) {
    const givens_rotation g = givens(x, y);
    rotate_columns(v, k, n - 1, g);
    element(*d, k) = g.c * x - g.s * y;
    if (k == n - 2) element(*f, k) = g.s * x + g.c * y;
    if (k > 0) {
      const double z = element(*f, k - 1);
      element(*f, k - 1) = g.c * z;
      x = element(*d, k - 1);
      y = g.s * z;
    }
  }
}

namespace {

void implicit_shift_qr_step(double_vector* d, double_vector* f, double_matrix* u, double_matrix* v) {
  const unsigned n = d->size;
  const double mu = wilkinson_shift(d, f);
  double y = element(*d, 0) * element(*d, 0) - mu;
  double z = element(*d, 0) * element(*f, 0);
  double ak = 0.0, bk = 0.0, zk = 0.0;
  double ap = element(*d, 0), bp = element(*f, 0), aq = element(*d, 1);
  for (unsigned k = 0; k + 1 < n; ++k) {
    givens_rotation g = givens(y, z);
    rotate_columns(v, k, k + 1, g);
    if (k > 0) element(*f, k - 1) = g.c * bk - g.s * z;
    ak = g.c * ap - g.s * bp;
    bk = g.s * ap + g.c * bp;
    zk = -g.s * aq;
    ap = g.c * aq;
    bp = k + 2 < n ? element(*f, k + 1) : 0.0;

    g = givens(ak, zk);
    rotate_columns(u, k, k + 1, g);
    element(*d, k) = g.c * ak - g.s * zk;
    const double bk1 = g.c * bk - g.s * ap;
    const double zk1 = -g.s * bp;
    const double ap1 = g.s * bk + g.c * ap;
    const double bp1 = g.c * bp;
    bk = bk1;
    zk = zk1;
    ap = ap1;
    bp = bp1;
    aq = k + 2 < n ? element(*d, k + 2) : 0.0;
    y = bk;
    z = zk;
  }
  element(*f, n - 2) = bk;
  element(*d, n - 1) = ap;
}

}  // namespace

void bidiagonal_sweep(double_vector* d, double_vector* f, double_matrix* u, double_matrix* v) {
  const unsigned n = d->size;
  if (n <= 1) return;
  if (n == 2) {
    svd_2x2(d, f, u, v);
    return;
  }
  for (unsigned i = 0; i + 1 < n; ++i) {
    if (element(*d, i) == 0.0) {
      chase_zero_diagonal(d, f, u, i);
      return;
    }
  }
  if (element(*d, n - 1) == 0.0) {
    chase_zero_last_diagonal(d, f, v);
    return;
  }
  implicit_shift_qr_step(d, f, u, v);
}

namespace {

void diagonalize(double_matrix* a, double_matrix* v, double_vector* s, double_vector* f) {
  const unsigned n = a->cols;
  unsigned b = n - 1;
  while (b > 0) {
    if (is_zero_or_nan(element(*f, b - 1))) {
      --b;
      continue;
    }
    unsigned first = b - 1;
    while (first > 0 && !is_zero_or_nan(element(*f, first - 1))) --first;
    const unsigned len = b - first + 1;
    double_vector d_block = subvector_view(s, first, len);
    double_vector f_block = subvector_view(f, first, len - 1);
    double_matrix u_block = submatrix_view(a, 0, first, a->rows, len);
    double_matrix v_block = submatrix_view(v, 0, first, v->rows, len);
    bidiagonal_sweep(&d_block, &f_block, &u_block, &v_block);
    zero_small_superdiagonal(&d_block, &f_block);
  }
}

void make_non_negative_and_sort(double_matrix* a, double_matrix* v, double_vector* s) {
  const unsigned n = s->size;
  for (unsigned j = 0; j < n; ++j) {
    if (element(*s, j) >= 0.0) continue;
    element(*s, j) = -element(*s, j);
    for (unsigned i = 0; i < v->rows; ++i) element(*v, i, j) = -element(*v, i, j);
  }
  for (unsigned b = 0; b < n; ++b) {
    unsigned best = b;
    for (unsigned j = b + 1; j < n; ++j)
      if (element(*s, j) > element(*s, best)) best = j;
    if (best == b) continue;
    require_ok(vector_exchange(s, b, best), "vector_exchange");
    require_ok(matrix_exchange_columns(a, b, best), "matrix_exchange_columns");
    require_ok(matrix_exchange_columns(v, b, best), "matrix_exchange_columns");
  }
}

}  // namespace

int sv_decomp_bidiagonal(double_matrix* a, double_matrix* v, double_vector* s, double_vector* work) {
  const unsigned m = a->rows;
  const unsigned n = a->cols;
  if (n == 0 || m < n || v->rows != n || v->cols != n || s->size != n || work->size != n) return 1;
  double_vector f = subvector_view(work, 0, n - 1);
  if (const int status = bidiagonalize(a, s, &f)) return status;
  if (const int status = bidiagonal_unpack(a, s, &f, v)) return status;
  zero_small_superdiagonal(s, &f);
  diagonalize(a, v, s, &f);
  make_non_negative_and_sort(a, v, s);
  return 0;
}

namespace {

// Rows first..end-1 of a times x with the sum in vector registers: x's rows added in order
// into a zeroed sum, a zero factor left out, exactly as the transposed product does it.
template <int N>
[[gnu::target("avx2")]] void multiply_rows_lanes(double_matrix* a, const double_matrix* x, std::size_t first,
                                                 std::size_t end) {
  for (std::size_t i = first; i < end; ++i) {
    double* row = &element(*a, i, 0);
    DoubleLanes<N> sum;
    sum.clear();
    for (int k = 0; k < N; ++k)
      if (const double t = row[k]; t != 0.0) sum.add_product(t, &element(*x, k, 0));
    sum.store(row);
  }
}

}  // namespace

// x^T times each row, the transposed product adding x's rows in order into a zeroed sum and
// leaving out a zero factor, as axpy would. The rows are independent and shared out over the
// threads; the narrow rows of the motion models skip the product's call.
void multiply_rows(double_matrix* a, const double_matrix* x) {
  static const bool has_avx2 = __builtin_cpu_supports("avx2");
  const unsigned n = a->cols;
  for_element_parts(a->rows, [&](std::uint32_t, std::size_t first, std::size_t end) {
    if (has_avx2 && with_lane_count(n, [&]<int N>() { multiply_rows_lanes<N>(a, x, first, end); })) return;
    std::vector<double> sum(n);
    double_vector out{n, 1, sum.data(), nullptr, 0};
    for (auto i = static_cast<unsigned>(first); i < end; ++i) {
      double_vector row = row_view(a, i);
      require_ok(blas_gemv(blas_trans, 1.0, x, &row, 0.0, &out), "blas_gemv");
      std::copy(sum.begin(), sum.end(), &element(*a, i, 0));
    }
  });
}

int sv_decomp(double_matrix* a, double_matrix* x, double_matrix* v, double_vector* s,
              double_vector* work) {
  const unsigned m = a->rows;
  const unsigned n = a->cols;
  if (n == 0 || m < n || x->rows != n || x->cols != n || v->rows != n || v->cols != n ||
      s->size != n || work->size != n)
    return 1;
  for (unsigned i = 0; i < n; ++i) element(*s, i) = householder_reduce_column(a, i);
  for (unsigned i = 0; i < n; ++i)
    for (unsigned j = 0; j < n; ++j) element(*x, i, j) = j < i ? 0.0 : element(*a, i, j);
  for (unsigned j = n; j-- > 0;) {
    double_matrix sub = submatrix_view(a, j, j, m - j, n - j);
    householder_accumulate(element(*s, j), &sub);
  }
  if (const int status = sv_decomp_bidiagonal(x, v, s, work)) return status;
  multiply_rows(a, x);
  return 0;
}
