#pragma once
// What the layer's bitmaps know of the five file formats: a header probe, a decoder that writes
// blue, green, red, alpha rows, and an encoder. Private to platform/gdiplus.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gdiplus/gdiplus.h"

namespace gdiplus::formats {

using Bytes = std::span<const unsigned char>;

// Files are outside input: a header whose size passes these is refused before anything is
// allocated for its pixels.
constexpr std::uint32_t max_side = 65535;
constexpr std::uint64_t max_pixels = std::uint64_t{1} << 26;
[[nodiscard]] inline bool acceptable_size(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= max_side && height <= max_side && width * height <= max_pixels;
}

struct Header {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  PixelFormat format = PixelFormat::Undefined;
};

// Picture rows of width x 4 bytes each, row 0 the top row.
using Rows = unsigned char* const*;

// Pixels handed to an encoder: 32bppARGB (blue, green, red, alpha), 24bppRGB (blue, green, red)
// or 1bppIndexed (most significant bit first, with two palette entries 0xAARRGGBB).
struct Source {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  PixelFormat format = PixelFormat::Undefined;
  std::vector<const unsigned char*> rows;
  std::uint32_t palette[2] = {};

  bool has_alpha() const { return format == PixelFormat::Format32bppARGB; }
  // Row y as blue, green, red, alpha (alpha 255 where the source has none).
  void row_bgra(std::uint32_t y, unsigned char* out) const;
};

struct Format {
  bool (*matches)(Bytes);
  Status (*probe)(Bytes, Header&);
  Status (*decode)(Bytes, const Header&, Rows);
  Status (*encode)(const Source&, std::vector<unsigned char>&);
};

extern const Format png, jpeg, gif, tiff, bmp;

// The format whose signature the bytes carry, or null.
const Format* recognise(Bytes bytes);

}  // namespace gdiplus::formats
