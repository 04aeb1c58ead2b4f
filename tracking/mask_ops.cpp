#include "tracking/internal/mask_ops.h"

#include <algorithm>
#include <cstdint>

namespace {

template <class Op>
void blit(img::bitmask& target, int x, int y, int w, int h, const img::bitmask& source, int sx,
          int sy, Op op) {
  if (x < 0) sx -= x, w += x, x = 0;
  if (y < 0) sy -= y, h += y, y = 0;
  if (sx < 0) x -= sx, w += sx, sx = 0;
  if (sy < 0) y -= sy, h += sy, sy = 0;
  w = std::min({w, static_cast<int>(target.width) - x, static_cast<int>(source.width) - sx});
  h = std::min({h, static_cast<int>(target.height) - y, static_cast<int>(source.height) - sy});
  if (w <= 0 || h <= 0) return;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      target.set(x + i, y + j, op(target.get(x + i, y + j), source.get(sx + i, sy + j)));
}

}  // namespace

void bitmask_or_blit(img::bitmask& target, int x, int y, int w, int h, const img::bitmask& source,
                     int sx, int sy) {
  blit(target, x, y, w, h, source, sx, sy, [](bool t, bool s) { return t || s; });
}

void bitmask_clear_blit(img::bitmask& target, int x, int y, int w, int h,
                        const img::bitmask& source, int sx, int sy) {
  blit(target, x, y, w, h, source, sx, sy, [](bool t, bool s) { return t && !s; });
}

void dilate_mask_once(img::bitmask& out, const img::bitmask& in) {
  out.assign(in);
  const int w = static_cast<int>(in.width), h = static_cast<int>(in.height);
  bitmask_or_blit(out, 1, 0, w, h, in, 0, 0);
  bitmask_or_blit(out, -1, 0, w, h, in, 0, 0);
  bitmask_or_blit(out, 0, 1, w, h, in, 0, 0);
  bitmask_or_blit(out, 0, -1, w, h, in, 0, 0);
}

void dilate_mask(img::bitmask& out, const img::bitmask& in, unsigned n) {
  if (n == 1) return dilate_mask_once(out, in);
  out.assign(in);
  img::bitmask tmp;
  for (unsigned i = 0; i < n; ++i) {
    tmp.assign(out);
    dilate_mask_once(out, tmp);
  }
}

MaskBox mask_box(const img::bitmask& mask) {
  MaskBox box{static_cast<int>(mask.width), static_cast<int>(mask.height), 0, 0};
  for (std::uint32_t y = 0; y < mask.height; ++y)
    for (std::uint32_t x = 0; x < mask.width; ++x) {
      if (!mask.get(x, y)) continue;
      const int ix = static_cast<int>(x), iy = static_cast<int>(y);
      box = {std::min(box.left, ix), std::min(box.top, iy), std::max(box.right, ix + 1), std::max(box.bottom, iy + 1)};
    }
  return box.right == 0 ? MaskBox{} : box;
}
