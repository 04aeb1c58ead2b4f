#pragma once
// Moves an uncompressed frame (rows of 24-bit BGR or 32-bit BGRA, padded to 4 bytes, in either
// row order) into an encoder's picture, top row first, in the encoder's pixel format.

#include <memory>

extern "C" {
#include <libavutil/frame.h>
}

#include "platform/vfw/bitmap_info.h"

struct SwsContext;

namespace vfw {

class frame_packer {
 public:
  frame_packer();
  ~frame_packer();
  frame_packer(const frame_packer&) = delete;
  frame_packer& operator=(const frame_packer&) = delete;

  // `target` has the input's width and height and is writable. False when the formats don't meet.
  bool pack(const bitmap_info_header& input, const void* data, AVFrame& target);

  // Whether frames of `input` are already laid out as pictures of `format` are: then they can
  // be lent to the encoder as they are.
  static bool fits_as_is(const bitmap_info_header& input, AVPixelFormat format);
  // Makes `target` (empty) a picture over the caller's rows, top row first: a negative line size
  // for bottom-up rows. The caller's memory must stay unchanged while the encoder holds it.
  static bool lend(const bitmap_info_header& input, const void* data, AVPixelFormat format, AVFrame& target);

 private:
  SwsContext* scaler_ = nullptr;
};

}  // namespace vfw
