#include "platform/vfw/internal/frame_packing.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" {
#include <libswscale/swscale.h>
}

namespace vfw {
namespace {

// Picture rows of an uncompressed frame, top row first whatever the stored order.
struct source_rows {
  const std::uint8_t* base;
  std::size_t stride;
  int height;
  bool bottom_up;
  const std::uint8_t* row(int y) const {
    return base + stride * static_cast<std::size_t>(bottom_up ? height - 1 - y : y);
  }
};

template <class Pixel>
void for_each_pixel(const source_rows& src, int width, int bytes_per_pixel, Pixel pixel) {
  for (int y = 0; y < src.height; ++y) {
    const std::uint8_t* in = src.row(y);
    for (int x = 0; x < width; ++x, in += bytes_per_pixel) pixel(y, x, in);
  }
}

void copy_rows(const source_rows& src, int row_bytes, AVFrame& target) {
  for (int y = 0; y < src.height; ++y) {
    std::memcpy(target.data[0] + std::ptrdiff_t{y} * target.linesize[0], src.row(y), row_bytes);
  }
}

source_rows rows_of(const bitmap_info_header& input, const void* data) {
  return {static_cast<const std::uint8_t*>(data), dib_row_bytes(static_cast<std::uint32_t>(input.width), input.bit_count),
          std::abs(input.height), input.height > 0};
}

// The lent rows belong to the caller, who frees them.
void keep_callers_memory(void*, std::uint8_t*) {}

std::uint8_t* at(AVFrame& f, int plane, int y, int x, int bytes = 1) {
  return f.data[plane] + std::ptrdiff_t{y} * f.linesize[plane] + std::ptrdiff_t{x} * bytes;
}

}  // namespace

frame_packer::frame_packer() = default;
frame_packer::~frame_packer() { sws_freeContext(scaler_); }

bool frame_packer::pack(const bitmap_info_header& input, const void* data, AVFrame& target) {
  const int bpp = input.bit_count / 8;
  if (input.compression != uncompressed || (bpp != 3 && bpp != 4)) return false;
  const int width = input.width;
  const source_rows src = rows_of(input, data);
  if (target.width != width || target.height != src.height) return false;
  const auto format = static_cast<AVPixelFormat>(target.format);

  if (format == AV_PIX_FMT_BGRA && bpp == 4) {
    copy_rows(src, width * 4, target);
  } else if (format == AV_PIX_FMT_0RGB32 && bpp == 3) {
    for_each_pixel(src, width, 3, [&](int y, int x, const std::uint8_t* p) {
      std::uint8_t* out = at(target, 0, y, x, 4);
      out[0] = p[0], out[1] = p[1], out[2] = p[2], out[3] = 0xFF;
    });
  } else if (format == AV_PIX_FMT_RGB24 && bpp == 3) {
    for_each_pixel(src, width, 3, [&](int y, int x, const std::uint8_t* p) {
      std::uint8_t* out = at(target, 0, y, x, 3);
      out[0] = p[2], out[1] = p[1], out[2] = p[0];
    });
  } else if ((format == AV_PIX_FMT_GBRP && bpp == 3) || (format == AV_PIX_FMT_GBRAP && bpp == 4)) {
    // Planes in the order green, blue, red (and alpha).
    for_each_pixel(src, width, bpp, [&](int y, int x, const std::uint8_t* p) {
      *at(target, 0, y, x) = p[1];
      *at(target, 1, y, x) = p[0];
      *at(target, 2, y, x) = p[2];
      if (bpp == 4) *at(target, 3, y, x) = p[3];
    });
  } else {
    const AVPixelFormat from = bpp == 4 ? AV_PIX_FMT_BGRA : AV_PIX_FMT_BGR24;
    scaler_ = sws_getCachedContext(scaler_, width, src.height, from, width, src.height, format,
                                   SWS_BICUBIC, nullptr, nullptr, nullptr);
    if (scaler_ == nullptr) return false;
    // A bottom-up frame is read from its last stored row upwards.
    const std::uint8_t* planes[1] = {src.row(0)};
    const int strides[1] = {src.bottom_up ? -static_cast<int>(src.stride) : static_cast<int>(src.stride)};
    sws_scale(scaler_, planes, strides, 0, src.height, target.data, target.linesize);
  }
  return true;
}

bool frame_packer::fits_as_is(const bitmap_info_header& input, AVPixelFormat format) {
  return input.compression == uncompressed && ((input.bit_count == 32 && format == AV_PIX_FMT_BGRA) ||
                                               (input.bit_count == 24 && format == AV_PIX_FMT_BGR24));
}

bool frame_packer::lend(const bitmap_info_header& input, const void* data, AVPixelFormat format, AVFrame& target) {
  if (!fits_as_is(input, format)) return false;
  const source_rows src = rows_of(input, data);
  const std::size_t bytes = src.stride * static_cast<std::size_t>(src.height);
  target.buf[0] = av_buffer_create(const_cast<std::uint8_t*>(src.base), bytes, keep_callers_memory, nullptr,
                                   AV_BUFFER_FLAG_READONLY);
  if (target.buf[0] == nullptr) return false;
  target.format = format;
  target.width = input.width;
  target.height = src.height;
  target.data[0] = const_cast<std::uint8_t*>(src.row(0));
  target.linesize[0] = src.bottom_up ? -static_cast<int>(src.stride) : static_cast<int>(src.stride);
  return true;
}

}  // namespace vfw
