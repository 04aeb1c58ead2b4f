// Bit-block operations on masks for the border profiles of the score windows.
#pragma once

#include "image/bitmask.h"

// Every target bit of the w x h rectangle at (x, y) becomes target OR source (or target AND NOT
// source) at the corresponding source bit at (sx, sy). The rectangle is cut to both masks first;
// bits outside it are kept.
void bitmask_or_blit(img::bitmask& target, int x, int y, int w, int h, const img::bitmask& source,
                     int sx, int sy);
void bitmask_clear_blit(img::bitmask& target, int x, int y, int w, int h,
                        const img::bitmask& source, int sx, int sy);
// out := in grown by one pixel towards its four neighbours.
void dilate_mask_once(img::bitmask& out, const img::bitmask& in);
// out := in grown n times (city-block distance n); n = 0 gives a copy.
void dilate_mask(img::bitmask& out, const img::bitmask& in, unsigned n);

// The bounding box of a mask's set bits, right and bottom exclusive; all 0 when none is set.
struct MaskBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};
MaskBox mask_box(const img::bitmask& mask);
