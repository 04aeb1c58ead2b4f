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

 private:
  SwsContext* scaler_ = nullptr;
};

}  // namespace vfw
