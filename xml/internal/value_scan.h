#pragma once

#include <cstdint>
#include <cstring>

namespace xml {

// The first byte at or after `at` that is the quote, '<' or '&', or `last`: where a value's
// plain run ends, read or written. Values can be long (stored masks), so eight bytes are tested
// at a time.
// Whether one of the eight bytes of `word` is the quote, '<' or '&'.
inline bool has_value_end(std::uint64_t word, char quote) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t highs = 0x8080808080808080u;
  const auto has_byte = [word](std::uint64_t pattern) {
    const std::uint64_t x = word ^ pattern;
    return ((x - ones) & ~x & highs) != 0;
  };
  return has_byte(ones * static_cast<unsigned char>(quote)) || has_byte(ones * '<') || has_byte(ones * '&');
}

inline const char* value_end(const char* at, const char* last, char quote) {
  for (; last - at >= 8; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    if (has_value_end(word, quote)) break;
  }
  while (at != last && *at != quote && *at != '<' && *at != '&') ++at;
  return at;
}

}  // namespace xml
