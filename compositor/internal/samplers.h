#pragma once
// The samplers through which every composite kernel and the mask warp read their sources. A
// sampler walks the target raster row by row and answers, for the current target pixel, the
// matching value of one source: the nearest pixel, a bilinear blend of four pixels, or the pixel
// at a whole-pixel offset. Every read answers inside with a value, or outside and leaves its
// output untouched. Samplers are small values, copied into the kernel and stepped in place.

#include <cstdint>
#include <type_traits>
#include <utility>

#include "compositor/internal/pixel_arithmetic.h"
#include "image/bitmask.h"
#include "image/image.h"
#include "model/types/affine.h"

namespace composite {

// Source tags. The four overlay tags convert a stored pixel by their alpha interpretation:
// the colour premultiplied by the alpha as read in channels 0 to 2, that alpha in channel 3.
struct Underlay {
  static constexpr const char* name = "Underlay";
  TW_PIXEL_INLINE static Sample convert(std::uint32_t p) { return floats_of(p); }
};
struct Mask {
  static constexpr const char* name = "Mask";
};
struct Premul {
  static constexpr const char* name = "Premul";
  static constexpr bool clamps = true;  // a stored colour above its alpha can pass 255
  TW_PIXEL_INLINE static Sample convert(std::uint32_t p) { return floats_of(p); }
};
// The colour times the alpha as read: an integer product, multiplied by kInv255 in double
// precision; the alpha itself is never scaled.
TW_PIXEL_INLINE Sample scaled_by_alpha(Int4 bytes) {
  const std::int32_t alpha = bytes[3];
  Float4 c = narrow(widen(bytes * alpha) * static_cast<double>(kInv255));
  c[3] = static_cast<float>(alpha);
  return {c};
}
struct Straight {
  static constexpr const char* name = "Straight";
  static constexpr bool clamps = false;
  TW_PIXEL_INLINE static Sample convert(std::uint32_t p) { return scaled_by_alpha(unpack(p)); }
};
// The inverted kinds read the alpha as 255 minus the stored byte.
TW_PIXEL_INLINE Int4 invert_alpha(Int4 bytes) { return bytes ^ Int4{0, 0, 0, 255}; }
struct InvPremul {
  static constexpr const char* name = "InvPremul";
  static constexpr bool clamps = true;
  TW_PIXEL_INLINE static Sample convert(std::uint32_t p) { return {to_float(invert_alpha(unpack(p)))}; }
};
struct InvStraight {
  static constexpr const char* name = "InvStraight";
  static constexpr bool clamps = false;
  TW_PIXEL_INLINE static Sample convert(std::uint32_t p) {
    return scaled_by_alpha(invert_alpha(unpack(p)));
  }
};

template <class T>
struct SourceOf {
  using type = img::image<img::bgra>;
};
template <>
struct SourceOf<Mask> {
  using type = img::bitmask;
};
template <class T>
using Source = typename SourceOf<T>::type;
template <class S>
using RowPointer = typename decltype(std::declval<S&>().rows)::value_type;

// What a sampler reads of its source, copied flat into the sampler so that the kernels keep it
// in registers instead of reaching through the image for every pixel.
template <class S>
struct SourceView {
  explicit SourceView(const S& source)
      : rows(source.rows.data()), width(source.width), height(source.height) {}
  const RowPointer<S>* rows;
  std::uint32_t width;
  std::uint32_t height;
};
using ImageView = SourceView<img::image<img::bgra>>;
using MaskView = SourceView<img::bitmask>;

// The inverse of a source-to-target transformation, from target to source coordinates. A
// determinant of 0 is not refused: the coefficients become non-finite and every read outside.
inline types::basic_affine<double> inverse_transform(const types::basic_affine<double>& t) {
  const double r = 1.0 / (t.xx * t.yy - t.xy * t.yx);
  return {(t.xy * t.y - t.yy * t.x) * r, (t.yx * t.x - t.xx * t.y) * r,
          t.yy * r, -t.xy * r, -t.yx * r, t.xx * r};
}

TW_PIXEL_INLINE bool mask_bit(const MaskView& mask, std::uint32_t i, std::uint32_t j) {
  return (mask.rows[j][i >> 3] >> (7 - (i & 7))) & 1;
}

// The bilinear neighbour rule: i = round(X), j = round(Y), inside only when 0 < i < width and
// 0 < j < height; neighbours (i-1, j-1), (i, j-1), (i-1, j), (i, j) with the single-precision
// weights (1-fx)(1-fy), fx(1-fy), (1-fx)fy, fx fy, held widened for the double arithmetic.
struct Neighbourhood {
  std::uint32_t i = 0;
  std::uint32_t j = 0;
  Double4 w = {0, 0, 0, 0};
};

TW_PIXEL_INLINE bool neighbourhood(std::uint32_t width, std::uint32_t height, float X, float Y,
                                   Neighbourhood& out) {
  const std::int32_t i = round_half_even(X);
  const std::int32_t j = round_half_even(Y);
  if (!(i > 0 && static_cast<std::uint32_t>(i) < width && j > 0 &&
        static_cast<std::uint32_t>(j) < height)) {
    return false;
  }
  const double fx = (static_cast<double>(X) + 0.5) - i;
  const double fy = (static_cast<double>(Y) + 0.5) - j;
  out.i = static_cast<std::uint32_t>(i);
  out.j = static_cast<std::uint32_t>(j);
  out.w = widen(narrow(Double4{1 - fx, fx, 1 - fx, fx} * Double4{1 - fy, 1 - fy, fy, fy}));
  return true;
}

// The four packed neighbours of a 32-bit image, in the order of their weights.
struct PixelNeighbours {
  std::uint32_t p[4];
  Double4 w;
};

TW_PIXEL_INLINE bool neighbours(const ImageView& image, float X, float Y,
                                PixelNeighbours& out) {
  Neighbourhood n;
  if (!neighbourhood(image.width, image.height, X, Y, n)) return false;
  const img::bgra* above = image.rows[n.j - 1];
  const img::bgra* below = image.rows[n.j];
  out.p[0] = packed(above[n.i - 1]);
  out.p[1] = packed(above[n.i]);
  out.p[2] = packed(below[n.i - 1]);
  out.p[3] = packed(below[n.i]);
  out.w = n.w;
  return true;
}

// The four neighbouring bits of a mask (each 0 or 1) and their weights.
TW_PIXEL_INLINE bool neighbours(const MaskView& mask, float X, float Y, std::uint8_t bits[4],
                                float weights[4]) {
  Neighbourhood n;
  if (!neighbourhood(mask.width, mask.height, X, Y, n)) return false;
  bits[0] = mask_bit(mask, n.i - 1, n.j - 1);
  bits[1] = mask_bit(mask, n.i, n.j - 1);
  bits[2] = mask_bit(mask, n.i - 1, n.j);
  bits[3] = mask_bit(mask, n.i, n.j);
  for (int k = 0; k < 4; ++k) weights[k] = static_cast<float>(n.w[k]);
  return true;
}

// ((b0*w0 + b1*w1) + b2*w2) + b3*w3 in double precision, stored as a float.
TW_PIXEL_INLINE float bilinear_mask_value(const std::uint8_t bits[4], const float weights[4]) {
  double m = static_cast<double>(bits[0]) * weights[0];
  for (int k = 1; k < 4; ++k) m += static_cast<double>(bits[k]) * weights[k];
  return static_cast<float>(m);
}

// The sum over the neighbours of weight times the lanes `lanes` gives for each, in neighbour
// order and double precision.
template <class Lanes>
TW_PIXEL_INLINE Double4 weighted_sum(const PixelNeighbours& n, Lanes lanes) {
  Double4 sum = lanes(n.p[0]) * n.w[0];
  sum += lanes(n.p[1]) * n.w[1];
  sum += lanes(n.p[2]) * n.w[2];
  sum += lanes(n.p[3]) * n.w[3];
  return sum;
}

// The bilinear float read of a 32-bit image, each neighbour converted by T first.
template <class T>
TW_PIXEL_INLINE bool read_bilinear(const ImageView& image, float X, float Y,
                                   Sample& out) {
  PixelNeighbours n;
  if (!neighbours(image, X, Y, n)) return false;
  out.c = narrow(weighted_sum(n, [](std::uint32_t p) TW_PIXEL_LAMBDA { return widen(T::convert(p).c); }));
  return true;
}

// The packed bilinear read: the stored channels blended and truncated toward zero.
TW_PIXEL_INLINE bool read_bilinear_packed(const ImageView& image, float X, float Y,
                                          std::uint32_t& out) {
  PixelNeighbours n;
  if (!neighbours(image, X, Y, n)) return false;
  out = pack(truncate(weighted_sum(n, [](std::uint32_t p) TW_PIXEL_LAMBDA { return widen(unpack(p)); })));
  return true;
}

// The mask value of a whole-pixel or nearest mask read: 1.0 for a set bit, 0.0 for a clear one.
template <class Sampler>
TW_PIXEL_INLINE bool read_mask_value(const Sampler& sampler, float& out) {
  bool bit;
  if (!sampler.ReadBit(bit)) return false;
  out = bit ? 1.0f : 0.0f;
  return true;
}

// The source position of a warped sampler: recomputed exactly at every row start, stepped by
// one addition per coordinate and pixel along the row.
template <class T>
class WarpedPosition {
 public:
  WarpedPosition(const types::basic_affine<double>& inverse, double offset)
      : inverse_(inverse), ox_(offset), oy_(offset) {}

