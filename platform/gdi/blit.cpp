#include "platform/gdi/device_context.h"
#include "platform/gdi/internal/raster.h"

namespace gdi {
namespace {

bool combine(surface_pixel& d, surface_pixel s, std::uint32_t rop) {
  auto bytes = [&](auto op) {
    d = {static_cast<std::uint8_t>(op(d.b, s.b)), static_cast<std::uint8_t>(op(d.g, s.g)),
         static_cast<std::uint8_t>(op(d.r, s.r)), d.a};
  };
  switch (rop) {
    case SRCCOPY:
      d = s;
      return true;
    case SRCAND:
      bytes([](int a, int b) { return a & b; });
      return true;
    case SRCPAINT:
      bytes([](int a, int b) { return a | b; });
      return true;
    case SRCINVERT:
      bytes([](int a, int b) { return a ^ b; });
      return true;
    default:
      return false;
  }
}

// Visits each visible destination pixel of the blit whose source pixel lies on the source
// surface, with its source coordinates. A blit within one surface reads a copy taken first.
template <class F>
void for_each_blit_pixel(device_context& dc, int x, int y, int width, int height, const device_context& source,
                         int x_src, int y_src, F&& f) {
  const point d = dc.to_device(point{x, y});
  const point s = source.to_device(point{x_src, y_src});
  const surface* from = &source.target();
  std::optional<surface> copy;
  if (from == &dc.target()) from = &copy.emplace(*from);
  const rect source_area{0, 0, from->width(), from->height()};
  const rect area = intersect(rect{d.x, d.y, d.x + width, d.y + height}, source_area.offset(d.x - s.x, d.y - s.y));
  const detail::clipped_target target(dc);
  for (int row = area.top; row < area.bottom; ++row) {
    const surface_pixel* source_row = from->row(row - d.y + s.y);
    target.for_spans(row, area.left, area.right, [&](surface_pixel* out, int a, int b) {
      for (int col = a; col < b; ++col) f(out[col], source_row[col - d.x + s.x], col - d.x, row - d.y);
    });
  }
}

}  // namespace

bool BitBlt(device_context& dc, int x, int y, int width, int height, const device_context& source, int x_src,
            int y_src, std::uint32_t rop) {
  surface_pixel probe;
  if (!combine(probe, probe, rop)) return false;
  for_each_blit_pixel(dc, x, y, width, height, source, x_src, y_src,
                      [rop](surface_pixel& out, surface_pixel in, int, int) { combine(out, in, rop); });
  return true;
}

void MaskBlt(device_context& dc, int x, int y, int width, int height, const device_context& source, int x_src,
             int y_src, const surface& mask, int x_mask, int y_mask) {
  for_each_blit_pixel(dc, x, y, width, height, source, x_src, y_src,
                      [&](surface_pixel& out, surface_pixel in, int i, int j) {
                        const int mx = x_mask + i, my = y_mask + j;
                        if (mx < 0 || my < 0 || mx >= mask.width() || my >= mask.height()) return;
                        const surface_pixel m = mask.pixel(mx, my);
                        if (m.r | m.g | m.b) out = in;
                      });
}

}  // namespace gdi
