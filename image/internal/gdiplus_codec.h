#pragma once
// Images and 1-bit masks to and from streams through the imaging layer (platform/gdiplus), in
// BMP, JPEG, GIF, TIFF and PNG. These functions know no file name: their img::io_error carries an
// empty one, which the code that opened the file fills in.

#include <istream>
#include <ostream>
#include <string>

#include "image/bitmask.h"
#include "image/image.h"
#include "platform/gdiplus/gdiplus.h"

namespace img {

// Encoder indices: 0 BMP, 1 JPEG, 2 GIF, 3 TIFF, 4 PNG.
enum encoder_index : int { encoder_bmp = 0, encoder_jpeg = 1, encoder_gif = 2, encoder_tiff = 3, encoder_png = 4 };

// Whether the imaging layer started; the stream functions raise std::runtime_error "GDI+ init
// failed" when it did not.
bool gdiplus_started();

// The index of the encoder of that MIME type in the layer's list, or -1; on success `clsid`
// holds the encoder's class identifier.
int find_image_encoder(const std::wstring& mime_type, gdiplus::Clsid& clsid);

// With `alpha` the four bytes of every pixel are encoded, without it blue, green and red only.
std::ostream& save_image_to_stream(std::ostream& stream, const image<bgra>& picture, int encoder, bool alpha);
// Resizes the image (alignment 4, its row order kept) and fills it; `has_alpha`, when given,
// learns whether the file's own pixels are 32-bit with straight alpha.
std::istream& load_image_from_stream(std::istream& stream, image<bgra>& picture, bool* has_alpha = nullptr);

// A set bit is written as a white pixel, a clear one as black.
std::ostream& save_mask_to_stream(std::ostream& stream, const bitmask& mask, int encoder);
// White pixels become set bits, black ones clear bits (each pixel takes the nearer of the two).
std::istream& load_mask_from_stream(std::istream& stream, bitmask& mask);

}  // namespace img
