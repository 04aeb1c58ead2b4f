#pragma once
// Decoding BMP and TGA files with netpbm's bmptopnm and tgatoppm: a second outside decoder for the
// files our writers make.

#include <optional>
#include <string>

#include "tests/image/pillow.h"

namespace testing_support {

// The file's colours (alpha 255) as netpbm decodes it, chosen by its extension (.bmp or .tga);
// nothing when netpbm refuses it or gives something other than a colour picture.
std::optional<decoded_picture> netpbm_decode(const std::string& file_name);

}  // namespace testing_support
