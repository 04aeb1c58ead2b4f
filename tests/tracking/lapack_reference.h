// Outside reference for the solver tests: LAPACK through its Fortran entry points.
#pragma once

#include <algorithm>
#include <vector>

extern "C" {
void dgesvd_(const char* jobu, const char* jobvt, const int* m, const int* n, double* a,
             const int* lda, double* s, double* u, const int* ldu, double* vt, const int* ldvt,
             double* work, const int* lwork, int* info);
void dgelsd_(const int* m, const int* n, const int* nrhs, double* a, const int* lda, double* b,
             const int* ldb, double* s, const double* rcond, int* rank, double* work,
             const int* lwork, int* iwork, int* info);
}

namespace lapack {

// Row-major m x n matrix, as the solver stores it.
struct Dense {
  int rows = 0;
  int cols = 0;
  std::vector<double> values;
  double at(int i, int j) const { return values[i * cols + j]; }
};

inline std::vector<double> column_major(const Dense& a) {
  std::vector<double> out(a.values.size());
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) out[j * a.rows + i] = a.at(i, j);
  return out;
}

inline std::vector<double> singular_values(const Dense& a) {
  std::vector<double> cm = column_major(a);
  std::vector<double> s(std::min(a.rows, a.cols));
  int lwork = -1, info = 0, one = 1;
  double query = 0;
  dgesvd_("N", "N", &a.rows, &a.cols, cm.data(), &a.rows, s.data(), nullptr, &one, nullptr, &one,
          &query, &lwork, &info);
  lwork = static_cast<int>(query);
  std::vector<double> work(lwork);
  dgesvd_("N", "N", &a.rows, &a.cols, cm.data(), &a.rows, s.data(), nullptr, &one, nullptr, &one,
          work.data(), &lwork, &info);
  return s;
}

// Minimum-norm least-squares solution; singular values below rcond * largest count as zero.
inline std::vector<double> least_squares(const Dense& a, std::vector<double> b, double rcond) {
  std::vector<double> cm = column_major(a);
  std::vector<double> s(std::min(a.rows, a.cols));
  int nrhs = 1, rank = 0, info = 0, lwork = -1, iquery = 0;
  double query = 0;
  dgelsd_(&a.rows, &a.cols, &nrhs, cm.data(), &a.rows, b.data(), &a.rows, s.data(), &rcond, &rank,
          &query, &lwork, &iquery, &info);
  lwork = static_cast<int>(query);
  std::vector<double> work(lwork);
  std::vector<int> iwork(std::max(1, iquery));
  dgelsd_(&a.rows, &a.cols, &nrhs, cm.data(), &a.rows, b.data(), &a.rows, s.data(), &rcond, &rank,
          work.data(), &lwork, iwork.data(), &info);
  b.resize(a.cols);
  return b;
}

}  // namespace lapack
