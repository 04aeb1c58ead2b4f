#pragma once
// A BMP file built field by field, for crafted cases: defaults give a valid 40-byte-header file.

#include <algorithm>
#include <cstdint>
#include <string>

namespace testing_support {

inline void put_le(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(i < 8 ? (value >> (8 * i)) & 0xFF : 0);
}

struct bmp_test_file {
  std::uint16_t signature = 0x4D42;
  std::uint32_t header_size = 40;
  std::int32_t width = 1;
  std::int32_t height = 1;
  std::uint16_t bit_count = 24;
  std::uint32_t compression = 0;
  std::uint32_t colours_used = 0;
  std::string palette;      // raw entries, placed right behind the info header
  std::uint32_t gap = 0;    // bytes between the palette and the pixel rows
  std::string pixels;       // raw rows

  [[nodiscard]] std::string bytes() const {
    const std::uint32_t info = std::max<std::uint32_t>(header_size, 40);
    const std::uint32_t offset = 14 + info + static_cast<std::uint32_t>(palette.size()) + gap;
    std::string out = "BM";
    out[0] = static_cast<char>(signature & 0xFF);
    out[1] = static_cast<char>(signature >> 8);
    put_le(out, offset + pixels.size(), 4);
    put_le(out, 0, 4);
    put_le(out, offset, 4);
    put_le(out, header_size, 4);
    put_le(out, static_cast<std::uint32_t>(width), 4);
    put_le(out, static_cast<std::uint32_t>(height), 4);
    put_le(out, 1, 2);
    put_le(out, bit_count, 2);
    put_le(out, compression, 4);
    put_le(out, 0, 12);
    put_le(out, colours_used, 4);
    put_le(out, 0, 4);
    out += std::string(info - 40, '\0');
    out += palette;
    out += std::string(gap, '\x5A');
    out += pixels;
    return out;
  }
};

}  // namespace testing_support
