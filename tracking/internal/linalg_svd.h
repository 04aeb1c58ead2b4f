// Golub-Kahan singular value decomposition A = U diag(S) V^T for matrices with at least as
// many rows as columns, with the Givens rotations and bidiagonal steps it is built from.
#pragma once

#include "tracking/internal/linalg_storage.h"

struct givens_rotation {
  double c = 1.0;
  double s = 0.0;
};

// The rotation that zeroes b against a.
givens_rotation givens(double a, double b);
// In every row, (m_p, m_q) := (c m_p - s m_q, s m_p + c m_q).
void rotate_columns(double_matrix* m, unsigned p, unsigned q, givens_rotation g);

// Superdiagonal elements below machine precision relative to their neighbours become 0.
void zero_small_superdiagonal(double_vector* d, double_vector* f);
double wilkinson_shift(const double_vector* d, const double_vector* f);
givens_rotation schur_rotation(double d0, double f0, double d1);
void svd_2x2(double_vector* d, double_vector* f, double_matrix* u, double_matrix* v);
void chase_zero_diagonal(double_vector* d, double_vector* f, double_matrix* u, unsigned k0);
void chase_zero_last_diagonal(double_vector* d, double_vector* f, double_matrix* v);
// One step on an unreduced block: a 2x2 solve, a zero chased out, or an implicit-shift QR step.
void bidiagonal_sweep(double_vector* d, double_vector* f, double_matrix* u, double_matrix* v);

// Each row of the tall a (m x n) := the row times the square x (n x n), in place.
void multiply_rows(double_matrix* a, const double_matrix* x);

// A (m x n) := U; S in decreasing order, non-negative; work has n elements.
[[nodiscard]] int sv_decomp_bidiagonal(double_matrix* a, double_matrix* v, double_vector* s, double_vector* work);
// The same after a QR reduction, which pays off for tall matrices; x is n x n scratch.
[[nodiscard]] int sv_decomp(double_matrix* a, double_matrix* x, double_matrix* v, double_vector* s,
              double_vector* work);
