#include "image/mask_blob.h"

#include <sstream>
#include <stdexcept>

#include "core/hex_blob.h"
#include "image/internal/gdiplus_codec.h"
#include "image/image_header.h"

namespace xml {
namespace {

std::string png_of(const img::bitmask& mask) {
  std::ostringstream out;
  img::save_mask_to_stream(out, mask, img::encoder_png);
  return std::move(out).str();
}

void load_png(img::bitmask& mask, const std::string& bytes) {
  std::istringstream in(bytes);
  img::load_mask_from_stream(in, mask);
}

}  // namespace

std::string encode_mask(const img::bitmask& mask) { return encode_hex(png_of(mask)); }

void decode_mask(img::bitmask& mask, const std::string& text) { load_png(mask, decode_hex(text)); }

void serialize_mask(archive& ar, img::bitmask& mask) { serialize_mask(ar, mask, nullptr); }

void serialize_mask(archive& ar, img::bitmask& mask, const std::function<void(FrameSize)>& check_size) {
  std::string bytes;
  if (!ar.loading) {
    if (mask.data == nullptr) return;
    bytes = png_of(mask);
  }
  serialize_encoded(ar, bytes);
  if (!ar.loading) return;
  if (bytes.empty()) {
    mask.resize(0, 0, 4);
    return;
  }
  if (check_size) {
    const std::optional<FrameSize> stored = img::png_header_size(bytes);
    if (!stored) throw std::runtime_error("segment mask is not a PNG image");
    check_size(*stored);
  }
  load_png(mask, bytes);
}

}  // namespace xml
