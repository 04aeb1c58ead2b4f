#pragma once
// A segment mask in a project file: the mask as a PNG image whose bytes are stored as lower-case
// hexadecimal text in the attribute "encoded". An empty or missing attribute is an empty mask.

#include <functional>
#include <string>

#include "core/archive.h"
#include "image/bitmask.h"
#include "model/types/frame_size.h"

namespace xml {

// The mask's PNG image as hexadecimal text.
std::string encode_mask(const img::bitmask& mask);
// Fills the mask from the text (white space anywhere ignored, digits of either case); the mask
// reader's errors pass unchanged.
void decode_mask(img::bitmask& mask, const std::string& text);

// Loading replaces the mask (0 x 0 without an image); saving writes nothing for a mask without
// pixels, and raises xml::attribute_not_found for a mask saved through a null node.
void serialize_mask(archive& ar, img::bitmask& mask);

// Loading as above, but the size that the stored image's PNG header gives goes to `check_size`
// before any pixel is decoded, so that a mask of the wrong size is refused before it costs its
// decoding; a stored image without a PNG header raises std::runtime_error. Saving as above.
void serialize_mask(archive& ar, img::bitmask& mask, const std::function<void(FrameSize)>& check_size);

}  // namespace xml
