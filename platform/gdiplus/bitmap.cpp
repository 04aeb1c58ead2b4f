#include "platform/gdiplus/internal/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#include "platform/gdiplus/gdiplus.h"

namespace gdiplus {
namespace {

using formats::Source;

struct Encoder {
  ImageCodecInfo info;
  const formats::Format* format;
};

const Encoder encoders[] = {
    {{Clsid{1}, L"image/bmp"}, &formats::bmp},  {{Clsid{2}, L"image/jpeg"}, &formats::jpeg},
    {{Clsid{3}, L"image/gif"}, &formats::gif},  {{Clsid{4}, L"image/tiff"}, &formats::tiff},
    {{Clsid{5}, L"image/png"}, &formats::png},
};
constexpr std::uint32_t encoder_count = std::size(encoders);

bool is_memory_format(PixelFormat format) {
  return format == PixelFormat::Format32bppARGB || format == PixelFormat::Format24bppRGB ||
         format == PixelFormat::Format1bppIndexed;
}

std::uint32_t argb_of(const gdi::rgb_quad& entry) {
  return 0xFF000000u | std::uint32_t{entry.rgbRed} << 16 | std::uint32_t{entry.rgbGreen} << 8 | entry.rgbBlue;
}

// Picture rows of `pixels` (width x 4 bytes each, top row first).
std::vector<unsigned char*> rows_of(std::vector<unsigned char>& pixels, std::uint32_t width, std::uint32_t height) {
  std::vector<unsigned char*> rows(height);
  for (std::uint32_t y = 0; y < height; ++y) rows[y] = pixels.data() + std::size_t{y} * width * 4;
  return rows;
}

// The whole picture as blue, green, red, alpha, top row first.
Status decode_all(const Bitmap& bitmap, std::vector<unsigned char>& pixels) {
  const auto& h = bitmap.header;
  pixels.resize(std::size_t{h.width} * h.height * 4);
  auto rows = rows_of(pixels, h.width, h.height);
  if (bitmap.format != nullptr) return bitmap.format->decode(bitmap.encoded, h, rows.data());
  Source source;
  source.width = h.width;
  source.height = h.height;
  source.format = h.format;
  std::memcpy(source.palette, bitmap.palette, sizeof source.palette);
  for (std::uint32_t y = 0; y < h.height; ++y) {
    source.rows.push_back(bitmap.scan0 + bitmap.stride * y);
    source.row_bgra(y, rows[y]);
  }
  return Status::Ok;
}

Source memory_source(const Bitmap& bitmap) {
  Source source;
  source.width = bitmap.header.width;
  source.height = bitmap.header.height;
  source.format = bitmap.header.format;
  std::memcpy(source.palette, bitmap.palette, sizeof source.palette);
  for (std::uint32_t y = 0; y < source.height; ++y) source.rows.push_back(bitmap.scan0 + bitmap.stride * y);
  return source;
}

Status write_all(Stream* stream, const std::vector<unsigned char>& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const auto chunk = static_cast<std::uint32_t>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    std::uint32_t written = 0;
    if (stream->Write(bytes.data() + done, chunk, &written) != S_OK || written == 0) return Status::Win32Error;
    done += written;
  }
  return Status::Ok;
}

bool read_all(Stream* stream, std::vector<unsigned char>& bytes) {
  StreamStat stat;
  std::uint64_t position = 0;
  if (stream->Stat(&stat, 0) == S_OK && stream->Seek(0, SeekOrigin::Current, &position) == S_OK &&
      stat.size > position && stat.size - position < std::numeric_limits<std::uint32_t>::max()) {
    bytes.reserve(static_cast<std::size_t>(stat.size - position));
  }
  unsigned char chunk[1 << 16];
  for (;;) {
    std::uint32_t got = 0;
    const HResult result = stream->Read(chunk, sizeof chunk, &got);
    if (result != S_OK && result != S_FALSE) return false;
    bytes.insert(bytes.end(), chunk, chunk + got);
    if (result != S_OK || got == 0) return true;
  }
}

// A bitmap that keeps the encoded bytes and decodes them when first locked.
Status bitmap_of_bytes(std::vector<unsigned char> bytes, Bitmap** bitmap) {
  *bitmap = nullptr;
  formats::forget_failure();
  const formats::Format* format = formats::recognise(bytes);
  if (format == nullptr) return Status::UnknownImageFormat;
  formats::Header header;
  if (const Status status = format->probe(bytes, header); status != Status::Ok) return status;
  auto* made = new (std::nothrow) Bitmap;
  if (made == nullptr) return Status::OutOfMemory;
  made->header = header;
  made->format = format;
  made->encoded = std::move(bytes);
  *bitmap = made;
  return Status::Ok;
}

}  // namespace

