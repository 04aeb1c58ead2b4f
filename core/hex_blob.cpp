#include "core/hex_blob.h"

#include <cctype>

namespace xml {
namespace {

int digit_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
  return -1;
}

bool is_blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

}  // namespace

std::string encode_hex(std::string_view bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const char byte : bytes) {
    const auto b = static_cast<unsigned char>(byte);
    text += digits[b >> 4];
    text += digits[b & 0x0F];
  }
  return text;
}

std::string decode_hex(std::string_view text) {
  std::string bytes;
  std::size_t pos = 0;
  const auto next_character = [&]() -> int {
    while (pos < text.size() && is_blank(text[pos])) ++pos;
    return pos < text.size() ? text[pos++] : -1;
  };
  for (;;) {
    const int high = next_character();
    const int low = high < 0 ? -1 : next_character();
    if (low < 0) return bytes;
    const int h = digit_value(static_cast<char>(high));
    const int l = digit_value(static_cast<char>(low));
    bytes += static_cast<char>(h < 0 ? 0 : (l < 0 ? h : h * 16 + l));
  }
}

void serialize_encoded(archive& ar, std::string& bytes) {
  static const std::string name = "encoded", empty;
  std::string text = ar.loading ? std::string() : encode_hex(bytes);
  string_binding{&name, &text, &empty}.serialize(ar);
  if (ar.loading) bytes = decode_hex(text);
}

}  // namespace xml
