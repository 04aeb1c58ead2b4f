#include <algorithm>
#include <cstdlib>

#include "platform/gdi/device_context.h"

namespace gdi {
namespace {

// Reads pixel x of a stored DIB row in one of the supported depths.
surface_pixel dib_pixel(const unsigned char* row, int x, unsigned bit_count, const rgb_quad* palette) {
  switch (bit_count) {
    case 32:
      return {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
    case 24:
      return {row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
    default: {
      const rgb_quad& entry = palette[(row[x / 8] >> (7 - x % 8)) & 1];
      return {entry.rgbBlue, entry.rgbGreen, entry.rgbRed, 0};
    }
  }
}

bool can_draw(const bitmap_info_header& h, unsigned usage, std::uint32_t rop) {
  const bool depth = h.biBitCount == 1 || h.biBitCount == 24 || h.biBitCount == 32;
  return depth && h.biCompression == 0 && h.biWidth > 0 && h.biHeight != 0 && usage == DIB_RGB_COLORS &&
         rop == SRCCOPY;
}

// The source coordinate that destination step i of n samples in a span of m source pixels: the
// source pixel under the centre of the destination pixel.
std::int64_t nearest(std::int64_t i, std::int64_t n, std::int64_t m) { return (2 * i + 1) * m / (2 * n); }

}  // namespace

int StretchDIBits(device_context& dc, int x_dest, int y_dest, int dest_width, int dest_height, int x_src, int y_src,
                  int src_width, int src_height, const void* bits, const bitmap_info* info, unsigned usage,
                  std::uint32_t rop) {
  if (info == nullptr) return 0;
  const bitmap_info_header& h = info->bmiHeader;
  if (dc.recording()) dc.log({x_dest, y_dest, dest_width, dest_height, x_src, y_src, src_width, src_height, bits, h, usage, rop});
  if (bits == nullptr || !can_draw(h, usage, rop) || dest_width <= 0 || dest_height <= 0 || src_width <= 0 ||
      src_height <= 0)
    return 0;
  const std::int64_t width = h.biWidth;
  const std::int64_t rows = std::abs(static_cast<std::int64_t>(h.biHeight));
  const bool top_first = h.biHeight < 0;
  const auto stride = static_cast<std::size_t>(dib_row_bytes(static_cast<std::uint64_t>(width), h.biBitCount));
  const std::int64_t top = rows - y_src - src_height;  // picture row of the source rectangle's top edge
  surface& target = dc.target();
  // Only the destination pixels that fall on the surface are visited.
  const std::int64_t j_end = std::min<std::int64_t>(dest_height, std::int64_t{target.height()} - y_dest);
  const std::int64_t i_end = std::min<std::int64_t>(dest_width, std::int64_t{target.width()} - x_dest);
  for (std::int64_t j = std::max<std::int64_t>(0, -std::int64_t{y_dest}); j < j_end; ++j) {
    const std::int64_t picture_row = top + nearest(j, dest_height, src_height);
    if (picture_row < 0 || picture_row >= rows) continue;
    const std::int64_t stored = top_first ? picture_row : rows - 1 - picture_row;
    const auto* row = static_cast<const unsigned char*>(bits) + static_cast<std::size_t>(stored) * stride;
    surface_pixel* out = target.row(static_cast<int>(y_dest + j));
    for (std::int64_t i = std::max<std::int64_t>(0, -std::int64_t{x_dest}); i < i_end; ++i) {
      const std::int64_t column = x_src + nearest(i, dest_width, src_width);
      if (column < 0 || column >= width) continue;
      out[x_dest + i] = dib_pixel(row, static_cast<int>(column), h.biBitCount, info->bmiColors);
    }
  }
  return src_height;
}

}  // namespace gdi
