// Any bytes through the imaging layer's decoders: recognising the format, reading the header,
// decoding into the caller's rows, and the 1-bit conversion of masks.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/gdiplus/gdiplus.h"

namespace {

// Pictures beyond this are refused by no decoder, but decoding them makes each run too slow to
// explore much; their headers are still read.
constexpr std::uint64_t largest_decoded = 1u << 20;

void decode(gdiplus::Bitmap* bitmap) {
  std::uint32_t width = 0, height = 0;
  gdiplus::get_image_width(bitmap, &width);
  gdiplus::get_image_height(bitmap, &height);
  if (std::uint64_t{width} * height > largest_decoded) return;
  // Bottom row first, as a bottom-up image hands its rows over.
  std::vector<unsigned char> pixels(std::size_t{width} * height * 4);
  const auto stride = static_cast<std::int32_t>(width * 4);
  const gdiplus::Rect rect{0, 0, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
  gdiplus::BitmapData data{width, height, -stride, gdiplus::PixelFormat::Format32bppARGB,
                           pixels.data() + std::size_t{height - 1} * width * 4};
  if (gdiplus::bitmap_lock_bits(bitmap, &rect, gdiplus::ImageLockModeRead | gdiplus::ImageLockModeUserInputBuf,
                                gdiplus::PixelFormat::Format32bppARGB, &data) == gdiplus::Status::Ok)
    gdiplus::bitmap_unlock_bits(bitmap, &data);
}

void reduce_to_mask(gdiplus::Bitmap* bitmap) {
  std::uint32_t width = 0, height = 0;
  gdiplus::get_image_width(bitmap, &width);
  gdiplus::get_image_height(bitmap, &height);
  if (std::uint64_t{width} * height > largest_decoded / 16) return;
  gdiplus::DeviceBitmap* device_bitmap = nullptr;
  if (gdiplus::create_hbitmap_from_bitmap(bitmap, &device_bitmap, 0) != gdiplus::Status::Ok) return;
  gdi::bitmap_info info;
  info.bmiHeader.biWidth = static_cast<std::int32_t>(width);
  info.bmiHeader.biHeight = static_cast<std::int32_t>(height);
  info.bmiHeader.biBitCount = 1;
  info.bmiColors[1] = {255, 255, 255, 0};
  std::vector<unsigned char> bits(gdi::dib_row_bytes(width, 1) * height);
  gdiplus::DeviceContext* context = gdiplus::create_compatible_dc(nullptr);
  gdiplus::get_dib_bits(context, device_bitmap, 0, height, bits.data(), &info);
  gdiplus::delete_dc(context);
  gdiplus::delete_object(device_bitmap);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
  gdiplus::Bitmap* bitmap = nullptr;
  if (gdiplus::create_bitmap_from_memory(bytes, size, &bitmap) != gdiplus::Status::Ok) return 0;
  decode(bitmap);
  reduce_to_mask(bitmap);
  gdiplus::dispose_image(bitmap);
  return 0;
}
