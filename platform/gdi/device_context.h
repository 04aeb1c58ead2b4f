#pragma once
// A software device context: drawing calls aimed at one surface. It can record the calls made on
// it, which is how tests see what the code above passed without looking at pixels.

#include <cstdint>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/export.h"
#include "platform/gdi/surface.h"

namespace gdi {

// The arguments of one StretchDIBits call, as recorded.
struct stretch_dib_call {
  int x_dest = 0;
  int y_dest = 0;
  int dest_width = 0;
  int dest_height = 0;
  int x_src = 0;
  int y_src = 0;
  int src_width = 0;
  int src_height = 0;
  const void* bits = nullptr;
  bitmap_info_header header;
  unsigned usage = 0;
  std::uint32_t rop = 0;
};

class TWGDI_API device_context {
 public:
  explicit device_context(surface& target) : target_(&target) {}

  [[nodiscard]] surface& target() const { return *target_; }

  // While on, every drawing call is appended to the log before it draws.
  void record_calls(bool on) { recording_ = on; }
  [[nodiscard]] bool recording() const { return recording_; }
  [[nodiscard]] const std::vector<stretch_dib_call>& stretch_dib_calls() const { return stretch_dib_calls_; }
  void log(const stretch_dib_call& call) { stretch_dib_calls_.push_back(call); }

 private:
  surface* target_;
  bool recording_ = false;
  std::vector<stretch_dib_call> stretch_dib_calls_;
};

// Copies a source rectangle of a DIB into a destination rectangle of the context's surface,
// nearest pixel, clipped to the surface and to the DIB. The source y is measured from the bottom
// row of the picture, whichever order its rows are stored in. Uncompressed DIBs of 1 (palette),
// 24 and 32 bits, DIB_RGB_COLORS and SRCCOPY; sizes must be positive. Answers the number of
// source rows drawn from, or 0 when the call is not one it can draw.
TWGDI_API int StretchDIBits(device_context& dc, int x_dest, int y_dest, int dest_width, int dest_height, int x_src,
                            int y_src, int src_width, int src_height, const void* bits, const bitmap_info* info,
                            unsigned usage, std::uint32_t rop);

}  // namespace gdi
