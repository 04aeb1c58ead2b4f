#include "tracking/internal/float_image.h"

#include <array>
#include <cstring>
#include <immintrin.h>

#include "tracking/internal/cpu_features.h"
#include "tracking/internal/tracking_threads.h"

namespace {

constexpr std::array<std::uint16_t, 256> halves_of_bytes = [] {
  std::array<std::uint16_t, 256> halves{};
  for (int v = 0; v < 256; ++v) halves[v] = img::half_of(static_cast<float>(v));
  return halves;
}();

void convert_row_base(const img::bgra* in, img::bgra_half* out, std::uint32_t width) {
  for (std::uint32_t x = 0; x < width; ++x) {
    std::uint16_t* h = out[x].bits;
    h[0] = halves_of_bytes[in[x].b], h[1] = halves_of_bytes[in[x].g];
    h[2] = halves_of_bytes[in[x].r], h[3] = halves_of_bytes[in[x].a];
  }
}

// Two pixels a step: eight bytes widened to integers, converted to floats and to halves, all
// exact.
[[gnu::target("avx2,f16c")]] void convert_row_avx2(const img::bgra* in, img::bgra_half* out, std::uint32_t width) {
  std::uint32_t x = 0;
  for (; x + 2 <= width; x += 2) {
    std::int64_t bytes;
    std::memcpy(&bytes, in + x, sizeof bytes);
    const __m256 channels = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(bytes)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm256_cvtps_ph(channels, _MM_FROUND_TO_NEAREST_INT));
  }
  convert_row_base(in + x, out + x, width - x);
}

}  // namespace

void img::to_float(FloatImage& target, const image<bgra>& source, bool parallel) {
  target.resize(source.width, source.height, 4);
  static const auto convert =
      HasAvx2AndF16c() ? convert_row_avx2 : convert_row_base;
  const auto rows = [&](std::size_t first, std::size_t end) {
    for (auto y = static_cast<std::uint32_t>(first); y < end; ++y) convert(source.rows[y], target.rows[y], source.width);
  };
  if (parallel) {
    for_region_bands(source.height, rows);
  } else {
    rows(0, source.height);
  }
}
