#pragma once
// img::image<P>: every raster of the program, whatever its pixel type. See image/raster.h for the
// storage; rows[0] is always the top row of the picture, whichever order the rows lie in memory.
//
//   img::image<img::bgra> frame(640, 480);   // alignment 4, top-down rows, content not initialised
//   frame.rows[y][x] = img::bgra{0, 0, 255, 0};

#include "image/pixel.h"
#include "image/raster.h"

namespace img {

template <class P>
class image : public detail::raster<P, 8 * sizeof(P)> {
 public:
  explicit image(std::uint32_t width = 0, std::uint32_t height = 0, std::uint32_t alignment = 4) {
    this->resize(width, height, alignment);
  }
  image(image&& other) noexcept : image() { swap(other); }
  image& operator=(image&& other) noexcept {
    swap(other);
    return *this;
  }

  // Exchanges all fields, the buffers' ownership included: how frames change hands without a copy.
  void swap(image& other) noexcept { this->swap_fields(other); }

  // Makes this image a copy of `source` with alignment 4, keeping its own row order.
  image& assign(const image& source) {
    this->assign_from(source);
    return *this;
  }
};

}  // namespace img
