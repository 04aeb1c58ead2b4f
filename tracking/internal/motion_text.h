// Motions written to the tracking log as the formula they stand for, "x(t+1) = ..." and
// "y(t+1) = ...", leaving out the terms that are zero.
#pragma once

#include <ostream>

#include "model/types/affine.h"

// x(t+1) = x + c0 + c1 x + c2 y + c3 x^2 + c4 xy + c5 y^2, y(t+1) = y + c6 + c7 x + ... + c11 y^2:
// the coefficients of x and y are differences from the identity.
struct MotionPolynomial {
  float c[12] = {};
};

MotionPolynomial motion_polynomial(const types::basic_affine<double>& a);
void print_motion_polynomial(std::ostream& out, const MotionPolynomial& p, char separator);
std::ostream& print_affine(std::ostream& out, const types::basic_affine<double>& a);
// The amendment with its standard errors, in fixed point with two decimals, linear terms in
// hundredths and quadratic ones in hundred-thousandths.
void print_quadratic_model(std::ostream& out, const MotionPolynomial& p, const MotionPolynomial& q);
void print_amendment_with_errors(std::ostream& out, const types::basic_affine<double>& amendment,
                                 const types::basic_affine<double>& errors);
