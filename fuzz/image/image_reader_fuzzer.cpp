// Feeds arbitrary bytes to the BMP, TGA and mask readers: they may refuse them with any standard
// exception, but must never crash, read out of bounds or allocate without bound.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <sstream>
#include <string>

#include "image/bmp_codec.h"
#include "image/mask_file.h"
#include "image/internal/tga_codec.h"

namespace {

template <class Read>
void run(const std::string& bytes, Read read) {
  std::stringbuf buffer(bytes);
  try {
    xtd::bistream in(&buffer);
    read(in);
  } catch (const std::exception&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  img::image<img::bgra> image;
  run(bytes, [&](xtd::bistream& in) { read_bmp_pixels(in, image); });
  run(bytes, [&](xtd::bistream& in) { read_tga_pixels(in, image); });
  img::bitmask mask;
  run(bytes, [&](xtd::bistream& in) { read_mask_bmp(in, mask); });
  return 0;
}
