// The 1-bit path of device bitmaps: a colour picture reduced to the two entries of a DIB palette.

#include <cstring>
#include <new>

#include "platform/gdiplus/internal/bitmap.h"

namespace gdiplus {
namespace {

// Squared distance of a blue, green, red pixel from a palette entry.
unsigned distance(const unsigned char* pixel, const gdi::rgb_quad& entry) {
  const int d[3] = {pixel[0] - entry.rgbBlue, pixel[1] - entry.rgbGreen, pixel[2] - entry.rgbRed};
  return static_cast<unsigned>(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

}  // namespace

DeviceContext* create_compatible_dc(DeviceContext* /*context*/) { return new (std::nothrow) DeviceContext; }

int get_dib_bits(DeviceContext* context, DeviceBitmap* device_bitmap, std::uint32_t first, std::uint32_t count,
                 void* bits, const gdi::bitmap_info* dib) {
  if (context == nullptr || device_bitmap == nullptr || bits == nullptr || dib == nullptr) return 0;
  const gdi::bitmap_info_header* info = &dib->bmiHeader;
  if (info->biBitCount != 1 || info->biWidth != static_cast<std::int64_t>(device_bitmap->width) ||
      info->biCompression != 0)
    return 0;
  const std::uint32_t height = device_bitmap->height;
  const std::int64_t signed_height = info->biHeight < 0 ? -std::int64_t{info->biHeight} : info->biHeight;
  if (signed_height != height || first > height || count > height - first || count == 0) return 0;
  const std::uint32_t width = device_bitmap->width;
  const auto stride = static_cast<std::size_t>(gdi::dib_row_bytes(width, 1));
  auto* out = static_cast<unsigned char*>(bits);
  // Scan lines are numbered from the bottom in a bottom-up DIB, from the top in a top-down one.
  for (std::uint32_t line = first; line < first + count; ++line) {
    const std::uint32_t picture_row = info->biHeight < 0 ? line : height - 1 - line;
    unsigned char* target = out + std::size_t{line - first} * stride;
    std::memset(target, 0, stride);
    const unsigned char* source = device_bitmap->pixels.data() + std::size_t{picture_row} * width * 4;
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = source + std::size_t{x} * 4;
      // The nearer palette entry; a tie goes to entry 0.
      if (distance(p, dib->bmiColors[1]) < distance(p, dib->bmiColors[0]))
        target[x / 8] |= static_cast<unsigned char>(0x80u >> (x % 8));
    }
  }
  return static_cast<int>(count);
}

bool delete_dc(DeviceContext* context) {
  delete context;
  return context != nullptr;
}

bool delete_object(DeviceBitmap* device_bitmap) {
  delete device_bitmap;
  return device_bitmap != nullptr;
}

}  // namespace gdiplus
