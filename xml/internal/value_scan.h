#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace xml {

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

// The first byte at or after `at` that is the quote, '<' or '&', or `last`: where a value's
// plain run ends, read or written. Values can be long (stored masks), so sixteen bytes are
// tested at a time where the processor can, then eight.
inline const char* value_end(const char* at, const char* last, char quote) {
#if defined(__SSE2__)
  const __m128i quote16 = _mm_set1_epi8(quote);
  const __m128i open16 = _mm_set1_epi8('<');
  const __m128i reference16 = _mm_set1_epi8('&');
  for (; last - at >= 16; at += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote16), _mm_cmpeq_epi8(bytes, open16)),
                                      _mm_cmpeq_epi8(bytes, reference16));
    if (const auto found = static_cast<unsigned>(_mm_movemask_epi8(hits)); found != 0)
      return at + std::countr_zero(found);
  }
#endif
  for (; last - at >= 8; at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    if (has_value_end(word, quote)) break;
  }
  while (at != last && *at != quote && *at != '<' && *at != '&') ++at;
  return at;
}

}  // namespace xml
