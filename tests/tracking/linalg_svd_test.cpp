#include "tracking/internal/linalg_svd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <vector>

#include "tests/tracking/lapack_reference.h"
#include "tracking/internal/linalg_blas.h"
#include "tracking/internal/linalg_householder.h"
#include "tracking/internal/tracking_threads.h"

namespace {

struct MatrixDeleter {
  void operator()(double_matrix* m) const { matrix_free(m); }
};
struct VectorDeleter {
  void operator()(double_vector* v) const { vector_free(v); }
};
using Matrix = std::unique_ptr<double_matrix, MatrixDeleter>;
using Vector = std::unique_ptr<double_vector, VectorDeleter>;

Matrix to_matrix(const lapack::Dense& a) {
  Matrix m(matrix_alloc(a.rows, a.cols));
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) element(*m, i, j) = a.at(i, j);
  return m;
}

enum class Kind { random, dependent_column, zero_column, graded };

lapack::Dense make_design(int rows, int cols, Kind kind, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  lapack::Dense a{rows, cols, std::vector<double>(rows * cols)};
  for (double& v : a.values) v = dist(gen);
  for (int i = 0; i < rows; ++i) {
    double* row = &a.values[i * cols];
    if (kind == Kind::dependent_column) row[cols - 1] = row[0] + 2.0 * row[1];
    if (kind == Kind::zero_column) row[1] = 0.0;
    if (kind == Kind::graded)
      for (int j = 0; j < cols; ++j) row[j] *= std::pow(1000.0, j);
  }
  return a;
}

struct SvdCase {
  const char* name;
  int rows;
  int cols;
  Kind kind;
};

const SvdCase svd_cases[] = {
    {"square 2x2", 2, 2, Kind::random},        {"square 6x6", 6, 6, Kind::random},
    {"tall 300x6", 300, 6, Kind::random},      {"tall 40x4", 40, 4, Kind::random},
    {"tall 9x2", 9, 2, Kind::random},          {"dependent 50x6", 50, 6, Kind::dependent_column},
    {"dependent 3x3", 3, 3, Kind::dependent_column}, {"zero column 30x4", 30, 4, Kind::zero_column},
    {"graded 60x4", 60, 4, Kind::graded},
    // Its column sums are taken in several fixed blocks of rows.
    {"tall 20000x6", 20000, 6, Kind::random},
};

// Checks A = U diag(S) V^T with orthonormal U and V, S against LAPACK, sorted and non-negative.
void expect_valid_svd(const lapack::Dense& a, const double_matrix& u, const double_matrix& v,
                      const double_vector& s) {
  const std::vector<double> reference = lapack::singular_values(a);
  const double scale = reference[0];
  const double tol = 1e-12 * scale;
  for (int j = 0; j < a.cols; ++j) {
    EXPECT_NEAR(element(s, j), reference[j], tol) << "singular value " << j;
    EXPECT_GE(element(s, j), 0.0);
    if (j > 0) {
      EXPECT_LE(element(s, j), element(s, j - 1));
    }
  }
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) {
      double sum = 0.0;
      for (int k = 0; k < a.cols; ++k) sum += element(u, i, k) * element(s, k) * element(v, j, k);
      EXPECT_NEAR(sum, a.at(i, j), tol) << "element " << i << "," << j;
    }
  for (int p = 0; p < a.cols; ++p)
    for (int q = 0; q < a.cols; ++q) {
      double vtv = 0.0, utu = 0.0;
      for (int k = 0; k < a.cols; ++k) vtv += element(v, k, p) * element(v, k, q);
      for (int k = 0; k < a.rows; ++k) utu += element(u, k, p) * element(u, k, q);
      EXPECT_NEAR(vtv, p == q ? 1.0 : 0.0, 1e-12);
      // A column of U that belongs to a zero singular value is not determined.
      if (element(s, p) > tol && element(s, q) > tol) {
        EXPECT_NEAR(utu, p == q ? 1.0 : 0.0, 1e-12);
      }
    }
}

TEST(SingularValueDecomposition, MatchesLapackAndReconstructs) {
  for (const SvdCase& c : svd_cases) {
    SCOPED_TRACE(c.name);
    const lapack::Dense a = make_design(c.rows, c.cols, c.kind, 7u + c.rows * 31u + c.cols);
    for (bool with_qr : {true, false}) {
      SCOPED_TRACE(with_qr ? "sv_decomp" : "sv_decomp_bidiagonal");
      Matrix u = to_matrix(a);
      Matrix x(matrix_alloc(c.cols, c.cols)), v(matrix_alloc(c.cols, c.cols));
      Vector s(vector_alloc(c.cols)), work(vector_alloc(c.cols));
      const int rc = with_qr ? sv_decomp(u.get(), x.get(), v.get(), s.get(), work.get())
                             : sv_decomp_bidiagonal(u.get(), v.get(), s.get(), work.get());
      ASSERT_EQ(rc, 0);
      expect_valid_svd(a, *u, *v, *s);
    }
  }
}

