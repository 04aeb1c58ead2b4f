#include "image/bitmask.h"

#include <bit>

namespace img {

void bitmask::set_geometry(std::uint32_t w, std::uint32_t h, std::uint32_t a) {
  const auto layout = layout_of(row_bytes(w), h, a);
  if (!layout) throw std::bad_array_new_length();
  width = w;
  height = h;
  alignment = a;
  stride = layout->stride;
  size = layout->size;
}

void bitmask::fill(bool value) {
  if (data != nullptr) std::memset(data, value ? 0xFF : 0x00, static_cast<std::size_t>(size));
}

void bitmask::invert() {
  for (std::int32_t i = 0; i < size; ++i) data[i] = static_cast<unsigned char>(~data[i]);
}

unsigned bitmask::count() const {
  const std::uint32_t whole = width / 8;
  const unsigned tail_bits = width % 8;
  const auto tail_mask = static_cast<unsigned char>(0xFF00u >> tail_bits);
  unsigned total = 0;
  for (const unsigned char* row : rows) {
    for (std::uint32_t i = 0; i < whole; ++i) total += std::popcount(row[i]);
    if (tail_bits != 0) total += std::popcount(static_cast<unsigned char>(row[whole] & tail_mask));
  }
  return total;
}

}  // namespace img
