#include "image/internal/file_limits.h"

#include <algorithm>
#include <ios>

#include "image/internal/io_error.h"

namespace img {
namespace {

std::uint64_t bytes_left(std::istream& in) {
  const std::istream::pos_type here = in.tellg();
  in.seekg(0, std::ios::end);
  const std::istream::pos_type end = in.tellg();
  in.seekg(here);
  return end > here ? static_cast<std::uint64_t>(end - here) : 0;
}

}  // namespace

void check_image_size(std::uint64_t width, std::uint64_t height) {
  const bool empty_rows = width == 0 && height != 0;
  const bool too_large = width > max_file_side || height > max_file_side || width * height > max_file_pixels;
  if (empty_rows || too_large) throw bad(2, static_cast<std::int32_t>(std::min<std::uint64_t>(width, INT32_MAX)));
}

void check_file_dimensions(std::istream& in, std::uint64_t width, std::uint64_t height,
                           std::uint64_t needed_bytes) {
  check_image_size(width, height);
  if (bytes_left(in) < needed_bytes) throw std::ios_base::failure("file shorter than its picture");
}

}  // namespace img