  TW_PIXEL_INLINE void Update() {
    const double u = static_cast<double>(x_);
    const double v = static_cast<double>(y_);
    X_ = static_cast<float>(((inverse_.xx * u + inverse_.x) + inverse_.xy * v) + ox_);
    Y_ = static_cast<float>(((inverse_.yx * u + inverse_.y) + inverse_.yy * v) + oy_);
  }
  TW_PIXEL_INLINE void start_row(std::uint32_t y) {
    x_ = 0;
    y_ = y;
    Update();
  }
  TW_PIXEL_INLINE void advance() {
    ++x_;
    X_ = static_cast<float>(static_cast<double>(X_) + inverse_.xx);
    Y_ = static_cast<float>(static_cast<double>(Y_) + inverse_.yx);
  }
  TW_PIXEL_INLINE float X() const { return X_; }
  TW_PIXEL_INLINE float Y() const { return Y_; }
  // What advance() adds to X and to Y.
  TW_PIXEL_INLINE double step_x() const { return inverse_.xx; }
  TW_PIXEL_INLINE double step_y() const { return inverse_.yx; }

 private:
  types::basic_affine<double> inverse_;
  float X_ = 0;
  float Y_ = 0;
  double ox_;
  double oy_;
  std::uint32_t x_ = 0;
  std::uint32_t y_ = 0;
};

template <class T>
class NearestSampler : public WarpedPosition<T> {
 public:
  NearestSampler(const Source<T>& source, const types::basic_affine<double>& inverse,
                 double offset = 0.0)
      : WarpedPosition<T>(inverse, offset), source_(source) {}

