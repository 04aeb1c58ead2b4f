#include "image/file_limits.h"

#include <algorithm>
#include <ios>

#include "image/io_error.h"
#include "image/raster.h"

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

void check_file_dimensions(std::istream& in, std::uint64_t width, std::uint64_t height,
                           std::uint64_t needed_bytes) {
  const auto shown_width = static_cast<std::int32_t>(std::min<std::uint64_t>(width, INT32_MAX));
  if (width == 0 && height != 0) throw bad(2, shown_width);
  if (width > UINT32_MAX || !layout_of(width * 4, height, 4)) throw bad(2, shown_width);
  if (bytes_left(in) < needed_bytes) throw std::ios_base::failure("file shorter than its picture");
}

}  // namespace img
