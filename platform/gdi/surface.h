#pragma once
// A 32-bit BGRA pixel surface, top row first: what a device context draws on.

#include <cstdint>
#include <vector>

#include "platform/gdi/export.h"

namespace gdi {

struct surface_pixel {
  std::uint8_t b = 0;
  std::uint8_t g = 0;
  std::uint8_t r = 0;
  std::uint8_t a = 0;
  friend bool operator==(const surface_pixel&, const surface_pixel&) = default;
};

class TWGDI_API surface {
 public:
  // Every pixel starts as zero bytes (black, alpha 0).
  surface(int width, int height);

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] surface_pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  [[nodiscard]] const surface_pixel* row(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  [[nodiscard]] surface_pixel pixel(int x, int y) const { return row(y)[x]; }

 private:
  int width_;
  int height_;
  std::vector<surface_pixel> pixels_;
};

}  // namespace gdi
