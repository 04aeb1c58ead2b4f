#include "platform/gdiplus/internal/formats.h"

#include <cstring>
#include <utility>

namespace gdiplus::formats {

void Source::row_bgra(std::uint32_t y, unsigned char* out) const {
  const unsigned char* row = rows[y];
  switch (format) {
    case PixelFormat::Format32bppARGB:
      std::memcpy(out, row, std::size_t{width} * 4);
      return;
    case PixelFormat::Format24bppRGB:
      for (std::uint32_t x = 0; x < width; ++x) {
        std::memcpy(out + x * 4, row + x * 3, 3);
        out[x * 4 + 3] = 255;
      }
      return;
    default:  // 1bppIndexed
      for (std::uint32_t x = 0; x < width; ++x) {
        const std::uint32_t argb = palette[(row[x / 8] >> (7 - x % 8)) & 1];
        out[x * 4] = static_cast<unsigned char>(argb);
        out[x * 4 + 1] = static_cast<unsigned char>(argb >> 8);
        out[x * 4 + 2] = static_cast<unsigned char>(argb >> 16);
        out[x * 4 + 3] = static_cast<unsigned char>(argb >> 24);
      }
      return;
  }
}

namespace {

thread_local std::string reason_of_failure;

}  // namespace

void report_failure(std::string reason) { reason_of_failure = std::move(reason); }
void forget_failure() { reason_of_failure.clear(); }
const std::string& failure_reason() { return reason_of_failure; }

const Format* recognise(Bytes bytes) {
  for (const Format* format : {&png, &jpeg, &gif, &tiff, &bmp})
    if (format->matches(bytes)) return format;
  return nullptr;
}

}  // namespace gdiplus::formats
