#include "tracking/internal/least_squares_workspace.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <cmath>
#include <limits>
#include <random>

#include "tests/tracking/lapack_reference.h"
#include "tracking/internal/tracking_threads.h"

namespace {

struct Problem {
  lapack::Dense design;
  std::vector<double> rhs;
};

// Columns scaled by column_scale^j, so that balancing has work to do.
Problem random_problem(int n, int p, double column_scale, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  Problem pr{{n, p, std::vector<double>(n * p)}, std::vector<double>(n)};
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < p; ++j) pr.design.values[i * p + j] = dist(gen) * std::pow(column_scale, j);
  // The right-hand sides are floats, as the tracker's colour differences are.
  for (double& b : pr.rhs) b = static_cast<float>(3.0 * dist(gen));
  return pr;
}

void load(LeastSquaresWorkspace& ws, const Problem& pr) {
  for (int i = 0; i < pr.design.rows; ++i) {
    for (int j = 0; j < pr.design.cols; ++j) element(ws.Design(), i, j) = pr.design.at(i, j);
    ws.Rhs()[i] = static_cast<float>(pr.rhs[i]);
  }
}

Eigen::MatrixXd to_eigen(const lapack::Dense& a) {
  Eigen::MatrixXd m(a.rows, a.cols);
  for (int i = 0; i < a.rows; ++i)
    for (int j = 0; j < a.cols; ++j) m(i, j) = a.at(i, j);
  return m;
}

struct FitCase {
  const char* name;
  int observations;
  int parameters;
  double column_scale;
};

TEST(LeastSquaresWorkspace, SolutionAndStandardErrorsMatchReferences) {
  const FitCase cases[] = {{"affine", 300, 6, 1.0},        {"translation", 90, 2, 1.0},
                           {"rigid", 120, 4, 1.0},         {"graded columns", 200, 6, 40.0},
                           {"one more row than unknowns", 5, 4, 1.0}};
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Problem pr = random_problem(c.observations, c.parameters, c.column_scale, c.observations);
    LeastSquaresWorkspace ws(c.parameters, c.observations);
    load(ws, pr);
    ASSERT_EQ(ws.Decompose(), 0);
    const double chisq = ws.Solve();

    const std::vector<double> reference = lapack::least_squares(pr.design, pr.rhs, -1.0);
    const Eigen::MatrixXd a = to_eigen(pr.design);
    const Eigen::VectorXd x = Eigen::Map<const Eigen::VectorXd>(reference.data(), c.parameters);
    const Eigen::VectorXd b = Eigen::Map<const Eigen::VectorXd>(pr.rhs.data(), c.observations);
    const double ref_chisq = (b - a * x).squaredNorm();
    const double ref_sigma2 = ref_chisq / (c.observations - c.parameters);
    const Eigen::MatrixXd covariance = (a.transpose() * a).inverse() * ref_sigma2;

    EXPECT_NEAR(chisq, ref_chisq, 1e-10 * ref_chisq);
    EXPECT_NEAR(ws.Sigma2(), ref_sigma2, 1e-10 * ref_sigma2);
    for (int i = 0; i < c.parameters; ++i) {
      EXPECT_NEAR(ws.Solution(i), reference[i], 1e-10 * (1.0 + std::fabs(reference[i])));
      const double se = std::sqrt(covariance(i, i));
      EXPECT_NEAR(ws.StandardError(i), se, 1e-9 * se) << "parameter " << i;
    }
  }
}

