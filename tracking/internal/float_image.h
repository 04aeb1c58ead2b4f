// The tracker's working images: four floats per pixel (blue, green, red, alpha), each the
// source byte 0 to 255, stored in half precision. Every byte (and every multiple of a half up to
// 1024) is exact in half precision, so a pixel reads back as the very floats a pixel of four
// singles would hold, in half the memory: at 1920 x 1080 a frame takes 16.6 MB instead of 33.2.
#pragma once

#include <bit>
#include <cstdint>

#include "image/image.h"

namespace img {

// A float in IEEE half precision, rounded to nearest, ties to even.
constexpr std::uint16_t half_of(float f) {
  const std::uint32_t x = std::bit_cast<std::uint32_t>(f);
  const auto sign = static_cast<std::uint16_t>((x >> 16) & 0x8000u);
  const std::uint32_t magnitude = x & 0x7fffffffu;
  if (magnitude > 0x7f800000u) return sign | 0x7e00u;       // NaN
  if (magnitude >= 0x477ff000u) return sign | 0x7c00u;      // rounds to infinity
  if (magnitude < 0x38800000u) {                            // below the smallest normal half
    // The float scaled by 2^24 counts the half's smallest steps; its exponent is at most -15,
    // so past 2^23 the added constant rounds the sum to a whole number, ties to even.
    const float steps = std::bit_cast<float>(magnitude) * 16777216.0f;
    return sign | static_cast<std::uint16_t>((steps + 8388608.0f) - 8388608.0f);
  }
  const std::uint32_t rebiased = magnitude - (112u << 23);
  return sign | static_cast<std::uint16_t>((rebiased + 0xfffu + ((rebiased >> 13) & 1u)) >> 13);
}

constexpr float float_of(std::uint16_t h) {
  const std::uint32_t sign = std::uint32_t{h & 0x8000u} << 16;
  const std::uint32_t exponent = (h >> 10) & 0x1fu, mantissa = h & 0x3ffu;
  if (exponent == 0x1f) return std::bit_cast<float>(sign | 0x7f800000u | (mantissa << 13));
  if (exponent != 0) return std::bit_cast<float>(sign | ((exponent + 112u) << 23) | (mantissa << 13));
  // Zero and the subnormals: the mantissa counts steps of 2^-24, exactly as a float.
  const float magnitude = static_cast<float>(mantissa) * (1.0f / 16777216.0f);
  return sign ? -magnitude : magnitude;
}

// One pixel of a working image; it reads and writes as a bgra_float. The halves are kept apart
// from the channels' names, so that no code takes their bits for colours.
struct bgra_half {
  std::uint16_t bits[4] = {};  // blue, green, red, alpha

  bgra_half() = default;
  constexpr bgra_half(float b, float g, float r, float a) : bits{half_of(b), half_of(g), half_of(r), half_of(a)} {}
  constexpr bgra_half(const bgra_float& p) : bgra_half(p.b, p.g, p.r, p.a) {}
  constexpr operator bgra_float() const {
    return {float_of(bits[0]), float_of(bits[1]), float_of(bits[2]), float_of(bits[3])};
  }
};
static_assert(sizeof(bgra_half) == 8);

}  // namespace img

using FloatImage = img::image<img::bgra_half>;

namespace img {
// Gives target the source's size (rows 4-byte aligned) and every byte as a float, channel order
// kept: on the tracker's threads when `parallel`, else on the calling thread alone (for a thread
// that works beside the tracker's and must not take their pool).
void to_float(FloatImage& target, const image<bgra>& source, bool parallel = true);
}  // namespace img