Status startup(const StartupInput& input) { return input.version == 1 ? Status::Ok : Status::InvalidParameter; }

Status get_image_encoders_size(std::uint32_t* count, std::uint32_t* size) {
  if (count == nullptr || size == nullptr) return Status::InvalidParameter;
  *count = encoder_count;
  *size = encoder_count * sizeof(ImageCodecInfo);
  return Status::Ok;
}

Status get_image_encoders(std::uint32_t count, std::uint32_t size, ImageCodecInfo* list) {
  if (list == nullptr || count != encoder_count || size != encoder_count * sizeof(ImageCodecInfo))
    return Status::InvalidParameter;
  for (std::uint32_t i = 0; i < encoder_count; ++i) list[i] = encoders[i].info;
  return Status::Ok;
}

Status create_bitmap_from_scan0(std::int32_t width, std::int32_t height, std::int32_t stride, PixelFormat format,
                                unsigned char* scan0, Bitmap** bitmap) {
  if (bitmap == nullptr || scan0 == nullptr || width <= 0 || height <= 0 || !is_memory_format(format) ||
      format == PixelFormat::Format1bppIndexed)
    return Status::InvalidParameter;
  auto* made = new (std::nothrow) Bitmap;
  if (made == nullptr) return Status::OutOfMemory;
  made->header = {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), format};
  made->scan0 = scan0;
  made->stride = stride;
  *bitmap = made;
  return Status::Ok;
}

Status create_bitmap_from_gdi_dib(const gdi::bitmap_info* dib, void* bits, Bitmap** bitmap) {
  if (dib == nullptr || bits == nullptr || bitmap == nullptr) return Status::InvalidParameter;
  const gdi::bitmap_info_header* info = &dib->bmiHeader;
  if (info->biBitCount != 1 || info->biCompression != 0 || info->biWidth <= 0 || info->biHeight == 0)
    return Status::InvalidParameter;
  auto* made = new (std::nothrow) Bitmap;
  if (made == nullptr) return Status::OutOfMemory;
  const auto width = static_cast<std::uint32_t>(info->biWidth);
  const std::uint32_t height = info->biHeight < 0 ? static_cast<std::uint32_t>(-std::int64_t{info->biHeight})
                                                  : static_cast<std::uint32_t>(info->biHeight);
  const auto stride = static_cast<std::int64_t>(gdi::dib_row_bytes(width, 1));
  made->header = {width, height, PixelFormat::Format1bppIndexed};
  auto* base = static_cast<unsigned char*>(bits);
  // A bottom-up DIB stores picture row 0 last.
  made->scan0 = info->biHeight < 0 ? base : base + stride * (height - 1);
  made->stride = info->biHeight < 0 ? stride : -stride;
  made->palette[0] = argb_of(dib->bmiColors[0]);
  made->palette[1] = argb_of(dib->bmiColors[1]);
  *bitmap = made;
  return Status::Ok;
}

Status create_bitmap_from_memory(const unsigned char* bytes, std::size_t count, Bitmap** bitmap) {
  if (bitmap == nullptr || (bytes == nullptr && count != 0)) return Status::InvalidParameter;
  return bitmap_of_bytes(std::vector<unsigned char>(bytes, bytes + count), bitmap);
}

Status create_bitmap_from_stream(Stream* stream, Bitmap** bitmap) {
  if (stream == nullptr || bitmap == nullptr) return Status::InvalidParameter;
  *bitmap = nullptr;
  std::vector<unsigned char> bytes;
  if (!read_all(stream, bytes)) return Status::Win32Error;
  return bitmap_of_bytes(std::move(bytes), bitmap);
}

Status save_image_to_stream(Bitmap* bitmap, Stream* stream, const Clsid* encoder, const void* /*parameters*/) {
  if (bitmap == nullptr || stream == nullptr || encoder == nullptr) return Status::InvalidParameter;
  const formats::Format* format = nullptr;
  for (const Encoder& e : encoders)
    if (e.info.clsid == *encoder) format = e.format;
  if (format == nullptr) return Status::InvalidParameter;
  std::vector<unsigned char> decoded;
  Source source;
  if (bitmap->format == nullptr) {
    source = memory_source(*bitmap);
  } else {
    if (const Status status = decode_all(*bitmap, decoded); status != Status::Ok) return status;
    const std::uint32_t width = bitmap->header.width;
    source.width = width;
    source.height = bitmap->header.height;
    source.format = PixelFormat::Format32bppARGB;
    for (std::uint32_t y = 0; y < source.height; ++y) source.rows.push_back(decoded.data() + std::size_t{y} * width * 4);
  }
  std::vector<unsigned char> bytes;
  if (const Status status = format->encode(source, bytes); status != Status::Ok) return status;
  return write_all(stream, bytes);
}

