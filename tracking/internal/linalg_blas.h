// Level-1 and level-2 kernels over the solver's vectors and matrices, in the manner of the Basic
// Linear Algebra Subprograms, plus the overflow-safe hypotenuse the decomposition relies on.
#pragma once

#include "tracking/internal/linalg_storage.h"

// Storage order and transposition codes of the reference kernels.
constexpr int blas_row_major = 101;
constexpr int blas_no_trans = 111;
constexpr int blas_trans = 112;
constexpr int blas_conj_trans = 113;  // the same as the transpose for real matrices

[[nodiscard]] int blas_dot(const double_vector* x, const double_vector* y, double* out);
[[nodiscard]] int blas_axpy(double alpha, const double_vector* x, double_vector* y);
void blas_scal(double alpha, double_vector* x);
double blas_asum(const double_vector* x);
double blas_nrm2(const double_vector* x);
// y := alpha op(A) x + beta y
[[nodiscard]] int blas_gemv(int trans, double alpha, const double_matrix* a, const double_vector* x, double beta,
              double_vector* y);

// sqrt(a^2 + b^2) without intermediate overflow.
double hypot2(double a, double b);
