#include "compositor/bilinear_tiles.h"

#if defined(__x86_64__)
#include "compositor/avx2_octets.h"
#endif

namespace composite {

#if defined(__x86_64__)
namespace {

using namespace avx2;

#define TW_AVX2_LAMBDA __attribute__((target("avx2"), always_inline))

// Calls read(octet) for each of the next `columns` columns of the strip, then leaves the strip
// at the column after them.
template <class Read>
TW_AVX2 void step_strip(std::uint32_t width, std::uint32_t height, double step_x, double step_y,
                        std::uint32_t columns, StripPositions& strip, const Read& read) {
  const __m256d sx = _mm256_set1_pd(step_x), sy = _mm256_set1_pd(step_y);
  __m256 X = _mm256_load_ps(strip.x), Y = _mm256_load_ps(strip.y);
  Octet q;
  for (std::uint32_t c = 0; c < columns; ++c) {
    octet(width, height, X, Y, q);
    read(q, c);
    X = advanced(X, sx);
    Y = advanced(Y, sy);
  }
  _mm256_store_ps(strip.x, X);
  _mm256_store_ps(strip.y, Y);
}

TW_AVX2 bool bit(const MaskView& mask, std::int32_t i, std::int32_t j) {
  return mask_bit(mask, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(j));
}

}  // namespace

[[gnu::target("avx2")]] void read_sample_tile_avx2(const ImageView& image, double step_x, double step_y,
                                                   std::uint32_t columns, StripPositions& strip, SampleTile& tile) {
  const ImageView source = image;  // a copy the tile's stores cannot alias, kept in registers
  step_strip(source.width, source.height, step_x, step_y, columns, strip, [&](const Octet& q, std::uint32_t c) TW_AVX2_LAMBDA {
    for (std::uint32_t r = 0; r < strip.rows; ++r) {
      tile.inside[r][c] = q.inside >> r & 1;
      if (!tile.inside[r][c]) continue;
      const __m256d sum = source_sum(source.rows, q, static_cast<int>(r));
      _mm_store_ps(reinterpret_cast<float*>(&tile.sample[r][c]), _mm256_cvtpd_ps(sum));
      const __m128i words = _mm_packs_epi32(_mm256_cvttpd_epi32(sum), _mm_setzero_si128());
      tile.packed[r][c] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    }
  });
}

// ((b0 w0 + b1 w1) + b2 w2) + b3 w3 in double precision, as bilinear_mask_value forms it.
[[gnu::target("avx2")]] void read_mask_tile_avx2(const MaskView& mask, double step_x, double step_y,
                                                 std::uint32_t columns, StripPositions& strip, MaskTile& tile) {
  const MaskView source = mask;
  step_strip(source.width, source.height, step_x, step_y, columns, strip, [&](const Octet& q, std::uint32_t c) TW_AVX2_LAMBDA {
    for (std::uint32_t r = 0; r < strip.rows; ++r) {
      if (!(q.inside >> r & 1)) {
        tile.value[r][c] = 0;
        continue;
      }
      const std::int32_t i = q.i[r], j = q.j[r];
      double m = bit(source, i - 1, j - 1) * q.w[0][r];
      m += bit(source, i, j - 1) * q.w[1][r];
      m += bit(source, i - 1, j) * q.w[2][r];
      m += bit(source, i, j) * q.w[3][r];
      tile.value[r][c] = static_cast<float>(m);
    }
  });
}
#undef TW_AVX2_LAMBDA
#endif

bool bilinear_tiles_supported() {
#if defined(__x86_64__)
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

}  // namespace composite
