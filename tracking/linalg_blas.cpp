#include "tracking/internal/linalg_blas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "tracking/internal/linalg_lanes.h"

namespace {

// Index of element i of a vector of n elements with stride inc: a negative stride starts from
// the far end, as the reference kernels do.
long strided(long i, long n, int inc) { return inc >= 0 ? i * inc : (i - n + 1) * inc; }

// y += alpha A^T x for a y of N contiguous elements, kept in registers over the rows of A: the
// same additions in the same order as through memory, without waiting on a store each row.
template <int N>
void gemv_transposed_narrow(long m, double alpha, const double* a, long lda, const double* x, long lenx, int incx,
                            double* y) {
  double sum[N];
  for (int i = 0; i < N; ++i) sum[i] = y[i];
  for (long j = 0; j < m; ++j) {
    const double t = alpha * x[strided(j, lenx, incx)];
    if (t == 0.0) continue;
    const double* row = a + j * lda;
    for (int i = 0; i < N; ++i) sum[i] += t * row[i];
  }
  for (int i = 0; i < N; ++i) y[i] = sum[i];
}

// The same with the running sums in vector registers.
template <int N>
[[gnu::target("avx2")]] void gemv_transposed_lanes(long m, double alpha, const double* a, long lda, const double* x,
                                                   long lenx, int incx, double* y) {
  DoubleLanes<N> sum;
  sum.load(y);
  for (long j = 0; j < m; ++j) {
    const double t = alpha * x[strided(j, lenx, incx)];
    if (t == 0.0) continue;
    sum.add_product(t, a + j * lda);
  }
  sum.store(y);
}

template <int N>
void gemv_transposed_best(long m, double alpha, const double* a, long lda, const double* x, long lenx, int incx,
                          double* y) {
  static const bool lanes = __builtin_cpu_supports("avx2");
  if (lanes) return gemv_transposed_lanes<N>(m, alpha, a, lda, x, lenx, incx, y);
  gemv_transposed_narrow<N>(m, alpha, a, lda, x, lenx, incx, y);
}

template <int... N>
bool gemv_transposed_fixed(std::integer_sequence<int, N...>, long n, long m, double alpha, const double* a, long lda,
                           const double* x, long lenx, int incx, double* y) {
  return ((n == N + 1 && (gemv_transposed_best<N + 1>(m, alpha, a, lda, x, lenx, incx, y), true)) || ...);
}

void gemv_kernel(int order, int trans, long m, long n, double alpha, const double* a, long lda,
                 const double* x, int incx, double beta, double* y, int incy) {
  if (order != blas_row_major || m == 0 || n == 0 || (alpha == 0.0 && beta == 1.0)) return;
  const bool transposed = trans != blas_no_trans;
  const long leny = transposed ? n : m;
  const long lenx = transposed ? m : n;
  if (beta == 0.0) {
    for (long i = 0; i < leny; ++i) y[strided(i, leny, incy)] = 0.0;
  } else if (beta != 1.0) {
    for (long i = 0; i < leny; ++i) y[strided(i, leny, incy)] *= beta;
  }
  if (alpha == 0.0) return;
  if (!transposed) {
    for (long i = 0; i < m; ++i) {
      double sum = 0.0;
      for (long j = 0; j < n; ++j) sum += a[i * lda + j] * x[strided(j, lenx, incx)];
      y[strided(i, leny, incy)] += alpha * sum;
    }
  } else if (incy != 1 ||
             !gemv_transposed_fixed(std::make_integer_sequence<int, 8>{}, n, m, alpha, a, lda, x, lenx, incx, y)) {
    for (long j = 0; j < m; ++j) {
      const double t = alpha * x[strided(j, lenx, incx)];
      if (t == 0.0) continue;
      for (long i = 0; i < n; ++i) y[strided(i, leny, incy)] += t * a[j * lda + i];
    }
  }
}

}  // namespace

int blas_dot(const double_vector* x, const double_vector* y, double* out) {
  if (x->size != y->size) return 1;
  double sum = 0.0;
  for (unsigned i = 0; i < x->size; ++i) sum += element(*x, i) * element(*y, i);
  *out = sum;
  return 0;
}

int blas_axpy(double alpha, const double_vector* x, double_vector* y) {
  if (x->size != y->size) return 1;
  if (alpha == 0.0) return 0;
  for (unsigned i = 0; i < x->size; ++i) element(*y, i) += alpha * element(*x, i);
  return 0;
}

void blas_scal(double alpha, double_vector* x) {
  if (x->size == 0 || x->stride <= 0) return;
  // On the calling thread: a strided column of a tall matrix shared out over threads costs them
  // more in moving its cache lines than the multiplications take.
  for (unsigned i = 0; i < x->size; ++i) element(*x, i) *= alpha;
}

double blas_asum(const double_vector* x) {
  if (x->size == 0 || x->stride <= 0) return 0.0;
  double sum = 0.0;
  for (unsigned i = 0; i < x->size; ++i) sum += std::fabs(element(*x, i));
  return sum;
}

double blas_nrm2(const double_vector* x) {
  if (x->size == 0 || x->stride <= 0) return 0.0;
  if (x->size == 1) return std::fabs(element(*x, 0));
  double scale = 0.0;
  double ssq = 1.0;
  for (unsigned i = 0; i < x->size; ++i) {
    const double v = element(*x, i);
    if (v == 0.0) continue;
    const double a = std::fabs(v);
    if (scale < a) {
      ssq = 1.0 + ssq * (scale / a) * (scale / a);
      scale = a;
    } else {
      ssq += (a / scale) * (a / scale);
    }
  }
  return scale * std::sqrt(ssq);
}

int blas_gemv(int trans, double alpha, const double_matrix* a, const double_vector* x, double beta,
              double_vector* y) {
  const bool plain = trans == blas_no_trans;
  if (!plain && trans != blas_trans && trans != blas_conj_trans) return 1;
  const unsigned in = plain ? a->cols : a->rows;
  const unsigned out = plain ? a->rows : a->cols;
  if (x->size != in || y->size != out) return 1;
  gemv_kernel(blas_row_major, trans, a->rows, a->cols, alpha, a->data, a->row_stride, x->data,
              x->stride, beta, y->data, y->stride);
  return 0;
}

double hypot2(double a, double b) {
  const double fa = std::fabs(a);
  const double fb = std::fabs(b);
  const double big = std::max(fa, fb);
  const double small = std::min(fa, fb);
  if (small == 0.0) return big;
  const double u = small / big;
  return big * std::sqrt(u * u + 1.0);
}
