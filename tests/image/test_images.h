#pragma once
// Small helpers of the image tests: reading a file whole and making an image of random pixels.

#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "image/image.h"

namespace testing_support {

inline std::string read_whole(const std::string& name) {
  std::ifstream in(name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Random pixels, every byte of them including alpha, in the given layout.
inline img::image<img::bgra> random_image(std::uint32_t width, std::uint32_t height, std::uint32_t alignment,
                                          bool top_down) {
  img::image<img::bgra> image;
  image.top_down = top_down ? 1 : 0;
  image.resize(width, height, alignment);
  std::mt19937 pick(width * 31 + height);
  for (auto* row : image.rows)
    for (std::uint32_t x = 0; x < width; ++x)
      row[x] = img::bgra{static_cast<std::uint8_t>(pick()), static_cast<std::uint8_t>(pick()),
                         static_cast<std::uint8_t>(pick()), static_cast<std::uint8_t>(pick())};
  return image;
}

}  // namespace testing_support
