#include "tracking/internal/float_image.h"

#include <cstring>
#include <immintrin.h>

#include "tracking/internal/tracking_threads.h"

namespace {

void convert_row_base(const img::bgra* in, img::bgra_float* out, std::uint32_t width) {
  for (std::uint32_t x = 0; x < width; ++x) out[x] = {float(in[x].b), float(in[x].g), float(in[x].r), float(in[x].a)};
}

// Two pixels a step: eight bytes widened to integers and converted, exactly as one by one.
[[gnu::target("avx2")]] void convert_row_avx2(const img::bgra* in, img::bgra_float* out, std::uint32_t width) {
  std::uint32_t x = 0;
  for (; x + 2 <= width; x += 2) {
    std::int64_t bytes;
    std::memcpy(&bytes, in + x, sizeof bytes);
    const __m256 channels = _mm256_cvtepi32_ps(_mm256_cvtepu8_epi32(_mm_cvtsi64_si128(bytes)));
    _mm256_storeu_ps(&out[x].b, channels);
  }
  convert_row_base(in + x, out + x, width - x);
}

}  // namespace

void img::to_float(image<bgra_float>& target, const image<bgra>& source, bool parallel) {
  target.resize(source.width, source.height, 4);
  static const auto convert = __builtin_cpu_supports("avx2") ? convert_row_avx2 : convert_row_base;
  const auto rows = [&](std::size_t first, std::size_t end) {
    for (auto y = static_cast<std::uint32_t>(first); y < end; ++y) convert(source.rows[y], target.rows[y], source.width);
  };
  if (parallel) {
    for_region_bands(source.height, rows);
  } else {
    rows(0, source.height);
  }
}
