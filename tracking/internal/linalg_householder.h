// Householder reflections and the reduction of a matrix to upper bidiagonal form.
//
// A reflection is I - tau u u^T with u = (1, v_1, ..., v_{n-1}); the leading 1 is implied, so
// the first stored element can hold something else (a diagonal value after a reduction).
#pragma once

#include "tracking/internal/linalg_storage.h"

// Turns v into the reflection that maps it onto a multiple of e_0: v_0 becomes that multiple,
// the rest of v the tail of u. Returns tau (0 when v needs no reflection).
double householder_vector(double_vector* v);
// A := (I - tau u u^T) A
void householder_apply_left(double tau, const double_vector* u, double_matrix* a);
// A := A (I - tau u u^T)
void householder_apply_right(double tau, const double_vector* u, double_matrix* a);
// Replaces A, which holds u below its first element in column 0, by the reflection applied to
// the leading columns of the identity.
void householder_accumulate(double tau, double_matrix* a);

// Reflects column i of A from row i onto its diagonal and applies the reflection to the columns
// right of it (one step of a QR reduction). Returns tau; the tail of u stays below the diagonal.
double householder_reduce_column(double_matrix* a, unsigned i);

// A (m x n, m >= n) := U B V^T in packed form, the reflection factors in tau_u (n) and tau_v (n-1).
[[nodiscard]] int bidiagonalize(double_matrix* a, double_vector* tau_u, double_vector* tau_v);
// Unpacks: A becomes U, d the diagonal and f the superdiagonal of B, V the right factor.
// On entry d holds tau_u and f holds tau_v.
[[nodiscard]] int bidiagonal_unpack(double_matrix* a, double_vector* d, double_vector* f, double_matrix* v);
