#include "image/internal/gdiplus_codec.h"

#include <memory>
#include <new>
#include <stdexcept>
#include <vector>

#include "image/internal/conversions.h"
#include "image/draw.h"
#include "image/internal/file_limits.h"
#include "image/internal/io_error.h"
#include "image/internal/stream_adapters.h"

namespace img {
namespace {

// Started once, before main, and never shut down.
const bool started = gdiplus::startup(gdiplus::StartupInput{}) == gdiplus::Status::Ok;

const wchar_t* const mime_types[] = {L"image/bmp", L"image/jpeg", L"image/gif", L"image/tiff", L"image/png"};

struct Dispose {
  void operator()(gdiplus::Bitmap* bitmap) const { gdiplus::dispose_image(bitmap); }
};
using Bitmap = std::unique_ptr<gdiplus::Bitmap, Dispose>;

void require_startup() {
  if (!started) throw std::runtime_error("GDI+ init failed");
}

// The encoder of table entry `index`; a missing one makes the save fail.
gdiplus::Clsid encoder_of(int index) {
  gdiplus::Clsid clsid;
  if (index < 0 || index >= static_cast<int>(std::size(mime_types)) || find_image_encoder(mime_types[index], clsid) < 0)
    throw io_error("Gdiplus::Bitmap::Save failure");
  return clsid;
}

void save(gdiplus::Bitmap* bitmap, std::ostream& stream, const gdiplus::Clsid& clsid) {
  OutputStreamAdapter adapter(stream);
  if (bitmap == nullptr || gdiplus::save_image_to_stream(bitmap, &adapter, &clsid, nullptr) != gdiplus::Status::Ok)
    throw io_error("Gdiplus::Bitmap::Save failure");
}

// The stride the imaging layer sees: negative for rows that lie bottom row first.
template <class Raster>
std::int32_t signed_stride(const Raster& raster) {
  return raster.top_down == 1 ? static_cast<std::int32_t>(raster.stride) : -static_cast<std::int32_t>(raster.stride);
}

// A 1-bit device-independent bitmap over the mask's buffer: clear bits black, set bits white.
gdi::bitmap_info mask_dib_info(const bitmask& mask) {
  gdi::bitmap_info info;
  mask_bitmap_info(info, mask, 0x00FFFFFF, 0x00000000);
  return info;
}

Bitmap bitmap_from(std::istream& stream, std::uint32_t& width, std::uint32_t& height) {
  require_startup();
  InputStreamAdapter adapter(stream);
  gdiplus::Bitmap* raw = nullptr;
  gdiplus::create_bitmap_from_stream(&adapter, &raw);
  Bitmap bitmap(raw);
  height = width = 0;
  gdiplus::get_image_height(bitmap.get(), &height);
  gdiplus::get_image_width(bitmap.get(), &width);
  if (height == 0 || width == 0)
    throw io_error("Gdiplus::Bitmap construction failure", {}, gdiplus::last_failure_reason());
  check_image_size(width, height);
  return bitmap;
}

}  // namespace

bool gdiplus_started() { return started; }

int find_image_encoder(const std::wstring& mime_type, gdiplus::Clsid& clsid) {
  std::uint32_t count = 0, size = 0;
  if (gdiplus::get_image_encoders_size(&count, &size) != gdiplus::Status::Ok || size == 0) return -1;
  std::unique_ptr<gdiplus::ImageCodecInfo[]> list(new (std::nothrow) gdiplus::ImageCodecInfo[count]);
  if (!list || gdiplus::get_image_encoders(count, size, list.get()) != gdiplus::Status::Ok) return -1;
  for (std::uint32_t i = 0; i < count; ++i) {
    if (list[i].mime_type != nullptr && mime_type == list[i].mime_type) {
      clsid = list[i].clsid;
      return static_cast<int>(i);
    }
  }
  return -1;
}

std::ostream& save_image_to_stream(std::ostream& stream, const image<bgra>& picture, int encoder, bool alpha) {
  require_startup();
  const gdiplus::Clsid clsid = encoder_of(encoder);
  gdiplus::Bitmap* raw = nullptr;
  image<bgra> aligned;
  image<bgr> colour;
  if (picture.width == 0 || picture.height == 0) throw io_error("Gdiplus::Bitmap::Save failure");
  if (alpha) {
    const image<bgra>* source = &picture;
    if (picture.stride % 4 != 0) {
      aligned.top_down = picture.top_down;
      aligned.build_rows();
      aligned.assign(picture);
      source = &aligned;
    }
    gdiplus::create_bitmap_from_scan0(static_cast<std::int32_t>(source->width), static_cast<std::int32_t>(source->height),
                                      signed_stride(*source), gdiplus::PixelFormat::Format32bppARGB,
                                      reinterpret_cast<unsigned char*>(source->rows[0]), &raw);
  } else {
    bgra_to_bgr(colour, picture);
    gdiplus::create_bitmap_from_scan0(static_cast<std::int32_t>(colour.width), static_cast<std::int32_t>(colour.height),
                                      signed_stride(colour), gdiplus::PixelFormat::Format24bppRGB,
                                      reinterpret_cast<unsigned char*>(colour.rows[0]), &raw);
  }
  const Bitmap bitmap(raw);
  save(bitmap.get(), stream, clsid);
  return stream;
}

std::istream& load_image_from_stream(std::istream& stream, image<bgra>& picture, bool* has_alpha) {
  std::uint32_t width = 0, height = 0;
  const Bitmap bitmap = bitmap_from(stream, width, height);
  picture.resize(width, height, 4);
  const gdiplus::Rect rect{0, 0, static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
  gdiplus::BitmapData data{width, height, signed_stride(picture), gdiplus::PixelFormat::Format32bppARGB, picture.rows[0]};
  if (gdiplus::bitmap_lock_bits(bitmap.get(), &rect, gdiplus::ImageLockModeRead | gdiplus::ImageLockModeUserInputBuf,
                                gdiplus::PixelFormat::Format32bppARGB, &data) != gdiplus::Status::Ok)
    throw io_error("Gdiplus::Bitmap::LockBits failure", {}, gdiplus::last_failure_reason());
  if (gdiplus::bitmap_unlock_bits(bitmap.get(), &data) != gdiplus::Status::Ok)
    throw io_error("Gdiplus::Bitmap::UnlockBits failure");
  if (has_alpha != nullptr) {
    gdiplus::PixelFormat format = gdiplus::PixelFormat::Undefined;
    gdiplus::get_image_pixel_format(bitmap.get(), &format);
    *has_alpha = format == gdiplus::PixelFormat::Format32bppARGB;
  }
  return stream;
}

std::ostream& save_mask_to_stream(std::ostream& stream, const bitmask& mask, int encoder) {
  // The layer reads the buffer as DIB rows, so any other stride goes through an aligned copy.
  const auto dib_stride = static_cast<std::uint32_t>(gdi::dib_row_bytes(mask.width, 1));
  bitmask aligned;
  const bitmask* source = &mask;
  if (mask.stride != dib_stride) {
    aligned.top_down = mask.top_down;
    aligned.build_rows();
    aligned.assign(mask);
    source = &aligned;
  }
  require_startup();
  const gdiplus::Clsid clsid = encoder_of(encoder);
  const gdi::bitmap_info info = mask_dib_info(*source);
  gdiplus::Bitmap* raw = nullptr;
  gdiplus::create_bitmap_from_gdi_dib(&info, source->data, &raw);
  const Bitmap bitmap(raw);
  save(bitmap.get(), stream, clsid);
  return stream;
}

std::istream& load_mask_from_stream(std::istream& stream, bitmask& mask) {
  std::uint32_t width = 0, height = 0;
  const Bitmap bitmap = bitmap_from(stream, width, height);
  gdiplus::DeviceBitmap* device_bitmap = nullptr;
  gdiplus::create_hbitmap_from_bitmap(bitmap.get(), &device_bitmap, 0);
  const std::unique_ptr<gdiplus::DeviceBitmap, bool (*)(gdiplus::DeviceBitmap*)> owned_bitmap(device_bitmap,
                                                                                            gdiplus::delete_object);
  mask.resize(width, height, 4);
  const std::unique_ptr<gdiplus::DeviceContext, bool (*)(gdiplus::DeviceContext*)> context(
      gdiplus::create_compatible_dc(nullptr), gdiplus::delete_dc);
  const gdi::bitmap_info info = mask_dib_info(mask);
  if (gdiplus::get_dib_bits(context.get(), device_bitmap, 0, height, mask.data, &info) == 0)
    throw std::runtime_error("GetDIBits failed");
  return stream;
}

}  // namespace img
