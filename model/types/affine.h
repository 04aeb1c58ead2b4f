#pragma once
// 2-D affine transformations: the tracker's per-frame result and every placement of a layer.

namespace types {

template <class T>
struct basic_point {
  T x = 0;
  T y = 0;

  friend bool operator==(const basic_point&, const basic_point&) = default;
};

// Maps (px, py) to (x + xx*px + xy*py, y + yx*px + yy*py). The default value is the identity,
// which stands for every motion that has not happened.
template <class T>
struct basic_affine {
  T x = 0;   // translation along x
  T y = 0;   // translation along y
  T xx = 1;  // factor of the input x in the output x
  T xy = 0;  // factor of the input y in the output x
  T yx = 0;  // factor of the input x in the output y
  T yy = 1;  // factor of the input y in the output y

  friend bool operator==(const basic_affine&, const basic_affine&) = default;
};

template <class T>
constexpr basic_affine<T> identity() {
  return {};
}

template <class T>
constexpr basic_point<T> apply(const basic_affine<T>& a, const basic_point<T>& p) {
  return {a.x + a.xx * p.x + a.xy * p.y, a.y + a.yx * p.x + a.yy * p.y};
}

// a ∘ b: applies b first, then a.
template <class T>
constexpr basic_affine<T> compose(const basic_affine<T>& a, const basic_affine<T>& b) {
  basic_affine<T> c;
  c.x = a.x + a.xx * b.x + a.xy * b.y;
  c.y = a.y + a.yx * b.x + a.yy * b.y;
  c.xx = a.xx * b.xx + a.xy * b.yx;
  c.xy = a.xx * b.xy + a.xy * b.yy;
  c.yx = a.yx * b.xx + a.yy * b.yx;
  c.yy = a.yx * b.xy + a.yy * b.yy;
  return c;
}

template <class T>
constexpr T determinant(const basic_affine<T>& a) {
  return a.xx * a.yy - a.xy * a.yx;
}

// The determinant is not tested: a singular transformation gives non-finite values, which the
// callers that can meet one check for themselves.
template <class T>
constexpr basic_affine<T> inverse(const basic_affine<T>& a) {
  const T det = determinant(a);
  return {(a.xy * a.y - a.yy * a.x) / det,
          (a.yx * a.x - a.xx * a.y) / det,
          a.yy / det,
          -a.xy / det,
          -a.yx / det,
          a.xx / det};
}

// a composed with itself n times, by repeated squaring; the identity for n <= 0.
template <class T>
constexpr basic_affine<T> affine_power(basic_affine<T> a, int n) {
  basic_affine<T> result;
  while (n > 0) {
    if (n & 1) result = compose(result, a);
    n >>= 1;
    if (n > 0) a = compose(a, a);
  }
  return result;
}

}  // namespace types