  TW_PIXEL_INLINE bool Read(Sample& out) const requires(!std::is_same_v<T, Mask>) {
    std::uint32_t i, j;
    if (!locate(i, j)) return false;
    out = T::convert(packed(source_.rows[j][i]));
    return true;
  }
  TW_PIXEL_INLINE bool ReadPacked(std::uint32_t& out) const requires std::is_same_v<T, Underlay> {
    std::uint32_t i, j;
    if (!locate(i, j)) return false;
    out = packed(source_.rows[j][i]);
    return true;
  }
  TW_PIXEL_INLINE bool ReadBit(bool& out) const requires std::is_same_v<T, Mask> {
    std::uint32_t i, j;
    if (!locate(i, j)) return false;
    out = mask_bit(source_, i, j);
    return true;
  }
  TW_PIXEL_INLINE bool Read(float& out) const requires std::is_same_v<T, Mask> {
    return read_mask_value(*this, out);
  }

 private:
  TW_PIXEL_INLINE bool locate(std::uint32_t& i, std::uint32_t& j) const {
    const std::int32_t si = round_half_even(this->X());
    const std::int32_t sj = round_half_even(this->Y());
    if (!(si >= 0 && static_cast<std::uint32_t>(si) < source_.width && sj >= 0 &&
          static_cast<std::uint32_t>(sj) < source_.height)) {
      return false;
    }
    i = static_cast<std::uint32_t>(si);
    j = static_cast<std::uint32_t>(sj);
    return true;
  }

  SourceView<Source<T>> source_;
};

template <class T>
class BilinearSampler : public WarpedPosition<T> {
 public:
  BilinearSampler(const Source<T>& source, const types::basic_affine<double>& inverse,
                  double offset = 0.5)
      : WarpedPosition<T>(inverse, offset), source_(source) {}

