#pragma once
// The 40-byte bitmap information header through which frames and their compressed formats are
// described to the compressors and the AVI files, and the four-character codes that name them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vfw {

// "DIB " -> the code as the system stores it: the first character in the low byte.
constexpr std::uint32_t fourcc(const char (&code)[5]) {
  return std::uint32_t(std::uint8_t(code[0])) | std::uint32_t(std::uint8_t(code[1])) << 8 |
         std::uint32_t(std::uint8_t(code[2])) << 16 | std::uint32_t(std::uint8_t(code[3])) << 24;
}

// The four characters of a code and back (the text's first four characters; missing ones are 0).
std::string fourcc_text(std::uint32_t code);
std::uint32_t fourcc_code(std::string_view text);

// Compression 0: uncompressed rows of 24 or 32 bits, each padded to 4 bytes.
inline constexpr std::uint32_t uncompressed = 0;

// A positive height means rows stored bottom row first; a negative one, top row first.
struct bitmap_info_header {
  std::uint32_t size = 40;
  std::int32_t width = 0;
  std::int32_t height = 0;
  std::uint16_t planes = 1;
  std::uint16_t bit_count = 0;
  std::uint32_t compression = uncompressed;
  std::uint32_t size_image = 0;  // bytes of one frame; a compressor sets it for each frame it makes
  std::int32_t x_pels_per_meter = 0;
  std::int32_t y_pels_per_meter = 0;
  std::uint32_t clr_used = 0;
  std::uint32_t clr_important = 0;
  friend bool operator==(const bitmap_info_header&, const bitmap_info_header&) = default;
};
static_assert(sizeof(bitmap_info_header) == 40);

// Bytes of one stored row of an uncompressed frame: rows are padded to 4 bytes.
constexpr std::size_t dib_row_bytes(std::uint32_t width, unsigned bit_count) {
  return (std::size_t{width} * bit_count + 31) / 32 * 4;
}

// A compressed format: the header, followed in the file by what the decoder needs to start
// (huffman tables, codec configuration); `header.size` counts both.
struct video_format {
  bitmap_info_header header;
  std::vector<std::byte> extra_data;
  std::size_t byte_size() const { return sizeof header + extra_data.size(); }
  friend bool operator==(const video_format&, const video_format&) = default;
};

}  // namespace vfw
