#pragma once
// The own BMP codec: uncompressed files of 1, 8, 24 or 32 bits per pixel read into a 32-bit image,
// and 32-bit images written as uncompressed BMP files of 24 or 32 bits per pixel. Everything else
// is refused with img::unsupported, whose mode names the reason (0 signature, 1 compression,
// 2 bit count, 4 negative width); img::bad mode 1 is a palette index past the palette and mode 2
// a picture too large to hold or with rows of no pixels.

#include <string>

#include "image/binary_stream.h"
#include "image/bitmask.h"
#include "image/bmp_format.h"
#include "image/image.h"
#include "image/image_info.h"

// The headers of one file and where in its stream they began.
struct bmp_header {
  xtd::bistream* in = nullptr;
  bmp_file_header file;
  gdi::bitmap_info_header info;
  std::streamoff start = 0;
};

// Reads and checks both headers at the stream's position: signature, compression, width.
bmp_header read_bmp_header(xtd::bistream& in);

// Reads the pixel rows into a raster with row alignment 4 (the file's own row layout) in the
// file's row order; afterwards the record's height is the row count. Defined for image<bgra>,
// image<bgr>, image<unsigned char> and bitmask.
template <class Raster>
void read_bmp_rows(bmp_header& header, Raster& raster);

// Decodes an 8-bit file through its palette.
void read_bmp_palette(bmp_header& header, img::image<img::bgra>& image);

// Decodes a whole file from the stream's position; errors carry no file name.
void read_bmp_pixels(xtd::bistream& in, img::image<img::bgra>& image);

// The palette of a 1- or 8-bit file lies right behind the info header, whose size the file gives.
std::streamoff bmp_palette_offset(const bmp_header& header);

bool bmp_info(const std::string& file_name, ImageInfo* info);
void read_bmp_file(const std::string& file_name, img::image<img::bgra>& image);

using bmp_body_writer = void (*)(xtd::bostream&, const img::image<img::bgra>&);
void write_bmp(const std::string& file_name, const img::image<img::bgra>& image, bmp_body_writer body);
void write_bmp32(xtd::bostream& out, const img::image<img::bgra>& image);
void write_bmp24(xtd::bostream& out, const img::image<img::bgra>& image);

// Writes the two headers of an uncompressed file with positive height and the given palette size.
void write_bmp_headers(xtd::bostream& out, std::uint32_t width, std::uint32_t height,
                       std::uint16_t bit_count, std::uint32_t palette_bytes, std::uint32_t pixel_bytes);
