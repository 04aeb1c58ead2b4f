// The two sums of every least-squares solve, over the observations in fixed blocks of sum_block
// rows: U^T rhs and the sum of squared residuals. Each block's sum runs down its rows in order,
// whatever the number of threads. One addition waits for the one before, so a block alone keeps
// a core mostly waiting: a thread takes several blocks side by side, their additions overlapping,
// without changing the order within any of them.
#pragma once

#include <cstddef>
#include <vector>

#include "tracking/internal/linalg_storage.h"

// rhs holds one float per row of U, each taken as the double it is exactly.
//
// For every block b: out[b * stride + j] = the sum over its rows i of rhs_i * U(i, j), the rows
// whose rhs is 0 left out. out must hold a stride for every block, stride >= U's columns.
void project_blocks(const double_matrix& u, const float* rhs, std::vector<double>& out, std::size_t stride);

// For every block b: out[b * stride] = the sum over its rows of (rhs_i - U_i . projection)^2.
void residual_blocks(const double_matrix& u, const float* rhs, const double_vector& projection,
                     std::vector<double>& out, std::size_t stride);
