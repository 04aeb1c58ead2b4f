#include "platform/vfw/bitmap_info.h"

namespace vfw {

std::string fourcc_text(std::uint32_t code) {
  std::string text(4, ' ');
  for (int i = 0; i < 4; ++i) text[i] = static_cast<char>((code >> (8 * i)) & 0xFF);
  return text;
}

std::uint32_t fourcc_code(std::string_view text) {
  std::uint32_t code = 0;
  for (std::size_t i = 0; i < 4 && i < text.size(); ++i) code |= std::uint32_t(std::uint8_t(text[i])) << (8 * i);
  return code;
}

}  // namespace vfw