TEST(SingularValueDecomposition, RefusesWideMatrixWithoutTouchingIt) {
  const lapack::Dense a = make_design(2, 3, Kind::random, 3);
  Matrix m = to_matrix(a);
  Matrix x(matrix_alloc(3, 3)), v(matrix_alloc(3, 3));
  Vector s(vector_alloc(3)), work(vector_alloc(3));
  EXPECT_NE(sv_decomp(m.get(), x.get(), v.get(), s.get(), work.get()), 0);
  EXPECT_NE(sv_decomp_bidiagonal(m.get(), v.get(), s.get(), work.get()), 0);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j) EXPECT_EQ(element(*m, i, j), a.at(i, j));
}

TEST(SingularValueDecomposition, TwoByTwoBlockWithZeroLeadingDiagonal) {
  Vector d(vector_alloc(2)), f(vector_alloc(1));
  element(*d, 0) = 0.0;
  element(*d, 1) = 4.0;
  element(*f, 0) = 3.0;
  Matrix u(matrix_alloc(2, 2)), v(matrix_alloc(2, 2));
  matrix_make_identity(u.get());
  element(*v, 0, 0) = 1.0, element(*v, 0, 1) = 2.0, element(*v, 1, 0) = 3.0, element(*v, 1, 1) = 4.0;
  svd_2x2(d.get(), f.get(), u.get(), v.get());
  EXPECT_EQ(element(*d, 1), 0.0);
  EXPECT_NEAR(std::fabs(element(*d, 0)), 5.0, 1e-15);  // the norm of the block
  EXPECT_EQ(element(*v, 0, 0), 2.0);
  EXPECT_EQ(element(*v, 0, 1), 1.0);
  EXPECT_EQ(element(*v, 1, 0), 4.0);
}

TEST(Kernels, NormAndHypotenuseDoNotOverflow) {
  Vector big(vector_alloc(3));
  element(*big, 0) = 1e300, element(*big, 1) = 0.0, element(*big, 2) = -1e300;
  EXPECT_DOUBLE_EQ(blas_nrm2(big.get()), std::sqrt(2.0) * 1e300);
  EXPECT_DOUBLE_EQ(hypot2(3e300, -4e300), 5e300);
  EXPECT_EQ(hypot2(0.0, -2.0), 2.0);
}

TEST(Kernels, MatrixVectorProductBothWaysAndCodes) {
  lapack::Dense a{2, 3, {1, 2, 3, 4, 5, 6}};
  Matrix m = to_matrix(a);
  Vector x3(vector_alloc(3)), y2(vector_alloc(2)), x2(vector_alloc(2)), y3(vector_alloc(3));
  for (int i = 0; i < 3; ++i) element(*x3, i) = i + 1.0;  // (1, 2, 3)
  vector_fill(y2.get(), 10.0);
  ASSERT_EQ(blas_gemv(blas_no_trans, 2.0, m.get(), x3.get(), 0.5, y2.get()), 0);
  EXPECT_EQ(element(*y2, 0), 2.0 * 14 + 5);
  EXPECT_EQ(element(*y2, 1), 2.0 * 32 + 5);
  element(*x2, 0) = 1.0, element(*x2, 1) = -1.0;
  vector_fill(y3.get(), std::numeric_limits<double>::quiet_NaN());
  ASSERT_EQ(blas_gemv(blas_trans, 1.0, m.get(), x2.get(), 0.0, y3.get()), 0);  // beta 0 clears NaN
  EXPECT_EQ(element(*y3, 0), -3.0);
  EXPECT_EQ(element(*y3, 2), -3.0);
  EXPECT_NE(blas_gemv(114, 1.0, m.get(), x2.get(), 0.0, y3.get()), 0);
  EXPECT_NE(blas_gemv(blas_no_trans, 1.0, m.get(), x2.get(), 0.0, y3.get()), 0);
  EXPECT_EQ(element(*y3, 0), -3.0);
}

