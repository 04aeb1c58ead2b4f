#pragma once
// Mask files: a segment's 1-bit mask as a 1-bit BMP file with a black-and-white palette, where a
// set bit (a pixel inside the mask) is white. Reading takes either palette order, so a file whose
// white pixels are the mask comes back with them set.

#include <cstdint>
#include <string>

#include "image/binary_stream.h"
#include "image/bitmask.h"

namespace img {

// x0, y0 inclusive; x1, y1 (the right and bottom edges) outside.
struct mask_rectangle {
  std::uint32_t x0 = 0;
  std::uint32_t y0 = 0;
  std::uint32_t x1 = 0;
  std::uint32_t y1 = 0;
};

struct mask_point {
  std::uint32_t x = 0;
  std::uint32_t y = 0;
};

}  // namespace img

void write_mask_bmp(xtd::bostream& out, const img::bitmask& mask);

// Creates or replaces the file with what `body` (stream, object) writes. Stream failures (a file
// that cannot be created or written) pass out as std::ios_base::failure.
template <class Object, class Body>
void write_binary_file(const std::string& file_name, const Object& object, Body body) {
  xtd::bostream out(file_name);
  body(out, object);
  out.close();
}

// Raises img::unsupported mode 0 (not "BM"), 1 (compressed), 2 (not 1 bit per pixel), 4 (negative
// width), img::bad mode 2 for dimensions that cannot be held, and the stream's failure otherwise.
void read_mask_bmp(xtd::bistream& in, img::bitmask& mask);

// As read_mask_bmp, with the file's name in every error; failures of the file itself become
// img::io_error "could not open BMP image for reading or read error".
void read_mask_bmp_file(const std::string& file_name, img::bitmask& mask);

// Copies the source's bits from `from` on into the rectangle of the destination, clipped to both
// masks; destination pixels outside the clipped rectangle keep their bits.
void copy_mask_region(img::bitmask& destination, const img::mask_rectangle& rectangle, const img::bitmask& source,
                      const img::mask_point& from);
