#include "tracking/internal/linalg_storage.h"

#include <cstdlib>
#include <new>
#include <stdexcept>
#include <string>

void require_ok(int status, const char* routine) {
  if (status != 0) throw std::logic_error(std::string(routine) + " refused its arguments");
}

double_block* storage_alloc(unsigned n) {
  auto* b = static_cast<double_block*>(std::malloc(sizeof(double_block)));
  if (!b) throw std::bad_alloc();
  b->size = n;
  b->data = nullptr;
  if (n > 0) {
    b->data = static_cast<double*>(std::malloc(sizeof(double) * n));
    if (!b->data) {
      std::free(b);
      throw std::bad_alloc();
    }
  }
  return b;
}

void storage_free(double_block* b) {
  if (!b) return;
  std::free(b->data);
  std::free(b);
}

double_matrix* matrix_alloc(unsigned rows, unsigned cols) {
  double_block* b = storage_alloc(rows * cols);
  auto* m = new (std::nothrow) double_matrix{rows, cols, static_cast<int>(cols), b->data, b, 1};
  if (!m) {
    storage_free(b);
    throw std::bad_alloc();
  }
  return m;
}

void matrix_free(double_matrix* m) {
  if (!m) return;
  if (m->owner) storage_free(m->block);
  delete m;
}

double_vector* vector_alloc(unsigned n) {
  double_block* b = storage_alloc(n);
  auto* v = new (std::nothrow) double_vector{n, 1, b->data, b, 1};
  if (!v) {
    storage_free(b);
    throw std::bad_alloc();
  }
  return v;
}

void vector_free(double_vector* v) {
  if (!v) return;
  if (v->owner) storage_free(v->block);
  delete v;
}

void matrix_make_identity(double_matrix* m) {
  for (unsigned i = 0; i < m->rows; ++i)
    for (unsigned j = 0; j < m->cols; ++j) element(*m, i, j) = i == j ? 1.0 : 0.0;
}

int matrix_copy(double_matrix* dest, const double_matrix* src) {
  if (dest->rows != src->rows || dest->cols != src->cols) return 1;
  for (unsigned i = 0; i < src->rows; ++i)
    for (unsigned j = 0; j < src->cols; ++j) element(*dest, i, j) = element(*src, i, j);
  return 0;
}

void matrix_scale_all(double_matrix* m, double x) {
  for (unsigned i = 0; i < m->rows; ++i)
    for (unsigned j = 0; j < m->cols; ++j) element(*m, i, j) *= x;
}

int matrix_exchange_columns(double_matrix* m, unsigned i, unsigned j) {
  if (i >= m->cols || j >= m->cols) return 1;
  if (i == j) return 0;
  for (unsigned r = 0; r < m->rows; ++r) {
    double t = element(*m, r, i);
    element(*m, r, i) = element(*m, r, j);
    element(*m, r, j) = t;
  }
  return 0;
}

double_vector row_view(const double_matrix* m, unsigned i) {
  return double_vector{m->cols, 1, &element(*m, i, 0), m->block, 0};
}

double_vector column_view(const double_matrix* m, unsigned j) {
  return double_vector{m->rows, m->row_stride, m->data + j, m->block, 0};
}

double_matrix submatrix_view(const double_matrix* m, unsigned i, unsigned j, unsigned r, unsigned c) {
  return double_matrix{r, c, m->row_stride, &element(*m, i, j), m->block, 0};
}

double_vector subvector_view(const double_vector* v, unsigned offset, unsigned n) {
  return double_vector{n, v->stride, &element(*v, offset), v->block, 0};
}

void vector_fill(double_vector* v, double x) {
  for (unsigned i = 0; i < v->size; ++i) element(*v, i) = x;
}

void vector_clear(double_vector* v) { vector_fill(v, 0.0); }

void vector_scale_all(double_vector* v, double x) {
  for (unsigned i = 0; i < v->size; ++i) element(*v, i) *= x;
}

int vector_divide_elements(double_vector* a, const double_vector* b) {
  if (a->size != b->size) return 1;
  for (unsigned i = 0; i < a->size; ++i) element(*a, i) /= element(*b, i);
  return 0;
}

int vector_assign(double_vector* dest, const double_vector* src) {
  if (dest->size < src->size) return 1;
  for (unsigned i = 0; i < src->size; ++i) element(*dest, i) = element(*src, i);
  return 0;
}

int vector_exchange(double_vector* v, unsigned i, unsigned j) {
  if (i >= v->size || j >= v->size) return 1;
  if (i == j) return 0;
  double t = element(*v, i);
  element(*v, i) = element(*v, j);
  element(*v, j) = t;
  return 0;
}
