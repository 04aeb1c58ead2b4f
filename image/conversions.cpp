#include "image/internal/conversions.h"

#include <bit>
#include <cstring>

#if defined(__x86_64__)
#include <tmmintrin.h>
#endif

namespace img {
namespace {

template <class T, class S, class F>
void convert_rows(image<T>& target, const image<S>& source, F convert) {
  target.resize(source.width, source.height, 4);
  for (std::uint32_t y = 0; y < source.height; ++y) {
    const S* in = source.rows[y];
    T* out = target.rows[y];
    for (std::uint32_t x = 0; x < source.width; ++x) out[x] = convert(in[x]);
  }
}

// Blue, green, red to blue, green, red, 0, portable form: four pixels at a time as three
// little-endian words in and four out.
void widen_bgr_row_plain(const unsigned char* in, unsigned char* out, std::uint32_t width) {
  static_assert(std::endian::native == std::endian::little);
  std::uint32_t x = 0;
  for (; x + 4 <= width; x += 4, in += 12, out += 16) {
    std::uint32_t w[3];
    std::memcpy(w, in, 12);
    const std::uint32_t p[4] = {w[0] & 0xFFFFFFu, (w[0] >> 24 | w[1] << 8) & 0xFFFFFFu,
                                (w[1] >> 16 | w[2] << 16) & 0xFFFFFFu, w[2] >> 8};
    std::memcpy(out, p, 16);
  }
  for (; x < width; ++x, in += 3, out += 4) {
    out[0] = in[0];
    out[1] = in[1];
    out[2] = in[2];
    out[3] = 0;
  }
}

#if defined(__x86_64__)
// The same with byte shuffles, sixteen pixels a step, on processors that have them: widening is
// most of the cost of a 24-bit decode once the file is in memory.
__attribute__((target("ssse3"))) void widen_bgr_row_shuffled(const unsigned char* in, unsigned char* out,
                                                             std::uint32_t width) {
  const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  std::uint32_t x = 0;
  for (; x + 16 <= width; x += 16, in += 48, out += 64) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 32));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_shuffle_epi8(a, spread));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16), _mm_shuffle_epi8(_mm_alignr_epi8(b, a, 12), spread));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 32), _mm_shuffle_epi8(_mm_alignr_epi8(c, b, 8), spread));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 48), _mm_shuffle_epi8(_mm_srli_si128(c, 4), spread));
  }
  widen_bgr_row_plain(in, out, width - x);
}
#endif

}  // namespace

void widen_bgr_row(const unsigned char* in, unsigned char* out, std::uint32_t width) {
#if defined(__x86_64__)
  static const bool shuffles = __builtin_cpu_supports("ssse3");
  if (shuffles) return widen_bgr_row_shuffled(in, out, width);
#endif
  widen_bgr_row_plain(in, out, width);
}

void bgra_to_bgr(image<bgr>& target, const image<bgra>& source) {
  convert_rows(target, source, [](bgra p) { return bgr{p.b, p.g, p.r}; });
}

void bgr_to_bgra(image<bgra>& target, const image<bgr>& source) {
  target.resize(source.width, source.height, 4);
  for (std::uint32_t y = 0; y < source.height; ++y)
    widen_bgr_row(reinterpret_cast<const unsigned char*>(source.rows[y]), reinterpret_cast<unsigned char*>(target.rows[y]),
                  source.width);
}

void rgb555_to_bgra(image<bgra>& target, const image<rgb555>& source) {
  convert_rows(target, source, [](rgb555 p) {
    return bgra{expand5(p.value), expand5(p.value >> 5), expand5(p.value >> 10), 0};
  });
}

}  // namespace img