  // The underlay's float read is the Premul read: the stored channels, blended, not rounded.
  TW_PIXEL_INLINE bool Read(Sample& out) const requires(!std::is_same_v<T, Mask>) {
    using Conversion = std::conditional_t<std::is_same_v<T, Underlay>, Premul, T>;
    return read_bilinear<Conversion>(source_, this->X(), this->Y(), out);
  }
  TW_PIXEL_INLINE bool ReadPacked(std::uint32_t& out) const requires std::is_same_v<T, Underlay> {
    return read_bilinear_packed(source_, this->X(), this->Y(), out);
  }
  TW_PIXEL_INLINE bool Neighbours(std::uint8_t bits[4], float weights[4]) const requires std::is_same_v<T, Mask> {
    return neighbours(source_, this->X(), this->Y(), bits, weights);
  }
  TW_PIXEL_INLINE bool Read(float& out) const requires std::is_same_v<T, Mask> {
    std::uint8_t bits[4];
    float weights[4];
    if (!Neighbours(bits, weights)) return false;
    out = bilinear_mask_value(bits, weights);
    return true;
  }
  const SourceView<Source<T>>& source() const { return source_; }

 private:
  SourceView<Source<T>> source_;
};

// Reads source pixel (x + dx, y + dy) with integer addressing only.
template <class T>
class ShiftSampler {
 public:
  ShiftSampler(const Source<T>& source, std::int32_t dx, std::int32_t dy)
      : source_(source), dx_(dx), dy_(dy) {}

  TW_PIXEL_INLINE void start_row(std::uint32_t y) {
    x_ = 0;
    const std::int64_t j = std::int64_t{y} + dy_;
    row_ = j >= 0 && j < source_.height ? source_.rows[static_cast<std::size_t>(j)] : nullptr;
  }
  TW_PIXEL_INLINE void advance() { ++x_; }

  TW_PIXEL_INLINE bool Read(Sample& out) const requires(!std::is_same_v<T, Mask>) {
    std::uint32_t i;
    if (!locate(i)) return false;
    out = T::convert(packed(row_[i]));
    return true;
  }
  TW_PIXEL_INLINE bool ReadPacked(std::uint32_t& out) const requires std::is_same_v<T, Underlay> {
    std::uint32_t i;
    if (!locate(i)) return false;
    out = packed(row_[i]);
    return true;
  }
  TW_PIXEL_INLINE bool ReadBit(bool& out) const requires std::is_same_v<T, Mask> {
    std::uint32_t i;
    if (!locate(i)) return false;
    out = (row_[i >> 3] >> (7 - (i & 7))) & 1;
    return true;
  }
  TW_PIXEL_INLINE bool Read(float& out) const requires std::is_same_v<T, Mask> {
    return read_mask_value(*this, out);
  }

 private:
  TW_PIXEL_INLINE bool locate(std::uint32_t& i) const {
    const std::int64_t column = std::int64_t{x_} + dx_;
    if (row_ == nullptr || column < 0 || column >= source_.width) return false;
    i = static_cast<std::uint32_t>(column);
    return true;
  }

  SourceView<Source<T>> source_;
  RowPointer<Source<T>> row_ = nullptr;  // the source row of the current target row, if any
  std::int32_t dx_;
  std::int32_t dy_;
  std::uint32_t x_ = 0;
};

// The uniform background that takes the underlay's place when the underlay is not shown: a
// rectangle of the target's size, read at offset (0, 0), so every target pixel lies inside it.
struct BackgroundRect {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  img::bgra colour;
};

class BackgroundSource {
 public:
  explicit BackgroundSource(const BackgroundRect& rect)
      : rect_(&rect), sample_(floats_of(rect.colour)), packed_(packed(rect.colour)) {}

  TW_PIXEL_INLINE void start_row(std::uint32_t y) {
    x_ = 0;
    y_ = y;
  }
  TW_PIXEL_INLINE void advance() { ++x_; }
  TW_PIXEL_INLINE bool Read(Sample& out) const {
    if (!inside()) return false;
    out = sample_;
    return true;
  }
  TW_PIXEL_INLINE bool ReadPacked(std::uint32_t& out) const {
    if (!inside()) return false;
    out = packed_;
    return true;
  }

 private:
  TW_PIXEL_INLINE bool inside() const { return x_ < rect_->width && y_ < rect_->height; }

  const BackgroundRect* rect_;
  Sample sample_;
  std::uint32_t packed_;
  std::uint32_t x_ = 0;
  std::uint32_t y_ = 0;
};

}  // namespace composite
