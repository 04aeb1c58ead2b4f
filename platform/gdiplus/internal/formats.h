#pragma once
// What the layer's bitmaps know of the five file formats: a header probe, a decoder that writes
// blue, green, red, alpha rows, and an encoder. Private to platform/gdiplus.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/gdiplus/gdiplus.h"

namespace gdiplus::formats {

using Bytes = std::span<const unsigned char>;

// A probe takes the size a header gives and allocates nothing for the pixels: the program checks
// that size against its one limit for pictures from files before it decodes (image/internal/file_limits.h).
// Only a picture without pixels is refused here.
[[nodiscard]] inline bool has_pixels(std::uint64_t width, std::uint64_t height) { return width > 0 && height > 0; }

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

// A decoder's own words for why it failed, kept for the calling thread until the layer's next
// call that decodes forgets them.
void report_failure(std::string reason);
void forget_failure();
[[nodiscard]] const std::string& failure_reason();

}  // namespace gdiplus::formats
