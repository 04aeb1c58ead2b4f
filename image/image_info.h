#pragma once

#include <cstdint>
#include <string>

// What a probe learns about an image file without decoding it.
struct ImageInfo {
  std::string file_name;    // as the caller passed it
  std::string format_name;  // "BMP" or "TGA" from the own handler, "???" from the GDI+ handler
  std::int32_t width = 0;
  std::int32_t height = 0;  // the number of rows
  std::int32_t bits_per_pixel = 0;
  bool uncompressed = false;
};
