#pragma once
// The arithmetic every composite kernel shares. Results are bit-exact by design: samples are
// single-precision floats, intermediates doubles, stored results single precision, rounded to
// the nearest integer with halves to even; 1/255 is the float kInv255, used by multiplication.
// These files must be built without floating-point contraction and without fast-math.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "image/pixel.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace composite {

inline constexpr float kInv255 = 0.003921569f;
inline constexpr float k255 = 255.0f;

// Four channels in img::bgra order: 0 blue, 1 green, 2 red, 3 alpha, each on the scale 0 to 255.
struct Sample {
  float c[4] = {0, 0, 0, 0};
};

// v rounded to the nearest integer, halves to even; INT32_MIN for a value that is not finite or
// lies beyond the 32-bit range, which every index test of the samplers then counts as outside.
inline std::int32_t round_half_even(float v) {
#if defined(__SSE2__)
  return _mm_cvtss_si32(_mm_set_ss(v));  // the default rounding mode: nearest, halves to even
#else
  if (!(v >= -2147483648.0f && v < 2147483648.0f)) return INT32_MIN;
  return static_cast<std::int32_t>(std::nearbyint(v));
#endif
}

// A channel result: formed in double precision, stored as a float, then rounded.
inline std::int32_t store_channel(double v) { return round_half_even(static_cast<float>(v)); }

inline std::uint32_t pack(std::int32_t b, std::int32_t g, std::int32_t r, std::int32_t a) {
  return (static_cast<std::uint32_t>(b) & 0xFFu) | (static_cast<std::uint32_t>(g) & 0xFFu) << 8 |
         (static_cast<std::uint32_t>(r) & 0xFFu) << 16 | (static_cast<std::uint32_t>(a) & 0xFFu) << 24;
}

inline std::uint32_t packed(const img::bgra& p) {
  std::uint32_t v;
  std::memcpy(&v, &p, sizeof v);
  return v;
}

inline std::uint8_t channel(std::uint32_t packed_pixel, int k) {
  return static_cast<std::uint8_t>(packed_pixel >> (8 * k));
}

inline void store_pixel(img::bgra* at, std::uint32_t packed_pixel) {
  std::memcpy(static_cast<void*>(at), &packed_pixel, sizeof packed_pixel);
}

inline Sample floats_of(const img::bgra& p) {
  return {{static_cast<float>(p.b), static_cast<float>(p.g), static_cast<float>(p.r),
           static_cast<float>(p.a)}};
}

}  // namespace composite
