#include <algorithm>
#include <cstdlib>

#include "platform/gdi/device_context.h"
#include "platform/gdi/internal/dib_rows.h"
#include "platform/gdi/internal/halftone.h"
#include "platform/gdi/internal/raster.h"

namespace gdi {
namespace {

bool can_draw(const bitmap_info_header& h, unsigned usage, std::uint32_t rop) {
  const bool depth = h.biBitCount == 1 || h.biBitCount == 24 || h.biBitCount == 32;
  return depth && h.biCompression == 0 && h.biWidth > 0 && h.biHeight != 0 && usage == DIB_RGB_COLORS &&
         rop == SRCCOPY;
}

// The source coordinate that destination step i of n samples in a span of m source pixels: the
// source pixel under the centre of the destination pixel.
std::int64_t nearest(std::int64_t i, std::int64_t n, std::int64_t m) { return (2 * i + 1) * m / (2 * n); }

void draw_nearest(const detail::clipped_target& target, detail::dib_rows& dib, const rect& dest, const rect& area,
                  int x_src, std::int64_t top, int src_width, int src_height) {
  // The source column of each destination column of the area; they only grow, so the columns
  // that fall inside the DIB form one run [first, last).
  std::vector<std::int64_t> columns(static_cast<std::size_t>(area.width()));
  int first = area.right, last = area.left;
  for (int x = area.left; x < area.right; ++x) {
    const std::int64_t c = x_src + nearest(x - dest.left, dest.width(), src_width);
    columns[static_cast<std::size_t>(x - area.left)] = c;
    if (c >= 0 && c < dib.width()) {
      first = std::min(first, x);
      last = x + 1;
    }
  }
  if (first >= last) return;
  // Unclipped, a destination row that samples the same source row as the one above is a copy of it.
  const bool whole_rows = target.covers(area);
  std::int64_t previous_row = -1;
  for (int y = area.top; y < area.bottom; ++y) {
    const std::int64_t picture_row = top + nearest(y - dest.top, dest.height(), src_height);
    if (picture_row < 0 || picture_row >= dib.rows()) continue;
    if (whole_rows && picture_row == previous_row) {
      target.for_spans(y, first, last, [&](surface_pixel* out, int a, int b) {
        const surface_pixel* above = out - target.stride();
        std::copy(above + a, above + b, out + a);
      });
      continue;
    }
    previous_row = picture_row;
    const surface_pixel* row = dib.row(picture_row);
    target.for_spans(y, first, last, [&](surface_pixel* out, int a, int b) {
      const std::int64_t* column = columns.data() + (a - area.left);
      for (int x = a; x < b; ++x) out[x] = row[*column++];
    });
  }
}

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
  detail::dib_rows dib(bits, *info);
  const std::int64_t top = dib.rows() - y_src - src_height;  // picture row of the source rectangle's top edge
  const rect dest = dc.to_device(rect{x_dest, y_dest, x_dest + dest_width, y_dest + dest_height});
  const detail::clipped_target target(dc);
  rect area;  // the visible part of the destination
  for (const rect& r : dc.visible_rects()) {
    const rect part = intersect(r, dest);
    if (part.empty()) continue;
    area = area.empty() ? part
                        : rect{std::min(area.left, part.left), std::min(area.top, part.top),
                               std::max(area.right, part.right), std::max(area.bottom, part.bottom)};
  }
  if (area.empty()) return src_height;
  if (dc.state().stretch_mode == HALFTONE)
    detail::draw_halftone(target, dib, dest, area, x_src, top, src_width, src_height);
  else
    draw_nearest(target, dib, dest, area, x_src, top, src_width, src_height);
  return src_height;
}

}  // namespace gdi
