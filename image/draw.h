#pragma once
// Drawing images and masks on a device context through device-independent bitmaps. Source
// rectangles are given in picture coordinates, y counted from the top row.

#include <cstdint>

#include "image/bitmask.h"
#include "image/image.h"
#include "platform/gdi/device_context.h"

namespace img {

// StretchDIBits with an uncompressed header for the given depth, size and row order. The source
// y is turned into the distance from the bottom that StretchDIBits measures, for either order.
int draw_dib(gdi::device_context& dc, int x_dest, int y_dest, int dest_width, int dest_height, int x_src, int y_src,
             int src_width, int src_height, unsigned bit_count, int image_width, int image_height, int top_down,
             const void* data, std::uint32_t rop);

// Draws a 32-bit image; its own buffer when its rows are laid out as DIB rows, else a copy.
int draw_image(gdi::device_context& dc, int x_dest, int y_dest, int dest_width, int dest_height, int x_src,
               int y_src, int src_width, int src_height, const image<bgra>& image, std::uint32_t rop);

// The header and two palette entries (the first 48 bytes of `info`) of a 1-bit DIB of the mask;
// entry 0 is the colour of clear bits, entry 1 of set bits, both Windows colours 0x00BBGGRR.
void mask_bitmap_info(gdi::bitmap_info& info, const bitmask& mask, std::uint32_t set_colour,
                      std::uint32_t clear_colour);

}  // namespace img
