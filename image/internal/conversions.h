#pragma once
// Pixel conversions between image types. Each resizes its target (alignment 4, the target's own
// row order kept) and fills it row by row in picture order: row i of the target always comes
// from row i of the source, whatever the storage orders of the two.

#include "image/image.h"

namespace img {

// Keeps blue, green and red; drops alpha.
void bgra_to_bgr(image<bgr>& target, const image<bgra>& source);

// Blue, green and red with alpha 0.
void bgr_to_bgra(image<bgra>& target, const image<bgr>& source);

// One row of width blue, green, red pixels into blue, green, red, 0; the two rows do not overlap.
void widen_bgr_row(const unsigned char* in, unsigned char* out, std::uint32_t width);

// Each 5-bit channel c becomes c * 255 / 31 (truncated); alpha 0; bit 15 ignored.
void rgb555_to_bgra(image<bgra>& target, const image<rgb555>& source);

// The 8-bit value of a 5-bit channel, as 5-5-5 pixels and colour-map entries expand it.
constexpr std::uint8_t expand5(unsigned c) { return static_cast<std::uint8_t>((c & 31u) * 255u / 31u); }

}  // namespace img
