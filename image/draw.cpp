#include "image/draw.h"

namespace img {
namespace {

gdi::bitmap_info_header dib_header(unsigned bit_count, int width, int height, int top_down) {
  gdi::bitmap_info_header h;
  h.biWidth = width;
  h.biHeight = top_down == 1 ? -height : height;
  h.biBitCount = static_cast<std::uint16_t>(bit_count);
  return h;
}

gdi::rgb_quad quad_of(std::uint32_t colour) {
  return {static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 8),
          static_cast<std::uint8_t>(colour), 0};
}

}  // namespace

int draw_dib(gdi::device_context& dc, int x_dest, int y_dest, int dest_width, int dest_height, int x_src, int y_src,
             int src_width, int src_height, unsigned bit_count, int image_width, int image_height, int top_down,
             const void* data, std::uint32_t rop) {
  gdi::bitmap_info info{};
  info.bmiHeader = dib_header(bit_count, image_width, image_height, top_down);
  return gdi::StretchDIBits(dc, x_dest, y_dest, dest_width, dest_height, x_src, image_height - y_src - src_height,
                            src_width, src_height, data, &info, gdi::DIB_RGB_COLORS, rop);
}

int draw_image(gdi::device_context& dc, int x_dest, int y_dest, int dest_width, int dest_height, int x_src,
               int y_src, int src_width, int src_height, const image<bgra>& picture, std::uint32_t rop) {
  const image<bgra>* source = &picture;
  image<bgra> copy;
  // Any other stride (alignment 3, or 8 and more on some widths) would shear the picture.
  if (picture.stride != gdi::dib_row_bytes(picture.width, 32)) {
    copy.top_down = picture.top_down;
    copy.assign(picture);
    source = &copy;
  }
  return draw_dib(dc, x_dest, y_dest, dest_width, dest_height, x_src, y_src, src_width, src_height, 32,
                  static_cast<int>(source->width), static_cast<int>(source->height), source->top_down, source->data,
                  rop);
}

void mask_bitmap_info(gdi::bitmap_info& info, const bitmask& mask, std::uint32_t set_colour,
                      std::uint32_t clear_colour) {
  info.bmiHeader = dib_header(1, static_cast<int>(mask.width), static_cast<int>(mask.height), mask.top_down);
  info.bmiColors[0] = quad_of(clear_colour);
  info.bmiColors[1] = quad_of(set_colour);
}

}  // namespace img
