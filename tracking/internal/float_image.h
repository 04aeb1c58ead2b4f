// The tracker's working images: four floats per pixel (blue, green, red, alpha), each the
// source byte 0 to 255.
#pragma once

#include "image/image.h"

using FloatImage = img::image<img::bgra_float>;

namespace img {
// Gives target the source's size (rows 4-byte aligned) and every byte as a float, channel order
// kept: on the tracker's threads when `parallel`, else on the calling thread alone (for a thread
// that works beside the tracker's and must not take their pool).
void to_float(image<bgra_float>& target, const image<bgra>& source, bool parallel = true);
}  // namespace img
