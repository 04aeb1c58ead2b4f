// Linear least squares with a fixed design and changing right-hand sides.
//
// Decompose balances the design's columns by powers of two and takes its singular value
// decomposition once; every Solve is then two matrix-vector products. Singular values that are
// exactly 0 are dropped (pseudo-inverse, minimum-norm solution); there is no relative tolerance.
#pragma once

#include <vector>

#include "tracking/internal/linalg_storage.h"

// Scales every non-zero column of A by an exact power of two so that its absolute sum lies in
// [0.5, 1]; D receives the factors. A column whose sum is 0 or not finite keeps factor 1.
[[nodiscard]] int balance_columns(double_matrix* a, double_vector* d);

class LeastSquaresWorkspace {
 public:
  LeastSquaresWorkspace(unsigned parameters, unsigned observations);
  ~LeastSquaresWorkspace();
  LeastSquaresWorkspace(const LeastSquaresWorkspace&) = delete;
  LeastSquaresWorkspace& operator=(const LeastSquaresWorkspace&) = delete;

  // Once, after the last row of the design is written. Refuses (non-zero) a system with fewer
  // observations than parameters, which has no unique least-squares decomposition here.
  [[nodiscard]] int Decompose();
  // After rhs is written: sets the solution and sigma2, returns the residual sum of squares.
  double Solve();

  // Written row by row before Decompose, which turns it in place into the left singular vectors
  // of the balanced design: one tall matrix serves the decomposition and every solve.
  double_matrix& Design() { return *design; }
  // The right-hand sides, one per observation: colour differences, which are floats.
  float* Rhs() { return rhs.data(); }
  double Solution(unsigned i) const { return element(*solution, i); }
  // Standard error of parameter i of the last solve.
  double StandardError(unsigned i) const;
  double Sigma2() const { return sigma2; }
  double SingularValue(unsigned i) const { return element(*singular_values, i); }
  double Balance(unsigned i) const { return element(*balance, i); }
  unsigned Parameters() const { return parameters; }
  unsigned Observations() const { return observations; }

 private:
  unsigned parameters;
  unsigned observations;
  double_matrix* design;  // the design; after Decompose the left singular vectors U
  std::vector<float> rhs;
  double_vector* solution;
  double_matrix* right_vectors;   // V
  double_matrix* scaled_vectors;  // V S^-1 (also the decomposition's scratch)
  double_vector* singular_values;
  double_vector* projection;  // U^T rhs of the last Solve (also the decomposition's scratch)
  double_vector* balance;
  double_vector* variances;  // per-parameter terms, to be multiplied by sigma2
  std::vector<double> block_sums;  // per block of observations: U^T rhs, then the residual sum
  double sigma2 = 0.0;
};
