#include "image/mask_file.h"

#include <algorithm>

#include "image/bmp_codec.h"
#include "image/internal/codec_support.h"
#include "image/internal/io_error.h"

namespace {

constexpr char palette_black_white[8] = {0, 0, 0, 0, '\xFF', '\xFF', '\xFF', 0};

bool is_black(const unsigned char* entry) { return entry[0] == 0 && entry[1] == 0 && entry[2] == 0; }

}  // namespace

void write_mask_bmp(xtd::bostream& out, const img::bitmask& mask) {
  const img::bitmask* rows = &mask;
  img::bitmask bottom_up;
  if (mask.alignment != 4 || mask.top_down != 0) {
    bottom_up.top_down = 0;
    bottom_up.resize(mask.width, mask.height, 4);
    bottom_up.fill(false);  // the copy's padding bytes: zeros rather than stale heap bytes
    bottom_up.assign(mask);
    rows = &bottom_up;
  }
  write_bmp_headers(out, rows->width, rows->height, 1, sizeof palette_black_white, static_cast<std::uint32_t>(rows->size));
  out.write_bytes(palette_black_white, sizeof palette_black_white);
  out.write_bytes(rows->data, static_cast<std::size_t>(rows->size));
}

void read_mask_bmp(xtd::bistream& in, img::bitmask& mask) {
  bmp_header header = read_bmp_header(in);
  if (header.info.biBitCount != 1) throw img::unsupported(2, header.info.biBitCount);
  unsigned char palette[8];
  in.seekg(bmp_palette_offset(header));
  in.read_bytes(palette, sizeof palette);
  read_bmp_rows(header, mask);
  if (!is_black(palette) && is_black(palette + 4)) mask.invert();
}

void read_mask_bmp_file(const std::string& file_name, img::bitmask& mask) {
  img::codec::read_file(file_name, "could not open BMP image for reading or read error",
                        [&](xtd::bistream& in) { read_mask_bmp(in, mask); });
}

void copy_mask_region(img::bitmask& destination, const img::mask_rectangle& rectangle, const img::bitmask& source,
                      const img::mask_point& from) {
  if (rectangle.x0 >= destination.width || rectangle.y0 >= destination.height || from.x >= source.width ||
      from.y >= source.height)
    return;
  // 64-bit so that a rectangle near the top of the 32-bit range cannot wrap around.
  const std::uint64_t x_end = std::min<std::uint64_t>(
      {destination.width, rectangle.x1, std::uint64_t{rectangle.x0} + source.width - from.x});
  const std::uint64_t y_end = std::min<std::uint64_t>(
      {destination.height, rectangle.y1, std::uint64_t{rectangle.y0} + source.height - from.y});
  for (std::uint64_t y = rectangle.y0; y < y_end; ++y) {
    const auto source_y = static_cast<std::uint32_t>(from.y + y - rectangle.y0);
    for (std::uint64_t x = rectangle.x0; x < x_end; ++x) {
      const auto source_x = static_cast<std::uint32_t>(from.x + x - rectangle.x0);
      destination.set(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y), source.get(source_x, source_y));
    }
  }
}
