#pragma once
// The on-disk headers of a BMP file as the codec reads them (little-endian, fields in file order).
// Its info header is the 40-byte header of device-independent bitmaps, gdi::bitmap_info_header,
// read whole whatever its size field says.

#include <cstdint>

#include "platform/gdi/dib.h"

// The 14-byte file header.
struct bmp_file_header {
  std::uint16_t signature = 0;  // "BM"
  std::uint32_t file_size = 0;
  std::uint16_t reserved1 = 0;
  std::uint16_t reserved2 = 0;
  std::uint32_t pixel_offset = 0;  // from the start of the file header
};

inline constexpr std::uint16_t bmp_signature = 0x4D42;  // "BM" read as a little-endian word
inline constexpr std::uint32_t bmp_headers_size = 54;