Status get_image_width(Bitmap* bitmap, std::uint32_t* width) {
  if (width == nullptr) return Status::InvalidParameter;
  *width = bitmap != nullptr ? bitmap->header.width : 0;
  return bitmap != nullptr ? Status::Ok : Status::InvalidParameter;
}

Status get_image_height(Bitmap* bitmap, std::uint32_t* height) {
  if (height == nullptr) return Status::InvalidParameter;
  *height = bitmap != nullptr ? bitmap->header.height : 0;
  return bitmap != nullptr ? Status::Ok : Status::InvalidParameter;
}

Status get_image_pixel_format(Bitmap* bitmap, PixelFormat* format) {
  if (bitmap == nullptr || format == nullptr) return Status::InvalidParameter;
  *format = bitmap->header.format;
  return Status::Ok;
}

Status bitmap_lock_bits(Bitmap* bitmap, const Rect* rect, std::uint32_t flags, PixelFormat format, BitmapData* data) {
  if (bitmap == nullptr || rect == nullptr || data == nullptr || data->scan0 == nullptr) return Status::InvalidParameter;
  if (flags != (ImageLockModeRead | ImageLockModeUserInputBuf) || format != PixelFormat::Format32bppARGB)
    return Status::NotImplemented;
  const auto& h = bitmap->header;
  if (bitmap->locked) return Status::GenericError;
  formats::forget_failure();
  if (rect->x < 0 || rect->y < 0 || rect->width <= 0 || rect->height <= 0 ||
      std::uint64_t(rect->x) + std::uint64_t(rect->width) > h.width ||
      std::uint64_t(rect->y) + std::uint64_t(rect->height) > h.height || data->width != std::uint32_t(rect->width) ||
      data->height != std::uint32_t(rect->height) || std::abs(std::int64_t{data->stride}) < std::int64_t{data->width} * 4)
    return Status::InvalidParameter;
  auto* base = static_cast<unsigned char*>(data->scan0);
  std::vector<unsigned char*> rows(data->height);
  for (std::uint32_t y = 0; y < data->height; ++y) rows[y] = base + std::int64_t{data->stride} * y;
  const bool whole = rect->x == 0 && rect->y == 0 && data->width == h.width && data->height == h.height;
  if (whole && bitmap->format != nullptr) {
    // The common read: decode straight into the caller's rows.
    if (const Status status = bitmap->format->decode(bitmap->encoded, h, rows.data()); status != Status::Ok)
      return status;
  } else {
    std::vector<unsigned char> pixels;
    if (const Status status = decode_all(*bitmap, pixels); status != Status::Ok) return status;
    for (std::uint32_t y = 0; y < data->height; ++y)
      std::memcpy(rows[y], pixels.data() + (std::size_t{y + std::uint32_t(rect->y)} * h.width + rect->x) * 4,
                  std::size_t{data->width} * 4);
  }
  bitmap->locked = true;
  return Status::Ok;
}

std::string last_failure_reason() { return formats::failure_reason(); }

Status bitmap_unlock_bits(Bitmap* bitmap, BitmapData* data) {
  if (bitmap == nullptr || data == nullptr || !bitmap->locked) return Status::InvalidParameter;
  bitmap->locked = false;
  return Status::Ok;
}

Status create_hbitmap_from_bitmap(Bitmap* bitmap, DeviceBitmap** device_bitmap, std::uint32_t background) {
  if (bitmap == nullptr || device_bitmap == nullptr) return Status::InvalidParameter;
  auto* made = new (std::nothrow) DeviceBitmap;
  if (made == nullptr) return Status::OutOfMemory;
  if (const Status status = decode_all(*bitmap, made->pixels); status != Status::Ok) {
    delete made;
    return status;
  }
  made->width = bitmap->header.width;
  made->height = bitmap->header.height;
  // Composite over the background colour, channel by channel.
  const unsigned char back[3] = {static_cast<unsigned char>(background), static_cast<unsigned char>(background >> 8),
                                 static_cast<unsigned char>(background >> 16)};
  const unsigned back_alpha = background >> 24;
  for (std::size_t i = 0; i < made->pixels.size(); i += 4) {
    unsigned char* p = &made->pixels[i];
    const unsigned a = p[3];
    for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>((p[c] * a + back[c] * (255 - a) + 127) / 255);
    p[3] = static_cast<unsigned char>(a + back_alpha * (255 - a) / 255);
  }
  *device_bitmap = made;
  return Status::Ok;
}

Status dispose_image(Bitmap* bitmap) {
  if (bitmap == nullptr) return Status::InvalidParameter;
  delete bitmap;
  return Status::Ok;
}

}  // namespace gdiplus
