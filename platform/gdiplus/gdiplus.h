#pragma once
// The imaging layer that the image files stand on: start-up, the encoder list, bitmaps made over
// the caller's pixels, over a device-independent bitmap or from an encoded stream, locking pixels
// into the caller's rows, saving to a stream, and the 1-bit conversion of a device bitmap. BMP,
// JPEG, GIF, TIFF and PNG are decoded and encoded here (libpng, libjpeg-turbo, giflib, libtiff).
//
//   gdiplus::Bitmap* bitmap = nullptr;
//   if (gdiplus::create_bitmap_from_stream(&stream, &bitmap) == gdiplus::Status::Ok) { ...
//   gdiplus::dispose_image(bitmap); }

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/gdi/dib.h"
#include "platform/gdiplus/stream.h"

namespace gdiplus {

enum class Status {
  Ok,
  GenericError,
  InvalidParameter,
  OutOfMemory,
  NotImplemented,
  Win32Error,  // the stream refused to move its bytes
  UnknownImageFormat,
};

// The pixel formats the layer knows; memory layouts are little-endian words, so 32bppARGB lies
// in memory as blue, green, red, alpha and 24bppRGB as blue, green, red.
enum class PixelFormat : std::uint32_t {
  Undefined = 0,
  Format1bppIndexed,
  Format4bppIndexed,
  Format8bppIndexed,
  Format24bppRGB,
  Format32bppRGB,
  Format32bppARGB,
  Format32bppPARGB,
  Format48bppRGB,
  Format64bppARGB,
};

struct Clsid {
  std::uint32_t value = 0;
  friend bool operator==(const Clsid&, const Clsid&) = default;
};

struct ImageCodecInfo {
  Clsid clsid;
  const wchar_t* mime_type = nullptr;
};

struct Rect {
  std::int32_t x = 0, y = 0, width = 0, height = 0;
};

enum LockMode : std::uint32_t { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };

// A lock's buffer description: with ImageLockModeUserInputBuf the caller fills it and the pixels
// go to its rows; `stride` is negative for rows that lie bottom row first.
struct BitmapData {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::int32_t stride = 0;
  PixelFormat format = PixelFormat::Undefined;
  void* scan0 = nullptr;
};


struct Bitmap;         // an image of the layer
struct DeviceBitmap;   // a device bitmap made from one
struct DeviceContext;  // a memory device context

struct StartupInput {
  std::uint32_t version = 1;
  void* debug_callback = nullptr;
  bool suppress_background_thread = false;
  bool suppress_external_codecs = false;
};

Status startup(const StartupInput& input);

// The installed encoders: their number and the byte size of the list, then the list itself.
Status get_image_encoders_size(std::uint32_t* count, std::uint32_t* size);
Status get_image_encoders(std::uint32_t count, std::uint32_t size, ImageCodecInfo* encoders);

// A bitmap over the caller's pixels, which must outlive it. `scan0` is picture row 0.
Status create_bitmap_from_scan0(std::int32_t width, std::int32_t height, std::int32_t stride,
                                PixelFormat format, unsigned char* scan0, Bitmap** bitmap);
// A bitmap over a device-independent bitmap (1 bit per pixel with its two palette entries).
Status create_bitmap_from_gdi_dib(const gdi::bitmap_info* info, void* bits, Bitmap** bitmap);
// Reads the whole stream from its current position and recognises the format; decoding the
// pixels waits for the first lock.
Status create_bitmap_from_stream(Stream* stream, Bitmap** bitmap);
// The same over bytes in memory (the decoders' entry for fuzzing and benchmarks).
Status create_bitmap_from_memory(const unsigned char* bytes, std::size_t count, Bitmap** bitmap);

Status save_image_to_stream(Bitmap* bitmap, Stream* stream, const Clsid* encoder, const void* parameters);

// Width and height are 0 for a null bitmap.
Status get_image_width(Bitmap* bitmap, std::uint32_t* width);
Status get_image_height(Bitmap* bitmap, std::uint32_t* height);
// The format the file's pixels have (not the one a lock converts them to).
Status get_image_pixel_format(Bitmap* bitmap, PixelFormat* format);

// Only reading into the caller's buffer (ImageLockModeRead | ImageLockModeUserInputBuf) in
// Format32bppARGB is offered: the one lock the image files make.
Status bitmap_lock_bits(Bitmap* bitmap, const Rect* rect, std::uint32_t flags, PixelFormat format, BitmapData* data);
// Why the last of those calls on this thread that failed in a decoder failed, in the decoder's
// words ("PNG decoder: IDAT: CRC error"); empty when that call succeeded or the decoder said
// nothing. Real GDI+ has no such call: its status alone says too little to a user.
std::string last_failure_reason();
Status bitmap_unlock_bits(Bitmap* bitmap, BitmapData* data);

// A device bitmap of the picture composited over `background` (0xAARRGGBB).
Status create_hbitmap_from_bitmap(Bitmap* bitmap, DeviceBitmap** device_bitmap, std::uint32_t background);
Status dispose_image(Bitmap* bitmap);

// The device-context side of the 1-bit path.
DeviceContext* create_compatible_dc(DeviceContext* context);
// Converts `count` rows from `first` of the device bitmap into `bits` in the DIB layout that
// `info` describes (1 bit per pixel: each pixel takes the nearer of its two palette entries). Answers the
// number of rows converted, 0 on failure.
int get_dib_bits(DeviceContext* context, DeviceBitmap* device_bitmap, std::uint32_t first, std::uint32_t count,
                 void* bits, const gdi::bitmap_info* info);
bool delete_dc(DeviceContext* context);
bool delete_object(DeviceBitmap* device_bitmap);

}  // namespace gdiplus
