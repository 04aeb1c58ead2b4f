#pragma once
// The on-disk headers of a BMP file as the codec reads them (little-endian, fields in file order).

#include <cstdint>

// The 14-byte file header.
struct bmp_file_header {
  std::uint16_t signature = 0;  // "BM"
  std::uint32_t file_size = 0;
  std::uint16_t reserved1 = 0;
  std::uint16_t reserved2 = 0;
  std::uint32_t pixel_offset = 0;  // from the start of the file header
};

// The 40-byte info header, read whole whatever its size field says.
struct bmp_info_header {
  std::uint32_t header_size = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;  // negative: rows stored top row first
  std::uint16_t planes = 0;
  std::uint16_t bit_count = 0;
  std::uint32_t compression = 0;
  std::uint32_t image_size = 0;
  std::int32_t x_resolution = 0;
  std::int32_t y_resolution = 0;
  std::uint32_t colours_used = 0;
  std::uint32_t colours_important = 0;
};

inline constexpr std::uint16_t bmp_signature = 0x4D42;  // "BM" read as a little-endian word
inline constexpr std::uint32_t bmp_headers_size = 54;