// The residual sum, bit for bit, as the plain definition over the workspace's own U gives it:
// U^T rhs summed row after row within each block of observations (rows whose rhs is 0, as an
// ignored sample's, left out) and the blocks in order, the dropped directions zeroed, each
// row's fitted value added up over the columns in order, and the squared residuals summed the
// same way; on any number of threads, which take several blocks side by side or one each.
// Every column count and rows past the last whole group of four are covered, and so is a zero
// column.
TEST(LeastSquaresWorkspace, ResidualSumIsThePlainBlockedSum) {
  const struct {
    int observations, parameters;
    bool zero_column;
  } cases[] = {{5, 2, false},    {7, 3, false},     {8197, 4, false}, {20003, 6, false},
               {16385, 2, true}, {8191, 6, true},   {9000, 5, false}, {3 * 8192, 6, false},
               {5 * 8192 + 13, 6, false}, {4 * 8192 + 2, 2, true}, {4 * 8192 + 1, 1, false},
               // On one thread, blocks side by side in twos, threes and fours, the short last
               // block alone, in a group of two and in one of four.
               {16 * 8192 + 5, 4, false}, {25 * 8192 + 3, 2, false}, {31 * 8192 + 7, 6, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.observations << " x " << c.parameters);
    Problem pr = random_problem(c.observations, c.parameters, 3.0, c.observations + c.parameters);
    if (c.zero_column)
      for (int i = 0; i < c.observations; ++i) pr.design.values[i * c.parameters + 1] = 0.0;
    for (int i = 3; i < c.observations; i += 7) pr.rhs[i] = 0.0;
    LeastSquaresWorkspace ws(c.parameters, c.observations);
    load(ws, pr);
    ASSERT_EQ(ws.Decompose(), 0);
    const double_matrix& u = ws.Design();
    const std::size_t n = c.observations, p = c.parameters, block = 8192;
    std::vector<double> projection(p, 0.0);
    for (std::size_t first = 0; first < n; first += block) {
      std::vector<double> part(p, 0.0);
      for (std::size_t i = first; i < std::min(n, first + block); ++i) {
        const double t = pr.rhs[i];
        if (t == 0.0) continue;
        for (std::size_t j = 0; j < p; ++j) part[j] += t * element(u, i, j);
      }
      for (std::size_t j = 0; j < p; ++j) projection[j] += part[j];
    }
    for (std::size_t j = 0; j < p; ++j)
      if (ws.SingularValue(static_cast<unsigned>(j)) == 0.0) projection[j] = 0.0;
    double expected = 0.0;
    for (std::size_t first = 0; first < n; first += block) {
      double part = 0.0;
      for (std::size_t i = first; i < std::min(n, first + block); ++i) {
        double fitted = 0.0;
        for (std::size_t j = 0; j < p; ++j) fitted += element(u, i, j) * projection[j];
        const double r = pr.rhs[i] - fitted;
        part += r * r;
      }
      expected += part;
    }
    for (const unsigned threads : {1u, 2u, 4u, 15u}) {
      SCOPED_TRACE(threads);
      set_tracking_threads(threads);
      EXPECT_EQ(ws.Solve(), expected);
    }
    set_tracking_threads(0);
  }
}

TEST(LeastSquaresWorkspace, ZeroColumnDropsOutOfTheSolution) {
  Problem pr = random_problem(40, 4, 1.0, 11);
  for (int i = 0; i < 40; ++i) pr.design.values[i * 4 + 2] = 0.0;
  LeastSquaresWorkspace ws(4, 40);
  load(ws, pr);
  ASSERT_EQ(ws.Decompose(), 0);
  ws.Solve();
  EXPECT_EQ(ws.SingularValue(3), 0.0);  // exactly, so the pseudo-inverse drops it
  EXPECT_EQ(ws.Balance(2), 1.0);
  EXPECT_EQ(ws.Solution(2), 0.0);
  EXPECT_EQ(ws.StandardError(2), 0.0);
  const std::vector<double> reference = lapack::least_squares(pr.design, pr.rhs, 1e-12);
  for (int i : {0, 1, 3}) EXPECT_NEAR(ws.Solution(i), reference[i], 1e-12);
}

TEST(LeastSquaresWorkspace, ExactSystemHasNoResidual) {
  // Sixteenths in the design and short binary fractions: every right-hand side is exact in a float.
  Problem pr = random_problem(30, 6, 1.0, 5);
  for (double& v : pr.design.values) v = std::round(16.0 * v) / 16.0;
  const double truth[6] = {0.5, -2.0, 3.25, 0x1p-10, -7.0, 0.0};
  for (int i = 0; i < 30; ++i) {
    pr.rhs[i] = 0.0;
    for (int j = 0; j < 6; ++j) pr.rhs[i] += pr.design.at(i, j) * truth[j];
  }
  LeastSquaresWorkspace ws(6, 30);
  load(ws, pr);
  ASSERT_EQ(ws.Decompose(), 0);
  EXPECT_LT(ws.Solve(), 1e-25);
  for (int j = 0; j < 6; ++j) EXPECT_NEAR(ws.Solution(j), truth[j], 1e-13);
}

