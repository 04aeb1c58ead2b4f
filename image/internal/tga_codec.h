#pragma once
// The own TGA codec: uncompressed and run-length encoded files, true colour of 15, 16, 24 or 32
// bits per pixel and colour-mapped with 8- or 16-bit indices, read into a 32-bit image; 32-bit
// images written as uncompressed true-colour files of 24 or 32 bits per pixel. Refusals:
// img::unsupported mode 0 (image type), 3 (interleaved), 6 (grey scale or a depth without a colour
// map); img::bad mode 0 (a colour map with 24 or 32 bits per pixel), 1 (an index past the colour
// map), 2 (a picture too large to hold or with rows of no pixels).

#include <cstdint>
#include <string>
#include <vector>

#include "image/binary_stream.h"
#include "image/image.h"
#include "image/image_info.h"

// The 18-byte file header, fields in file order.
struct tga_header {
  std::uint8_t id_length = 0;
  std::uint8_t colour_map_type = 0;  // not 0: a colour map follows the ID field
  std::uint8_t image_type = 0;       // 1 to 8 uncompressed, 9 to 11 run-length encoded
  std::uint16_t colour_map_first = 0;
  std::uint16_t colour_map_length = 0;
  std::uint8_t colour_map_entry_size = 0;  // bits
  std::uint16_t x_origin = 0;
  std::uint16_t y_origin = 0;
  std::uint16_t width = 0;
  std::uint16_t height = 0;
  std::uint8_t pixel_depth = 0;
  std::uint8_t descriptor = 0;  // bit 5: the first stored row is the top row

  [[nodiscard]] bool run_length() const { return image_type > 8; }
  [[nodiscard]] bool top_row_first() const { return (descriptor & 0x20) != 0; }
};

// The colour map while one file is read; indices count from the first stored entry.
struct tga_colour_map {
  std::vector<img::bgr> entries;
  unsigned entry_size = 0;
};

bool tga_info(const std::string& file_name, ImageInfo* info);
void read_tga_file(const std::string& file_name, img::image<img::bgra>& image);

// Decodes a whole file from the stream's position; errors carry no file name.
void read_tga_pixels(xtd::bistream& in, img::image<img::bgra>& image);

using tga_body_writer = void (*)(xtd::bostream&, const img::image<img::bgra>&);
void write_tga(const std::string& file_name, const img::image<img::bgra>& image, tga_body_writer body);
// Both raise std::length_error for images wider or higher than the header's 16-bit fields hold.
void write_tga32(xtd::bostream& out, const img::image<img::bgra>& image);
void write_tga24(xtd::bostream& out, const img::image<img::bgra>& image);