// The transposed product keeps each output's additions in row order, rows with a zero factor
// left out, whatever the width: the narrow widths (some summed in vector lanes) give the
// plain loop's results bit for bit, also on a view whose rows are wider than it.
TEST(Kernels, TransposedProductAddsRowsInOrderAtEveryWidth) {
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  constexpr unsigned rows = 37;
  Matrix whole(matrix_alloc(rows, 11));
  for (unsigned i = 0; i < rows; ++i)
    for (unsigned j = 0; j < 11; ++j) element(*whole, i, j) = dist(gen);
  Vector x(vector_alloc(rows));
  for (unsigned i = 0; i < rows; ++i) element(*x, i) = i % 5 == 0 ? 0.0 : dist(gen);
  for (unsigned width = 1; width <= 10; ++width) {
    const double_matrix a = submatrix_view(whole.get(), 0, 1, rows, width);
    Vector y(vector_alloc(width));
    std::vector<double> expected(width);
    for (unsigned k = 0; k < width; ++k) element(*y, k) = expected[k] = dist(gen);
    for (unsigned k = 0; k < width; ++k) expected[k] *= 0.75;
    for (unsigned i = 0; i < rows; ++i) {
      const double t = 1.5 * element(*x, i);
      if (t == 0.0) continue;
      for (unsigned k = 0; k < width; ++k) expected[k] += t * element(a, i, k);
    }
    ASSERT_EQ(blas_gemv(blas_trans, 1.5, &a, x.get(), 0.75, y.get()), 0);
    for (unsigned k = 0; k < width; ++k) EXPECT_EQ(element(*y, k), expected[k]) << "width " << width << ", " << k;
  }
}

// The last step of the decomposition multiplies every row of the tall matrix by a small square
// one; at every width (the narrow ones in vector registers), also on a view whose rows are wider
// than it, each output adds x's rows in order into a zeroed sum and leaves out zero factors.
TEST(Kernels, RowsTimesASquareMatrixAddXsRowsInOrderAtEveryWidth) {
  std::mt19937 gen(13);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  constexpr unsigned rows = 29;
  for (unsigned width = 1; width <= 10; ++width) {
    SCOPED_TRACE(width);
    Matrix whole(matrix_alloc(rows, width + 2)), x(matrix_alloc(width, width));
    for (unsigned i = 0; i < rows; ++i)
      for (unsigned j = 0; j < width + 2; ++j) element(*whole, i, j) = (i + j) % 4 == 0 ? -0.0 : dist(gen);
    for (unsigned i = 0; i < width; ++i)
      for (unsigned j = 0; j < width; ++j) element(*x, i, j) = dist(gen);
    double_matrix a = submatrix_view(whole.get(), 0, 1, rows, width);
    std::vector<double> expected(rows * width, 0.0);
    for (unsigned i = 0; i < rows; ++i)
      for (unsigned k = 0; k < width; ++k) {
        const double t = element(a, i, k);
        if (t == 0.0) continue;
        for (unsigned j = 0; j < width; ++j) expected[i * width + j] += t * element(*x, k, j);
      }
    multiply_rows(&a, x.get());
    for (unsigned i = 0; i < rows; ++i)
      for (unsigned j = 0; j < width; ++j) ASSERT_EQ(element(a, i, j), expected[i * width + j]) << i << ", " << j;
  }
}

// w (holding the sums' start) += the sum over rows 1..rows-1 of term(i, j), taken down each
// column in blocks of sum_block rows: the first block onto w, each later one from 0 and added
// after, in block order.
template <class Term>
void add_in_blocks(std::vector<double>& w, unsigned rows, const Term& term) {
  std::vector<std::vector<double>> blocks;
  for (unsigned first = 1; first < rows; first += sum_block) {
    std::vector<double> part = blocks.empty() ? w : std::vector<double>(w.size(), 0.0);
    for (unsigned i = first; i < std::min(rows, first + sum_block); ++i)
      for (unsigned j = 0; j < w.size(); ++j) part[j] += term(i, j);
    blocks.push_back(part);
  }
  if (blocks.empty()) return;
  w = blocks[0];
  for (std::size_t b = 1; b < blocks.size(); ++b)
    for (unsigned j = 0; j < w.size(); ++j) w[j] += blocks[b][j];
}

