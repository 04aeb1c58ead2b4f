#pragma once
// Inside the library: the HALFTONE stretch, each destination pixel the average of the source
// area it covers, weighted by the covered fraction of each source pixel.
#include "platform/gdi/internal/dib_rows.h"
#include "platform/gdi/internal/raster.h"

namespace gdi::detail {

// Draws the visible `area` of destination rectangle `dest` from the source rectangle starting
// at column x_src and picture row `top`, of src_width x src_height pixels. Source pixels
// outside the picture take no part in an average.
void draw_halftone(const clipped_target& target, dib_rows& dib, const rect& dest, const rect& area, int x_src,
                   std::int64_t top, int src_width, int src_height);

}  // namespace gdi::detail
