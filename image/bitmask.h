#pragma once
// img::bitmask: a 1-bit mask with the storage of img::image (image/raster.h). Pixel x of a row is
// bit 7 - x % 8 of byte x / 8, so the leftmost pixel of a byte is its most significant bit; a set
// bit marks a pixel inside the mask. The bits past the width and the padding bytes belong to the
// buffer: fill and invert touch them, count never does.

#include "image/raster.h"

namespace img {

class bitmask : public detail::raster<unsigned char, 1> {
 public:
  explicit bitmask(std::uint32_t width = 0, std::uint32_t height = 0, std::uint32_t alignment = 4) {
    resize(width, height, alignment);
  }
  bitmask(bitmask&& other) noexcept : bitmask() { swap(other); }
  bitmask& operator=(bitmask&& other) noexcept {
    swap(other);
    return *this;
  }

  void swap(bitmask& other) noexcept { swap_fields(other); }
  bitmask& assign(const bitmask& source) {
    assign_from(source);
    return *this;
  }

  // Stores the geometry and derives stride and size, leaving the buffer and the row table alone.
  void set_geometry(std::uint32_t w, std::uint32_t h, std::uint32_t a);

  void fill(bool value);
  void invert();
  [[nodiscard]] unsigned count() const;

  [[nodiscard]] bool get(std::uint32_t x, std::uint32_t y) const {
    return (rows[y][x / 8] >> (7 - x % 8)) & 1;
  }
  void set(std::uint32_t x, std::uint32_t y, bool value) {
    const auto bit = static_cast<unsigned char>(0x80u >> (x % 8));
    if (value) {
      rows[y][x / 8] |= bit;
    } else {
      rows[y][x / 8] &= static_cast<unsigned char>(~bit);
    }
  }
};

}  // namespace img
