#pragma once
// Device-independent bitmap headers in their exact on-disk and in-memory layouts, little-endian.

#include <cstdint>

namespace gdi {

struct bitmap_info_header {
  std::uint32_t biSize = 40;
  std::int32_t biWidth = 0;
  std::int32_t biHeight = 0;  // negative: rows stored top row first
  std::uint16_t biPlanes = 1;
  std::uint16_t biBitCount = 0;
  std::uint32_t biCompression = 0;  // 0: uncompressed
  std::uint32_t biSizeImage = 0;
  std::int32_t biXPelsPerMeter = 0;
  std::int32_t biYPelsPerMeter = 0;
  std::uint32_t biClrUsed = 0;
  std::uint32_t biClrImportant = 0;
};

// A palette entry: blue, green, red and a reserved byte.
struct rgb_quad {
  std::uint8_t rgbBlue = 0;
  std::uint8_t rgbGreen = 0;
  std::uint8_t rgbRed = 0;
  std::uint8_t rgbReserved = 0;
};

// A header followed by its palette; callers with fewer entries pass a block that ends earlier.
struct bitmap_info {
  bitmap_info_header bmiHeader;
  rgb_quad bmiColors[256];
};

static_assert(sizeof(bitmap_info_header) == 40 && sizeof(rgb_quad) == 4);

inline constexpr unsigned DIB_RGB_COLORS = 0;
inline constexpr std::uint32_t SRCCOPY = 0x00CC0020;

// Bytes of one stored row: whole 32-bit words.
constexpr std::uint64_t dib_row_bytes(std::uint64_t width, unsigned bit_count) {
  return (width * bit_count + 31) / 32 * 4;
}

}  // namespace gdi
