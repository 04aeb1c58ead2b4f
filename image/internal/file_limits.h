#pragma once
// The one limit on pictures read from files, which are outside input: every reader (the own BMP
// and TGA codec, the GDI+ handler's PNG, JPEG, GIF, TIFF and BMP decoding, the mask files and the
// masks stored in projects) checks the size a header gives here, before anything is allocated for
// its pixels, and refuses a larger one with the same error.

#include <cstdint>
#include <istream>

namespace img {

// The sides that the 16-bit fields of TGA and GIF can give, and 256 MiB of 32-bit pixels.
constexpr std::uint64_t max_file_side = 65535;
constexpr std::uint64_t max_file_pixels = std::uint64_t{1} << 26;

// Refuses with img::bad mode 2 and the width as value (clamped to the value's range) a picture
// wider or higher than max_file_side, of more than max_file_pixels, or with rows but no columns.
void check_image_size(std::uint64_t width, std::uint64_t height);

// check_image_size, then raises std::ios_base::failure when the stream holds fewer than
// `needed_bytes` from its position on, so that a short file claiming a large picture fails before
// its buffer is allocated.
void check_file_dimensions(std::istream& in, std::uint64_t width, std::uint64_t height,
                           std::uint64_t needed_bytes);

}  // namespace img
