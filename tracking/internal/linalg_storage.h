// Double-precision blocks, vectors and matrices for the least-squares solver.
//
// Plain structures handled by plain functions: storage is row-major and contiguous, a view is a
// value with owner 0 pointing into another object's storage (made on the stack, never freed).
// Routines that check sizes return 0 on success and a non-zero code, changing nothing, otherwise.
#pragma once

#include <cstddef>

struct double_block {
  unsigned size = 0;       // number of doubles
  double* data = nullptr;  // from the C allocator
};

struct double_vector {
  unsigned size = 0;
  int stride = 1;  // step between elements, in doubles
  double* data = nullptr;
  double_block* block = nullptr;
  int owner = 0;  // 1 when the vector frees its block
};

struct double_matrix {
  unsigned rows = 0;
  unsigned cols = 0;
  int row_stride = 0;  // doubles between the starts of two rows
  double* data = nullptr;
  double_block* block = nullptr;
  int owner = 0;
};

inline double& element(const double_vector& v, std::size_t i) {
  return v.data[static_cast<std::ptrdiff_t>(i) * v.stride];
}
inline double& element(const double_matrix& m, std::size_t i, std::size_t j) {
  return m.data[static_cast<std::ptrdiff_t>(i) * m.row_stride + static_cast<std::ptrdiff_t>(j)];
}

// For a status that only a caller's mistake in sizes or indices can make non-zero: throws
// std::logic_error naming the routine, so that a wrong result never passes as a right one.
void require_ok(int status, const char* routine);

// The allocators throw std::bad_alloc when the heap is exhausted.
double_block* storage_alloc(unsigned n);
void storage_free(double_block* b);
double_matrix* matrix_alloc(unsigned rows, unsigned cols);
void matrix_free(double_matrix* m);
double_vector* vector_alloc(unsigned n);
void vector_free(double_vector* v);

void matrix_make_identity(double_matrix* m);
[[nodiscard]] int matrix_copy(double_matrix* dest, const double_matrix* src);
void matrix_scale_all(double_matrix* m, double x);
[[nodiscard]] int matrix_exchange_columns(double_matrix* m, unsigned i, unsigned j);

double_vector row_view(const double_matrix* m, unsigned i);
double_vector column_view(const double_matrix* m, unsigned j);
double_matrix submatrix_view(const double_matrix* m, unsigned i, unsigned j, unsigned r, unsigned c);
double_vector subvector_view(const double_vector* v, unsigned offset, unsigned n);

void vector_fill(double_vector* v, double x);
void vector_clear(double_vector* v);
void vector_scale_all(double_vector* v, double x);
[[nodiscard]] int vector_divide_elements(double_vector* a, const double_vector* b);
[[nodiscard]] int vector_assign(double_vector* dest, const double_vector* src);
[[nodiscard]] int vector_exchange(double_vector* v, unsigned i, unsigned j);
