#pragma once
// The size a picture's header gives, read without decoding its pixels, so that a size can be
// checked before a large picture costs its decoding: PNG (the IHDR chunk), GIF (the logical
// screen), JPEG (the first frame marker), and BMP and TGA through the own codec.

#include <optional>
#include <string>
#include <string_view>

#include "model/types/frame_size.h"

namespace img {

// Nothing when the bytes do not begin with a PNG signature and a whole IHDR chunk, or when the
// size does not fit a FrameSize.
std::optional<FrameSize> png_header_size(std::string_view bytes);

// Nothing for a file that cannot be read or whose format is none of the above.
std::optional<FrameSize> image_header_size(const std::string& path);

}  // namespace img
