#pragma once
// The pixel types that images are made of. Each is a plain value with the byte layout that files,
// GDI bitmaps and the compositor expect, so an image buffer can be read and written as it stands.

#include <cstdint>

namespace img {

// Blue, green, red, alpha: the byte order of 32-bit GDI bitmaps.
struct bgra {
  std::uint8_t b = 0;
  std::uint8_t g = 0;
  std::uint8_t r = 0;
  std::uint8_t a = 0;
  friend bool operator==(const bgra&, const bgra&) = default;
};

// Blue, green, red: 24-bit files and AVI frames without alpha.
struct bgr {
  std::uint8_t b = 0;
  std::uint8_t g = 0;
  std::uint8_t r = 0;
  friend bool operator==(const bgr&, const bgr&) = default;
};

// One little-endian 16-bit word: bits 0-4 blue, 5-9 green, 10-14 red, bit 15 ignored.
struct rgb555 {
  std::uint16_t value = 0;
  friend bool operator==(const rgb555&, const rgb555&) = default;
};

// Four floats in the order of bgra: the tracker's working pixels.
struct bgra_float {
  float b = 0;
  float g = 0;
  float r = 0;
  float a = 0;
  friend bool operator==(const bgra_float&, const bgra_float&) = default;
};

static_assert(sizeof(bgra) == 4 && sizeof(bgr) == 3 && sizeof(rgb555) == 2 && sizeof(bgra_float) == 16);

}  // namespace img
