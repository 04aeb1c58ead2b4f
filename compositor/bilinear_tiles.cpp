#include "compositor/internal/bilinear_tiles.h"

#if defined(__x86_64__)
#include "compositor/internal/avx2_octets.h"
#endif

namespace composite {

#if defined(__x86_64__)
namespace {

using namespace avx2;

#define TW_AVX2_LAMBDA __attribute__((target("avx2"), always_inline))

// Calls read(octet, c) for each column c of the next `columns` columns of the strip, then
// leaves the strip at the column after them.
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

// Bits i - 1 and i of a mask row as bit 1 and bit 0: the bytes that hold them, high to low
// (the same byte twice where both lie in one), shifted down. Column i lies inside the row.
TW_AVX2 std::uint32_t bit_pair(const unsigned char* row, std::int32_t i) {
  const auto left = static_cast<std::uint32_t>(i - 1);
  const std::uint32_t bytes = std::uint32_t{row[left >> 3]} << 8 | row[static_cast<std::uint32_t>(i) >> 3];
  return bytes >> (14 - (left & 7)) & 3;
}

// Four lanes of all ones where bit `shift` of the lane's pair is set.
TW_AVX2 __m256d set_where(__m128i pairs, int shift) {
  const __m128i bit = _mm_and_si128(_mm_srli_epi32(pairs, shift), _mm_set1_epi32(1));
  return _mm256_castsi256_pd(_mm256_cvtepi32_epi64(_mm_sub_epi32(_mm_setzero_si128(), bit)));
}

// Lanes `first` to `first + 3` of the mask value from their bit pairs: a clear bit's product
// is +0, a set bit's the weight itself, so masking the weights forms the same sum.
TW_AVX2 __m128 mask_values(const Octet& q, __m128i above, __m128i below, int first) {
  __m256d m = _mm256_and_pd(set_where(above, 1), _mm256_load_pd(q.w[0] + first));
  m = _mm256_add_pd(m, _mm256_and_pd(set_where(above, 0), _mm256_load_pd(q.w[1] + first)));
  m = _mm256_add_pd(m, _mm256_and_pd(set_where(below, 1), _mm256_load_pd(q.w[2] + first)));
  m = _mm256_add_pd(m, _mm256_and_pd(set_where(below, 0), _mm256_load_pd(q.w[3] + first)));
  return _mm256_cvtpd_ps(m);
}

// The bit pairs of lane r in the rows above and below its position; none where bit r of
// `read` is clear.
struct LanePairs {
  std::uint32_t above, below;
};

TW_AVX2 LanePairs lane_pairs(const MaskView& mask, const Octet& q, int read, int r) {
  if (!(read >> r & 1)) return {0, 0};
  return {bit_pair(mask.rows[q.j[r] - 1], q.i[r]), bit_pair(mask.rows[q.j[r]], q.i[r])};
}

// Lanes r to r + 3 of an octet's pairs, in registers: a vector loaded from the four stores of
// an array waits for them.
TW_AVX2 void quad_pairs(const MaskView& mask, const Octet& q, int read, int r, __m128i& above, __m128i& below) {
  const LanePairs p0 = lane_pairs(mask, q, read, r), p1 = lane_pairs(mask, q, read, r + 1);
  const LanePairs p2 = lane_pairs(mask, q, read, r + 2), p3 = lane_pairs(mask, q, read, r + 3);
  above = _mm_setr_epi32(static_cast<int>(p0.above), static_cast<int>(p1.above), static_cast<int>(p2.above),
                         static_cast<int>(p3.above));
  below = _mm_setr_epi32(static_cast<int>(p0.below), static_cast<int>(p1.below), static_cast<int>(p2.below),
                         static_cast<int>(p3.below));
}

}  // namespace

// The packed read truncates the sum as `weighted` does, with no mask.
[[gnu::target("avx2")]] void read_sample_tile_avx2(const ImageView& image, double step_x, double step_y,
                                                   std::uint32_t columns, bool packed, StripPositions& strip,
                                                   SampleTile& tile) {
  const ImageView source = image;  // copies the tile's stores cannot alias, kept in registers
  const std::uint32_t rows = strip.rows;
  step_strip(source.width, source.height, step_x, step_y, columns, strip, [&](const Octet& q, std::uint32_t c) TW_AVX2_LAMBDA {
    for (std::uint32_t r = 0; r < rows; ++r) {
      const bool inside = q.inside >> r & 1;
      tile.inside[r][c] = inside;
      if (!inside) continue;
      const __m256d sum = source_sum(source.rows, q, static_cast<int>(r));
      _mm_store_ps(reinterpret_cast<float*>(&tile.sample[r][c]), _mm256_cvtpd_ps(sum));
      if (!packed) continue;
      const __m128i words = _mm_packs_epi32(_mm256_cvttpd_epi32(sum), _mm_setzero_si128());
      tile.packed[r][c] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
    }
  });
}

// ((b0 w0 + b1 w1) + b2 w2) + b3 w3 in double precision, as bilinear_mask_value forms it; the
// bits of a pixel outside the bitmap count as clear, which gives its value of 0.
[[gnu::target("avx2")]] void read_mask_tile_avx2(const MaskView& mask, double step_x, double step_y,
                                                 std::uint32_t columns, StripPositions& strip, MaskTile& tile) {
  const MaskView source = mask;
  const std::uint32_t rows = strip.rows;
  const int strip_lanes = (1 << rows) - 1;
  step_strip(source.width, source.height, step_x, step_y, columns, strip, [&](const Octet& q, std::uint32_t c) TW_AVX2_LAMBDA {
    const int read = q.inside & strip_lanes;  // the lanes past the strip's rows are not stored
    __m128i above_low, below_low, above_high, below_high;
    quad_pairs(source, q, read, 0, above_low, below_low);
    quad_pairs(source, q, read, 4, above_high, below_high);
    const __m256 values = _mm256_set_m128(mask_values(q, above_high, below_high, 4),
                                          mask_values(q, above_low, below_low, 0));
    alignas(32) float lanes[kTileRows];
    _mm256_store_ps(lanes, values);
    for (std::uint32_t r = 0; r < rows; ++r) tile.value[r][c] = lanes[r];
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