TEST(LeastSquaresWorkspace, OneParameterIsTheNormalisedColumn) {
  LeastSquaresWorkspace ws(1, 3);
  const double column[3] = {3.0, 0.0, 4.0}, rhs[3] = {1.0, 5.0, 2.0};
  for (int i = 0; i < 3; ++i) element(ws.Design(), i, 0) = column[i], ws.Rhs()[i] = static_cast<float>(rhs[i]);
  ASSERT_EQ(ws.Decompose(), 0);
  ws.Solve();
  EXPECT_EQ(ws.Balance(0), 8.0);  // absolute sum 7
  EXPECT_DOUBLE_EQ(ws.SingularValue(0), 5.0 / 8.0);
  EXPECT_DOUBLE_EQ(ws.Solution(0), 11.0 / 25.0);
}

TEST(LeastSquaresWorkspace, RefusesFewerObservationsThanParameters) {
  LeastSquaresWorkspace ws(6, 3);
  EXPECT_NE(ws.Decompose(), 0);
}

TEST(BalanceColumns, ScalesEachColumnByAPowerOfTwo) {
  const struct {
    double sum;
    double factor;
  } cases[] = {{3.0, 4.0},  {0.3, 0.5}, {1.0, 1.0}, {0.5, 1.0}, {0.0, 1.0},
               {1e-300, std::ldexp(1.0, -996)}, {std::numeric_limits<double>::infinity(), 1.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sum);
    double_matrix* m = matrix_alloc(2, 1);
    double_vector* d = vector_alloc(1);
    element(*m, 0, 0) = c.sum / 2, element(*m, 1, 0) = -c.sum / 2;
    ASSERT_EQ(balance_columns(m, d), 0);
    EXPECT_EQ(element(*d, 0), c.factor);
    if (c.sum != 0.0 && std::isfinite(c.sum)) {
      EXPECT_EQ(element(*m, 0, 0), c.sum / 2 / c.factor);
    }
    matrix_free(m);
    vector_free(d);
  }
}

// A tall design, its rows scaled in parts on several threads: every element of every row is
// divided by its own column's factor once, the sums taken down each column in fixed blocks, on any
// number of threads. The columns ask for factors above, below and equal to 1, and none (zero).
TEST(BalanceColumns, TallDesignScalesEveryRowOnAnyNumberOfThreads) {
  constexpr unsigned rows = 3 * element_part + 5, cols = 5;
  const double magnitude[cols] = {1e-3, 7.0, 0.0, 1e4, 1.0 / rows};
  std::mt19937 gen(5);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> values(rows * cols);
  for (unsigned i = 0; i < rows; ++i)
    for (unsigned j = 0; j < cols; ++j) values[i * cols + j] = magnitude[j] * dist(gen);
  for (const unsigned threads : {1u, 4u, 15u}) {
    SCOPED_TRACE(threads);
    set_tracking_threads(threads);
    double_matrix* m = matrix_alloc(rows, cols);
    double_vector* d = vector_alloc(cols);
    for (unsigned i = 0; i < rows; ++i)
      for (unsigned j = 0; j < cols; ++j) element(*m, i, j) = values[i * cols + j];
    ASSERT_EQ(balance_columns(m, d), 0);
    for (unsigned j = 0; j < cols; ++j) {
      double sum = 0.0;
      for (unsigned i = 0; i < rows; ++i) sum += std::fabs(values[i * cols + j]);
      const double f = element(*d, j);
      if (sum != 0.0) {
        EXPECT_TRUE(sum / f >= 0.5 && sum / f <= 1.0) << "column " << j << ": " << sum / f;
      }
      EXPECT_EQ(std::exp2(std::round(std::log2(f))), f) << "column " << j;
      for (unsigned i = 0; i < rows; ++i)
        ASSERT_EQ(element(*m, i, j), f == 1.0 ? values[i * cols + j] : values[i * cols + j] * (1.0 / f))
            << "row " << i << ", column " << j;
    }
    matrix_free(m);
    vector_free(d);
  }
  set_tracking_threads(0);
}

}  // namespace
