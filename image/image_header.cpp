#include "image/image_header.h"

#include <cstdint>
#include <fstream>
#include <limits>

#include "image/bmp_codec.h"
#include "image/internal/tga_codec.h"

namespace img {
namespace {

// Enough for a JPEG whose frame marker follows the largest application segment.
constexpr std::size_t kHeaderBytes = 1 << 17;

std::uint32_t byte_at(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

std::uint32_t big_endian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | byte_at(bytes, at + static_cast<std::size_t>(i));
  return value;
}

std::optional<FrameSize> size_of(std::uint32_t width, std::uint32_t height) {
  constexpr auto most = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
  if (width > most || height > most) return std::nullopt;
  return FrameSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
}

std::optional<FrameSize> gif_header_size(std::string_view bytes) {
  if (bytes.size() < 10 || (bytes.substr(0, 6) != "GIF87a" && bytes.substr(0, 6) != "GIF89a")) return std::nullopt;
  return size_of(byte_at(bytes, 6) | byte_at(bytes, 7) << 8, byte_at(bytes, 8) | byte_at(bytes, 9) << 8);
}

// The markers SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC) carry the frame's size.
bool is_frame_marker(std::uint32_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<FrameSize> jpeg_header_size(std::string_view bytes) {
  if (bytes.size() < 4 || byte_at(bytes, 0) != 0xFF || byte_at(bytes, 1) != 0xD8) return std::nullopt;
  std::size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (byte_at(bytes, at) != 0xFF) return std::nullopt;
    const std::uint32_t marker = byte_at(bytes, at + 1);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // markers without a segment
      at += 2;
      continue;
    }
    if (is_frame_marker(marker)) {
      if (at + 9 > bytes.size()) return std::nullopt;
      return size_of(big_endian(bytes, at + 7, 2), big_endian(bytes, at + 5, 2));
    }
    at += 2 + big_endian(bytes, at + 2, 2);
  }
  return std::nullopt;
}

std::optional<FrameSize> own_codec_size(const std::string& path, bool bmp) {
  ImageInfo info;
  if (!(bmp ? bmp_info(path, &info) : tga_info(path, &info))) return std::nullopt;
  return FrameSize{info.width, info.height};
}

}  // namespace

std::optional<FrameSize> png_header_size(std::string_view bytes) {
  static constexpr std::string_view signature("\x89PNG\r\n\x1a\n", 8);
  if (bytes.size() < 24 || bytes.substr(0, 8) != signature || bytes.substr(12, 4) != "IHDR") return std::nullopt;
  return size_of(big_endian(bytes, 16, 4), big_endian(bytes, 20, 4));
}

std::optional<FrameSize> image_header_size(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string head(kHeaderBytes, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  head.resize(static_cast<std::size_t>(in.gcount()));
  if (auto size = png_header_size(head)) return size;
  if (auto size = gif_header_size(head)) return size;
  if (auto size = jpeg_header_size(head)) return size;
  return own_codec_size(path, head.substr(0, 2) == "BM");
}

}  // namespace img
