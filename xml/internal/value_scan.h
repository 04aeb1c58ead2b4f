#pragma once

#include <cstdint>
#include <cstring>

namespace xml {

// The first byte at or after `at` that is the quote, '<' or '&', or `last`: where a value's
// plain run ends, read or written. Values can be long (stored masks), so eight bytes are tested
// at a time.
inline const char* value_end(const char* at, const char* last, char quote) {
  constexpr std::uint64_t ones = 0x0101010101010101u;
  constexpr std::uint64_t highs = 0x8080808080808080u;
  const std::uint64_t quotes = ones * static_cast<unsigned char>(quote);
  const auto has_byte = [](std::uint64_t word, std::uint64_t pattern) {
    const std::uint64_t x = word ^ pattern;
    return ((x - ones) & ~x & highs) != 0;
  };
  for (; last - at >= 8; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    if (has_byte(word, quotes) || has_byte(word, ones * '<') || has_byte(word, ones * '&')) break;
  }
  while (at != last && *at != quote && *at != '<' && *at != '&') ++at;
  return at;
}

}  // namespace xml