// A reflection from the left and its accumulation take, at every narrow width (some with their
// rows in vector registers), the plain steps in the plain order: w = row 0 + the sum over the
// rows below of u_i times the row, in fixed blocks of rows, then each row less its multiple of
// w. A tall matrix has several blocks, summed on any number of threads.
TEST(Kernels, ReflectionsTakeThePlainStepsAtEveryWidth) {
  std::mt19937 gen(9);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  const double tau = 1.37;
  for (const unsigned rows : {23u, 2 * sum_block + 7})
  for (const unsigned threads : {1u, 15u})
  for (unsigned width = 1; width <= 10; ++width) {
    SCOPED_TRACE(testing::Message() << rows << " rows, " << threads << " threads, " << width << " columns");
    set_tracking_threads(threads);
    Matrix a(matrix_alloc(rows, width)), b(matrix_alloc(rows, width));
    Vector u(vector_alloc(rows));
    for (unsigned i = 0; i < rows; ++i) {
      element(*u, i) = dist(gen);
      for (unsigned j = 0; j < width; ++j) element(*a, i, j) = element(*b, i, j) = dist(gen);
    }
    std::vector<double> w(width);
    for (unsigned j = 0; j < width; ++j) w[j] = element(*a, 0, j);
    add_in_blocks(w, rows, [&](unsigned i, unsigned j) { return element(*a, i, j) * element(*u, i); });
    for (unsigned j = 0; j < width; ++j) element(*a, 0, j) -= tau * w[j];
    for (unsigned i = 1; i < rows; ++i)
      for (unsigned j = 0; j < width; ++j) element(*a, i, j) -= tau * element(*u, i) * w[j];
    householder_apply_left(tau, u.get(), b.get());
    for (unsigned i = 0; i < rows; ++i)
      for (unsigned j = 0; j < width; ++j) ASSERT_EQ(element(*b, i, j), element(*a, i, j)) << i << ", " << j;

    // The accumulation, its reflector in column 0 of the matrix itself.
    std::fill(w.begin(), w.end(), 0.0);
    add_in_blocks(w, rows, [&](unsigned i, unsigned j) { return j == 0 ? 0.0 : element(*a, i, j) * element(*a, i, 0); });
    for (unsigned j = 1; j < width; ++j) element(*a, 0, j) = -tau * w[j];
    for (unsigned i = 1; i < rows; ++i) {
      const double tu = tau * element(*a, i, 0);
      for (unsigned j = 1; j < width; ++j) element(*a, i, j) -= tu * w[j];
      element(*a, i, 0) = -tau * element(*a, i, 0);
    }
    element(*a, 0, 0) = 1.0 - tau;
    householder_accumulate(tau, b.get());
    for (unsigned i = 0; i < rows; ++i)
      for (unsigned j = 0; j < width; ++j) ASSERT_EQ(element(*b, i, j), element(*a, i, j)) << i << ", " << j;
  }
  set_tracking_threads(0);
}

// Reducing a column, which on narrow matrices scales the reflector while it sums the rows, ends
// as the reflector made first and then applied; for every column, the last (nothing right of
// it) and a zero one (no reflection) among them.
TEST(Kernels, ReducingAColumnMakesTheReflectorAndAppliesIt) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  constexpr unsigned rows = 29;
  for (unsigned width = 1; width <= 10; ++width) {
    for (unsigned i = 0; i < width; ++i) {
      SCOPED_TRACE(testing::Message() << width << " columns, column " << i);
      Matrix a(matrix_alloc(rows, width)), b(matrix_alloc(rows, width));
      for (unsigned r = 0; r < rows; ++r)
        for (unsigned j = 0; j < width; ++j) element(*a, r, j) = element(*b, r, j) = j == 1 ? 0.0 : dist(gen);
      const double tau = householder_reduce_column(a.get(), i);
      double_vector column = column_view(b.get(), i);
      double_vector below = subvector_view(&column, i, rows - i);
      const double expected = householder_vector(&below);
      if (i + 1 < width) {
        double_matrix rest = submatrix_view(b.get(), i, i + 1, rows - i, width - i - 1);
        householder_apply_left(expected, &below, &rest);
      }
      EXPECT_EQ(tau, expected);
      for (unsigned r = 0; r < rows; ++r)
        for (unsigned j = 0; j < width; ++j) ASSERT_EQ(element(*a, r, j), element(*b, r, j)) << r << ", " << j;
    }
  }
}

}  // namespace

namespace {

// A tall design's decomposition, its column norms and sums taken in fixed blocks on the
// tracker's threads, is the same bit for bit on any number of them.
TEST(SingularValueDecomposition, TallDesignIsTheSameOnAnyNumberOfThreads) {
  const lapack::Dense a = make_design(3 * sum_block + 5, 6, Kind::graded, 13);
  std::vector<double> first;
  for (const unsigned threads : {1u, 4u, 15u}) {
    SCOPED_TRACE(threads);
    set_tracking_threads(threads);
    Matrix u = to_matrix(a);
    Matrix x(matrix_alloc(6, 6)), v(matrix_alloc(6, 6));
    Vector s(vector_alloc(6)), work(vector_alloc(6));
    ASSERT_EQ(sv_decomp(u.get(), x.get(), v.get(), s.get(), work.get()), 0);
    std::vector<double> all(u->data, u->data + static_cast<std::size_t>(a.rows) * 6);
    all.insert(all.end(), v->data, v->data + 36);
    all.insert(all.end(), s->data, s->data + 6);
    if (first.empty()) first = all;
    EXPECT_TRUE(all == first);
  }
  set_tracking_threads(0);
}

}  // namespace
