#pragma once
// The arithmetic every composite kernel shares. Results are bit-exact by design: samples are
// single-precision floats, intermediates doubles, stored results single precision, rounded to
// the nearest integer with halves to even; 1/255 is the float kInv255, used by multiplication.
// These files must be built without floating-point contraction and without fast-math.

#include <cmath>
#include <cstdint>
#include <cstring>

#include "image/pixel.h"

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace composite {

inline constexpr float kInv255 = 0.003921569f;
inline constexpr float k255 = 255.0f;

// The four channels of a pixel in img::bgra order (0 blue, 1 green, 2 red, 3 alpha) as one
// vector: the arithmetic on them is element by element, the same IEEE operations as on each
// channel alone, so the results stay bit-exact.
using Float4 = float __attribute__((vector_size(16)));
using Double4 = double __attribute__((vector_size(32)));
using Int4 = std::int32_t __attribute__((vector_size(16)));

// The reads and the arithmetic run once per pixel and source, inside the kernels' loops.
#define TW_PIXEL_INLINE [[gnu::always_inline]] inline
#define TW_PIXEL_LAMBDA __attribute__((always_inline))

// Every kernel is also built for AVX2 and chosen at load time where the processor has it: the
// four-channel double arithmetic then takes one instruction instead of two. The operations and
// their order are the same, so are the results. Not under ThreadSanitizer: the load-time choice
// runs before its runtime is ready and crashes the program.
#if defined(__x86_64__) && defined(__ELF__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define TW_KERNEL [[gnu::target_clones("avx2", "default")]]
#else
#define TW_KERNEL
#endif

// A sample: four single-precision channels, each on the scale 0 to 255.
struct Sample {
  Float4 c = {0, 0, 0, 0};
};

TW_PIXEL_INLINE Double4 widen(Float4 v) { return __builtin_convertvector(v, Double4); }
TW_PIXEL_INLINE Double4 widen(Int4 v) { return __builtin_convertvector(v, Double4); }
TW_PIXEL_INLINE Float4 narrow(Double4 v) { return __builtin_convertvector(v, Float4); }
TW_PIXEL_INLINE Float4 to_float(Int4 v) { return __builtin_convertvector(v, Float4); }
TW_PIXEL_INLINE Int4 truncate(Double4 v) { return __builtin_convertvector(v, Int4); }

// v rounded to the nearest integer, halves to even; INT32_MIN for a value that is not finite or
// lies beyond the 32-bit range, which every index test of the samplers then counts as outside.
TW_PIXEL_INLINE std::int32_t round_half_even(float v) {
#if defined(__SSE2__)
  return _mm_cvtss_si32(_mm_set_ss(v));  // the default rounding mode: nearest, halves to even
#else
  if (!(v >= -2147483648.0f && v < 2147483648.0f)) return INT32_MIN;
  return static_cast<std::int32_t>(std::nearbyint(v));
#endif
}

TW_PIXEL_INLINE Int4 round_half_even(Float4 v) {
#if defined(__SSE2__)
  return reinterpret_cast<Int4>(_mm_cvtps_epi32(reinterpret_cast<__m128>(v)));
#else
  return Int4{round_half_even(v[0]), round_half_even(v[1]), round_half_even(v[2]),
              round_half_even(v[3])};
#endif
}

// Channel results formed in double precision, stored as floats, then rounded.
TW_PIXEL_INLINE Int4 store_channels(Double4 v) { return round_half_even(narrow(v)); }

// The four bytes of a packed pixel as integers, byte k in lane k.
TW_PIXEL_INLINE Int4 unpack(std::uint32_t p) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i bytes = _mm_cvtsi32_si128(static_cast<int>(p));
  return reinterpret_cast<Int4>(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
#else
  return Int4{static_cast<std::int32_t>(p & 0xFF), static_cast<std::int32_t>(p >> 8 & 0xFF),
              static_cast<std::int32_t>(p >> 16 & 0xFF), static_cast<std::int32_t>(p >> 24)};
#endif
}

// The low 8 bits of each lane, lane k into byte k.
TW_PIXEL_INLINE std::uint32_t pack(Int4 v) {
  const Int4 low = v & 0xFF;
#if defined(__SSE2__)
  const __m128i words = _mm_packs_epi32(reinterpret_cast<__m128i>(low), reinterpret_cast<__m128i>(low));
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
  return static_cast<std::uint32_t>(low[0]) | static_cast<std::uint32_t>(low[1]) << 8 |
         static_cast<std::uint32_t>(low[2]) << 16 | static_cast<std::uint32_t>(low[3]) << 24;
#endif
}

TW_PIXEL_INLINE std::uint32_t packed(const img::bgra& p) {
  std::uint32_t v;
  std::memcpy(&v, &p, sizeof v);
  return v;
}

TW_PIXEL_INLINE void store_pixel(img::bgra* at, std::uint32_t packed_pixel) {
  std::memcpy(static_cast<void*>(at), &packed_pixel, sizeof packed_pixel);
}

TW_PIXEL_INLINE Sample floats_of(std::uint32_t p) { return {to_float(unpack(p))}; }
TW_PIXEL_INLINE Sample floats_of(const img::bgra& p) { return floats_of(packed(p)); }

}  // namespace composite
