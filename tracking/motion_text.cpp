#include "tracking/internal/motion_text.h"

#include <iomanip>

namespace {

bool quadratic_zero(const MotionPolynomial& p) {
  for (int i : {3, 4, 5, 9, 10, 11})
    if (p.c[i] != 0.0f) return false;
  return true;
}

bool linear_zero(const MotionPolynomial& p) {
  for (int i : {1, 2, 7, 8})
    if (p.c[i] != 0.0f) return false;
  return quadratic_zero(p);
}

void print_line(std::ostream& out, const MotionPolynomial& p, int base, const char* axis, bool linear,
                bool quadratic) {
  const auto num = [&](int i) -> std::ostream& { return out << std::setw(12) << p.c[base + i]; };
  out << axis << "(t+1) = ";
  num(0) << " + " << axis;
  if (!linear) return;
  out << " + ";
  num(1) << " * x + ";
  num(2) << " * y";
  if (!quadratic) return;
  out << " + ";
  num(3) << " * x*x + ";
  num(4) << " * x*y + ";
  num(5) << " * y*y";
}

void print_model_line(std::ostream& out, const MotionPolynomial& p, const MotionPolynomial& q,
                      int base, const char* axis, bool linear, bool quadratic) {
  const auto pair = [&](int i, double scale) -> std::ostream& {
    return out << std::setw(5) << scale * p.c[base + i] << "+-" << std::setw(4)
               << scale * q.c[base + i];
  };
  out << axis << "(t+1) = (";
  pair(0, 1.0) << ") + " << axis;
  if (!linear) return;
  out << " + ((";
  pair(1, 100.0) << ")*x + (";
  pair(2, 100.0) << ")*y)*0.01";
  if (!quadratic) return;
  out << " + ((";
  pair(3, 100000.0) << ")*x*x + (";
  pair(4, 100000.0) << ")*x*y + (";
  pair(5, 100000.0) << ")*y*y)*0.00001";
}

}  // namespace

MotionPolynomial motion_polynomial(const types::basic_affine<double>& a) {
  MotionPolynomial p;
  p.c[0] = static_cast<float>(a.x);
  p.c[1] = static_cast<float>(a.xx - 1.0);
  p.c[2] = static_cast<float>(a.xy);
  p.c[6] = static_cast<float>(a.y);
  p.c[7] = static_cast<float>(a.yx);
  p.c[8] = static_cast<float>(a.yy - 1.0);
  return p;
}

void print_motion_polynomial(std::ostream& out, const MotionPolynomial& p, char separator) {
  const bool linear = !linear_zero(p);
  const bool quadratic = !quadratic_zero(p);
  print_line(out, p, 0, "x", linear, quadratic);
  out << separator;
  print_line(out, p, 6, "y", linear, quadratic);
  out << std::endl;
}

std::ostream& print_affine(std::ostream& out, const types::basic_affine<double>& a) {
  print_motion_polynomial(out, motion_polynomial(a), '\n');
  return out;
}

void print_quadratic_model(std::ostream& out, const MotionPolynomial& p, const MotionPolynomial& q) {
  const std::streamsize precision = out.precision(2);
  const std::ios_base::fmtflags flags = out.flags();
  out << std::fixed;
  const bool linear = !(linear_zero(p) && linear_zero(q));
  const bool quadratic = !(quadratic_zero(p) && quadratic_zero(q));
  print_model_line(out, p, q, 0, "x", linear, quadratic);
  out << "\n";
  print_model_line(out, p, q, 6, "y", linear, quadratic);
  out.precision(precision);
  out.flags(flags);
  out << std::endl;
}

void print_amendment_with_errors(std::ostream& out, const types::basic_affine<double>& amendment,
                                 const types::basic_affine<double>& errors) {
  MotionPolynomial q = motion_polynomial(errors);
  q.c[1] += 1.0f;
  q.c[8] += 1.0f;
  print_quadratic_model(out, motion_polynomial(amendment), q);
}
