#pragma once
// Small masks written as pictures: one string per row, '#' for a set bit and '.' for a clear one.

#include <string>
#include <vector>

#include "image/bitmask.h"

namespace compositor_test {

inline img::bitmask mask_from(const std::vector<std::string>& picture) {
  const auto width = static_cast<std::uint32_t>(picture.empty() ? 0 : picture[0].size());
  img::bitmask mask(width, static_cast<std::uint32_t>(picture.size()));
  mask.fill(false);
  for (std::uint32_t y = 0; y < mask.height; ++y) {
    for (std::uint32_t x = 0; x < width; ++x) mask.set(x, y, picture[y][x] == '#');
  }
  return mask;
}

inline std::vector<std::string> picture_of(const img::bitmask& mask) {
  std::vector<std::string> picture(mask.height, std::string(mask.width, '.'));
  for (std::uint32_t y = 0; y < mask.height; ++y) {
    for (std::uint32_t x = 0; x < mask.width; ++x) {
      if (mask.get(x, y)) picture[y][x] = '#';
    }
  }
  return picture;
}

}  // namespace compositor_test
