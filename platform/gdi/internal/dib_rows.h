#pragma once
// Inside the library: reading the rows of a stored DIB as 32-bit pixels, whatever its depth.
#include <cstdlib>
#include <vector>

#include "platform/gdi/dib.h"
#include "platform/gdi/surface.h"

namespace gdi::detail {

class dib_rows {
 public:
  dib_rows(const void* bits, const bitmap_info& info)
      : bits_(static_cast<const unsigned char*>(bits)),
        info_(info),
        width_(info.bmiHeader.biWidth),
        rows_(std::abs(static_cast<std::int64_t>(info.bmiHeader.biHeight))),
        stride_(static_cast<std::size_t>(dib_row_bytes(static_cast<std::uint64_t>(width_), info.bmiHeader.biBitCount))),
        buffer_(info.bmiHeader.biBitCount == 32 ? 0 : static_cast<std::size_t>(width_)) {}

  [[nodiscard]] std::int64_t width() const { return width_; }
  [[nodiscard]] std::int64_t rows() const { return rows_; }
  // True when rows are read in place (32 bits), so that two may be held at once.
  [[nodiscard]] bool direct() const { return info_.bmiHeader.biBitCount == 32; }

  // Picture row r (0 at the top of the picture). Rows other than 32-bit ones are converted
  // into one buffer, so the answer stays valid only until the next call.
  const surface_pixel* row(std::int64_t r) {
    const std::int64_t stored = info_.bmiHeader.biHeight < 0 ? r : rows_ - 1 - r;
    const unsigned char* data = bits_ + static_cast<std::size_t>(stored) * stride_;
    if (direct()) return reinterpret_cast<const surface_pixel*>(data);
    if (r != converted_) {
      for (std::int64_t x = 0; x < width_; ++x) buffer_[static_cast<std::size_t>(x)] = convert(data, x);
      converted_ = r;
    }
    return buffer_.data();
  }

 private:
  surface_pixel convert(const unsigned char* row, std::int64_t x) const {
    if (info_.bmiHeader.biBitCount == 24) return {row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
    const rgb_quad& entry = info_.bmiColors[(row[x / 8] >> (7 - x % 8)) & 1];
    return {entry.rgbBlue, entry.rgbGreen, entry.rgbRed, 0};
  }

  const unsigned char* bits_;
  const bitmap_info& info_;
  std::int64_t width_;
  std::int64_t rows_;
  std::size_t stride_;
  std::vector<surface_pixel> buffer_;
  std::int64_t converted_ = -1;
};

}  // namespace gdi::detail
