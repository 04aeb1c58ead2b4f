#pragma once
// The layer's bitmap. Private to platform/gdiplus.

#include <cstdint>
#include <vector>

#include "platform/gdiplus/internal/formats.h"

namespace gdiplus {

struct Bitmap {
  formats::Header header;
  // Over the caller's pixels (scan0 and DIB bitmaps).
  const unsigned char* scan0 = nullptr;
  std::int64_t stride = 0;
  std::uint32_t palette[2] = {};
  // From a stream: the encoded bytes, decoded on demand.
  const formats::Format* format = nullptr;
  std::vector<unsigned char> encoded;
  bool locked = false;
};

struct DeviceBitmap {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<unsigned char> pixels;  // blue, green, red, alpha; top row first
};

struct DeviceContext {};

}  // namespace gdiplus
