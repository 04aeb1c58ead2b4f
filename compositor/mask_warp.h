#pragma once
// Carrying a 1-bit mask from one frame to another by an affine transformation, and tinting an
// image by a mask for the mask-editing display.

#include <cstdint>

#include "image/bitmask.h"
#include "image/image.h"
#include "model/types/affine.h"

// Fills `destination` (its size is kept) with `source` moved by `transform`, which maps source
// coordinates to destination coordinates: each destination bit is the nearest source bit, clear
// where that lies outside the source. A whole-pixel shift is an integer-addressed copy; the
// identity gives the destination the source's size and bits, and is the one case in which
// source and destination may be the same mask.
void warp_mask_nearest(const types::basic_affine<double>& transform, const img::bitmask& source,
                       img::bitmask& destination);

// As warp_mask_nearest, but a destination bit is set when the bilinear blend of its four
// neighbouring source bits is above one half (a pixel exactly halfway is clear).
void warp_mask_bilinear(const types::basic_affine<double>& transform, const img::bitmask& source,
                        img::bitmask& destination);

// For every pixel (x, y) of `destination`: the pixel of `source` at (x0 + x, y0 + y) as it is
// where the mask bit there equals `value`, else blended toward `colour` by `opacity` (all four
// bytes, no clamp). The rectangle must lie inside the source image and the mask.
void tint_masked(const img::image<img::bgra>& source, const img::bitmask& mask, std::int32_t x0,
                 std::int32_t y0, bool value, img::bgra colour, float opacity,
                 img::image<img::bgra>& destination);
