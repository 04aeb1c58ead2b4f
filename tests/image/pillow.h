#pragma once
// Decoding an image file with Pillow, the outside decoder our readers are checked against. Uses
// Debian's own interpreter, which carries python3-pil (scripts/packages/image.txt).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/image.h"

namespace testing_support {

struct decoded_picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<img::bgra> pixels;  // top row first; alpha as Pillow gives it (255 without alpha)

  [[nodiscard]] img::bgra at(std::uint32_t x, std::uint32_t y) const { return pixels[std::size_t{y} * width + x]; }
};

// The file as Pillow decodes it, converted to RGBA; nothing when Pillow refuses it.
std::optional<decoded_picture> pillow_decode(const std::string& file_name);

// Runs a Python script with Pillow at hand, `argument` as its sys.argv[1]; whether it succeeded.
bool run_pillow_script(const std::string& script, const std::string& argument);

// Compares an image with a decoded picture; `with_alpha` includes the fourth byte. Gives a
// description of the first difference, or an empty string when the pictures agree.
std::string compare_pictures(const img::image<img::bgra>& image, const decoded_picture& picture, bool with_alpha);

}  // namespace testing_support
