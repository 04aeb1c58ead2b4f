#include "compositor/bilinear_rows.h"

#include <algorithm>
#include <climits>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace composite {

#if defined(__x86_64__)
namespace {

#define TW_AVX2 [[gnu::target("avx2"), gnu::always_inline]] inline

// A strip of rows is read in stretches short enough for their positions to stay in L1, each
// stretch in tiles of whole octets. Neighbouring target pixels share most of their source
// neighbours, so where a tile's neighbours fit a small box, the box's pixels are widened to
// doubles once and the tile's sums read them from there; elsewhere each sum widens its own.
constexpr std::uint32_t kStretch = 128;
constexpr std::uint32_t kTileWidth = 16;
constexpr std::uint32_t kTileHeight = 8;
constexpr std::int32_t kBoxWidth = 32;
constexpr std::int32_t kBoxHeight = 16;

// The position chain of one coordinate, v[k + 1] = float(double(v[k]) + step). Within a binade
// of the floats it moves by a constant number of float steps, so its values are guessed as
// v[base] + (k - base) * guess and each guess's successor is formed the exact way. A guess is
// kept only while its predecessor's successor equals it bit for bit: the kept values are the
// chain's own. Where a guess fails, the chain goes on from the successor with a new guess.
struct Chain {
  std::uint32_t base;  // the index of the last value known to be the chain's
  float value;         // that value
  float guess;         // the float step expected from there on
  double step;

  TW_AVX2 float guessed(std::uint32_t k) const {
    return value + static_cast<float>(k - base) * guess;
  }
};

TW_AVX2 Chain start_chain(float value, double step) {
  const float next = static_cast<float>(static_cast<double>(value) + step);
  return {0, value, next - value, step};
}

// The guesses for indices k to k + 7, checked: bit n of `kept` says that the successor of lane
// n is the guess for index k + n + 1.
struct Lanes {
  __m256 guessed;
  __m256 successors;
  int kept;
};

TW_AVX2 Lanes guess_lanes(const Chain& c, std::uint32_t k) {
  const __m256 iota = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256 value = _mm256_set1_ps(c.value);
  const __m256 offsets = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(k - c.base)), iota);
  __m256 guessed = _mm256_add_ps(value, _mm256_mul_ps(offsets, _mm256_set1_ps(c.guess)));
  // The known value itself, not value + 0 * guess: that turns -0 into +0 and infinities into NaN.
  if (k == c.base) guessed = _mm256_blend_ps(guessed, value, 1);
  const __m256d step = _mm256_set1_pd(c.step);
  const __m128 low = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_cvtps_pd(_mm256_castps256_ps128(guessed)), step));
  const __m128 high = _mm256_cvtpd_ps(_mm256_add_pd(_mm256_cvtps_pd(_mm256_extractf128_ps(guessed, 1)), step));
  const __m256 successors = _mm256_set_m128(high, low);
  const __m256i shifted = _mm256_permutevar8x32_epi32(_mm256_castps_si256(guessed), _mm256_setr_epi32(1, 2, 3, 4, 5, 6, 7, 7));
  const __m256i following = _mm256_blend_epi32(shifted, _mm256_castps_si256(_mm256_set1_ps(c.guessed(k + 8))), 0x80);
  const __m256i same = _mm256_cmpeq_epi32(_mm256_castps_si256(successors), following);
  return {guessed, successors, _mm256_movemask_ps(_mm256_castsi256_ps(same))};
}

TW_AVX2 float lane(__m256 v, int n) { return _mm256_cvtss_f32(_mm256_permutevar8x32_ps(v, _mm256_set1_epi32(n))); }

// Lanes 0 to `last` of the guesses from index k on are the chain's values; it goes on with lane
// `last`'s successor.
TW_AVX2 void restart_chain(Chain& c, const Lanes& l, std::uint32_t k, int last) {
  const float next = lane(l.successors, last);
  c.guess = next - lane(l.guessed, last);
  c.value = next;
  c.base = k + static_cast<std::uint32_t>(last) + 1;
}

// Fills xs and ys from index 0 to at least `count` with the positions of both chains, whose
// base values are at index 0. Writes up to 7 entries past that.
TW_AVX2 void fill_positions(Chain& x, Chain& y, std::uint32_t count, float* xs, float* ys) {
  for (std::uint32_t k = 0; k <= count;) {
    const Lanes lx = guess_lanes(x, k);
    const Lanes ly = guess_lanes(y, k);
    _mm256_storeu_ps(xs + k, lx.guessed);
    _mm256_storeu_ps(ys + k, ly.guessed);
    const int kept = lx.kept & ly.kept;
    if (kept == 0xFF) {
      k += 8;
      continue;
    }
    const int last = __builtin_ctz(~kept);
    restart_chain(x, lx, k, last);
    restart_chain(y, ly, k, last);
    k += static_cast<std::uint32_t>(last) + 1;
  }
}

// The neighbourhoods of eight pixels, as `neighbourhood` forms them one at a time.
struct Octet {
  alignas(32) double w[4][8];  // w[n][k]: the weight of neighbour n of pixel k
  alignas(32) std::int32_t i[8];
  alignas(32) std::int32_t j[8];
  int inside;  // bit k: pixel k reads inside the source
};

TW_AVX2 __m256i within(__m256i index, std::uint32_t size) {
  const __m256i bound = _mm256_set1_epi32(static_cast<std::int32_t>(std::min<std::uint32_t>(size, INT32_MAX)));
  return _mm256_and_si256(_mm256_cmpgt_epi32(index, _mm256_setzero_si256()), _mm256_cmpgt_epi32(bound, index));
}

// (X + 0.5) - i, formed in single precision and still exact for every pixel inside: float(i)
// is exact (i is X itself where X is too large for its halves), X - i is exact as X lies within
// half a unit of i, and the sum is a multiple of X's unit in [0, 1]. So the fraction, its
// complement and their products rounded once to single precision are the weights the double
// arithmetic of `neighbourhood` stores.
TW_AVX2 __m256 fraction(__m256 position, __m256i index) {
  return _mm256_add_ps(_mm256_sub_ps(position, _mm256_cvtepi32_ps(index)), _mm256_set1_ps(0.5f));
}

TW_AVX2 void store_weights(__m256 a, __m256 b, double* w) {
  const __m256 product = _mm256_mul_ps(a, b);
  _mm256_store_pd(w, _mm256_cvtps_pd(_mm256_castps256_ps128(product)));
  _mm256_store_pd(w + 4, _mm256_cvtps_pd(_mm256_extractf128_ps(product, 1)));
}

TW_AVX2 void octet(const ImageView& image, const float* xs, const float* ys, Octet& q) {
  const __m256 X = _mm256_loadu_ps(xs);
  const __m256 Y = _mm256_loadu_ps(ys);
  const __m256i i = _mm256_cvtps_epi32(X);  // the default rounding mode: nearest, halves to even
  const __m256i j = _mm256_cvtps_epi32(Y);
  q.inside = _mm256_movemask_ps(_mm256_castsi256_ps(_mm256_and_si256(within(i, image.width), within(j, image.height))));
  _mm256_store_si256(reinterpret_cast<__m256i*>(q.i), i);
  _mm256_store_si256(reinterpret_cast<__m256i*>(q.j), j);
  const __m256 one = _mm256_set1_ps(1.0f);
  const __m256 fx = fraction(X, i);
  const __m256 fy = fraction(Y, j);
  const __m256 gx = _mm256_sub_ps(one, fx);
  const __m256 gy = _mm256_sub_ps(one, fy);
  store_weights(gx, gy, q.w[0]);
  store_weights(fx, gy, q.w[1]);
  store_weights(gx, fy, q.w[2]);
  store_weights(fx, fy, q.w[3]);
}

// A pixel's four bytes as doubles without a conversion instruction: each byte zero-extended
// into the low mantissa bits of 2^52, then 2^52 taken off, exactly.
TW_AVX2 __m256d channels(const img::bgra* p) {
  std::int32_t v;
  std::memcpy(&v, p, sizeof v);
  const __m256i magic = _mm256_set1_epi64x(0x4330000000000000);
  const __m256i mantissas = _mm256_or_si256(magic, _mm256_cvtepu8_epi64(_mm_cvtsi32_si128(v)));
  return _mm256_sub_pd(_mm256_castsi256_pd(mantissas), _mm256_castsi256_pd(magic));
}

// The weighted sum of pixel k's neighbours in neighbour order, truncated. The weights are at
// least 0 and sum to at most 1 + 2^-24, so every channel lies in [0, 255] and needs no mask.
TW_AVX2 __m128i weighted(const Octet& q, int k, __m256d n0, __m256d n1, __m256d n2, __m256d n3) {
  __m256d sum = _mm256_mul_pd(n0, _mm256_broadcast_sd(&q.w[0][k]));
  sum = _mm256_add_pd(sum, _mm256_mul_pd(n1, _mm256_broadcast_sd(&q.w[1][k])));
  sum = _mm256_add_pd(sum, _mm256_mul_pd(n2, _mm256_broadcast_sd(&q.w[2][k])));
  sum = _mm256_add_pd(sum, _mm256_mul_pd(n3, _mm256_broadcast_sd(&q.w[3][k])));
  return _mm256_cvttpd_epi32(sum);
}

// Pixel k of an octet, its neighbours widened from the source.
struct FromSource {
  const ImageView& image;

  TW_AVX2 __m128i operator()(const Octet& q, int k) const {
    const img::bgra* above = image.rows[q.j[k] - 1] + (q.i[k] - 1);
    const img::bgra* below = image.rows[q.j[k]] + (q.i[k] - 1);
    return weighted(q, k, channels(above), channels(above + 1), channels(below), channels(below + 1));
  }
};

// The source pixels of columns left to left + width - 1 and rows top to top + height - 1 (at
// most kBoxWidth by kBoxHeight), widened.
struct Box {
  alignas(32) double pixels[kBoxHeight][kBoxWidth][4];
  std::int32_t left, top;
};

TW_AVX2 void fill_box(const ImageView& image, std::int32_t width, std::int32_t height, Box& box) {
  for (std::int32_t r = 0; r < height; ++r) {
    const img::bgra* row = image.rows[box.top + r] + box.left;
    // The next tiles' parts of the row, whose box lies a tile further on.
    _mm_prefetch(reinterpret_cast<const char*>(row + 2 * kTileWidth), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(row + 3 * kTileWidth), _MM_HINT_T0);
    for (std::int32_t c = 0; c < width; ++c) _mm256_store_pd(box.pixels[r][c], channels(row + c));
  }
}

// Pixel k of an octet whose neighbours all lie in `box`.
struct FromBox {
  const Box& box;

  TW_AVX2 __m128i operator()(const Octet& q, int k) const {
    const double* above = box.pixels[q.j[k] - 1 - box.top][q.i[k] - 1 - box.left];
    const double* below = above + kBoxWidth * 4;
    return weighted(q, k, _mm256_load_pd(above), _mm256_load_pd(above + 4), _mm256_load_pd(below),
                    _mm256_load_pd(below + 4));
  }
};

TW_AVX2 std::uint32_t pack_one(__m128i channels) {
  const __m128i words = _mm_packs_epi32(channels, _mm_setzero_si128());
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}

// Four pixels of the octet from pixel k on, all inside the source, packed together.
template <class Blend>
TW_AVX2 void store_four(const Blend& blend, const Octet& q, int k, img::bgra* out) {
  const __m128i first = _mm_packs_epi32(blend(q, k), blend(q, k + 1));
  const __m128i second = _mm_packs_epi32(blend(q, k + 2), blend(q, k + 3));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(first, second));
}

template <class Blend>
TW_AVX2 void store_octet(const Blend& blend, const Octet& q, img::bgra* out) {
  store_four(blend, q, 0, out);
  store_four(blend, q, 4, out + 4);
}

// The first `count` pixels of an octet, each from the source or the background.
TW_AVX2 void store_some(const ImageView& image, const Octet& q, std::uint32_t background, img::bgra* out,
                        std::uint32_t count) {
  const FromSource blend{image};
  if (q.inside == 0xFF && count == 8) {
    store_octet(blend, q, out);
    return;
  }
  for (std::uint32_t k = 0; k < count; ++k) {
    store_pixel(out + k, q.inside >> k & 1 ? pack_one(blend(q, static_cast<int>(k))) : background);
  }
}

// The octets of one tile: `rows` rows of kTileWidth / 8 octets.
struct Tile {
  Octet octets[kTileHeight][kTileWidth / 8];
  std::uint32_t rows;
};

TW_AVX2 __m256i lanes_min(__m256i v) {
  v = _mm256_min_epi32(v, _mm256_permute2x128_si256(v, v, 1));
  v = _mm256_min_epi32(v, _mm256_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
  return _mm256_min_epi32(v, _mm256_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
}

TW_AVX2 __m256i lanes_max(__m256i v) {
  v = _mm256_max_epi32(v, _mm256_permute2x128_si256(v, v, 1));
  v = _mm256_max_epi32(v, _mm256_shuffle_epi32(v, _MM_SHUFFLE(1, 0, 3, 2)));
  return _mm256_max_epi32(v, _mm256_shuffle_epi32(v, _MM_SHUFFLE(2, 3, 0, 1)));
}

// Sets the box over the neighbours of a whole tile inside the source, if they fit.
TW_AVX2 bool fit_box(const ImageView& image, const Tile& tile, Box& box) {
  __m256i low_i = _mm256_set1_epi32(INT32_MAX), high_i = _mm256_set1_epi32(INT32_MIN);
  __m256i low_j = low_i, high_j = high_i;
  for (std::uint32_t r = 0; r < tile.rows; ++r) {
    for (const Octet& q : tile.octets[r]) {
      if (q.inside != 0xFF) return false;
      const __m256i i = _mm256_load_si256(reinterpret_cast<const __m256i*>(q.i));
      const __m256i j = _mm256_load_si256(reinterpret_cast<const __m256i*>(q.j));
      low_i = _mm256_min_epi32(low_i, i);
      high_i = _mm256_max_epi32(high_i, i);
      low_j = _mm256_min_epi32(low_j, j);
      high_j = _mm256_max_epi32(high_j, j);
    }
  }
  box.left = _mm256_cvtsi256_si32(lanes_min(low_i)) - 1;
  box.top = _mm256_cvtsi256_si32(lanes_min(low_j)) - 1;
  // The neighbours of column i and row j are i - 1, i and j - 1, j: one more than the spans.
  const std::int32_t width = _mm256_cvtsi256_si32(lanes_max(high_i)) - box.left + 1;
  const std::int32_t height = _mm256_cvtsi256_si32(lanes_max(high_j)) - box.top + 1;
  if (width > kBoxWidth || height > kBoxHeight) return false;
  fill_box(image, width, height, box);
  return true;
}

// A strip of up to kTileHeight target rows, read in stretches of kStretch columns: the
// positions of a whole stretch of every row first, then its tiles.
struct Strip {
  img::bgra* out[kTileHeight];
  Chain x[kTileHeight], y[kTileHeight];
  // Room for the positions of the last octet's lanes past the stretch and the chains' overshoot.
  float xs[kTileHeight][kStretch + 16];
  float ys[kTileHeight][kStretch + 16];
  std::uint32_t height;
};

// The positions of the stretch of `count` columns from the chains' current places on; the
// chains are stepped past them.
TW_AVX2 void next_positions(Strip& strip, std::uint32_t count) {
  for (std::uint32_t r = 0; r < strip.height; ++r) {
    fill_positions(strip.x[r], strip.y[r], (count + 7) & ~7u, strip.xs[r], strip.ys[r]);
    strip.x[r] = start_chain(strip.xs[r][count], strip.x[r].step);
    strip.y[r] = start_chain(strip.ys[r][count], strip.y[r].step);
  }
}

// The tile of the stretch from offset `at` on, at target column `column`.
TW_AVX2 void read_tile(const ImageView& image, const Strip& strip, std::uint32_t background, std::uint32_t at,
                       std::uint32_t column) {
  Tile tile;
  tile.rows = strip.height;
  for (std::uint32_t r = 0; r < strip.height; ++r) {
    for (std::uint32_t o = 0; o < kTileWidth / 8; ++o) {
      octet(image, strip.xs[r] + at + 8 * o, strip.ys[r] + at + 8 * o, tile.octets[r][o]);
    }
  }
  Box box;
  if (fit_box(image, tile, box)) {
    const FromBox blend{box};
    for (std::uint32_t r = 0; r < strip.height; ++r) {
      for (std::uint32_t o = 0; o < kTileWidth / 8; ++o) store_octet(blend, tile.octets[r][o], strip.out[r] + column + 8 * o);
    }
    return;
  }
  for (std::uint32_t r = 0; r < strip.height; ++r) {
    for (std::uint32_t o = 0; o < kTileWidth / 8; ++o) {
      store_some(image, tile.octets[r][o], background, strip.out[r] + column + 8 * o, 8);
    }
  }
}

// The columns of the stretch past its last whole tile, fewer than kTileWidth, octet by octet.
TW_AVX2 void read_rest(const ImageView& image, const Strip& strip, std::uint32_t background, std::uint32_t at,
                       std::uint32_t column, std::uint32_t count) {
  for (std::uint32_t r = 0; r < strip.height; ++r) {
    for (std::uint32_t o = at; o < count; o += 8) {
      Octet q;
      octet(image, strip.xs[r] + o, strip.ys[r] + o, q);
      store_some(image, q, background, strip.out[r] + column + (o - at), std::min(8u, count - o));
    }
  }
}

TW_AVX2 void read_strip(const ImageView& image, Strip& strip, std::uint32_t background, std::uint32_t width) {
  for (std::uint32_t start = 0; start < width; start += kStretch) {
    const std::uint32_t count = std::min(kStretch, width - start);
    next_positions(strip, count);
    std::uint32_t at = 0;
    for (; at + kTileWidth <= count; at += kTileWidth) read_tile(image, strip, background, at, start + at);
    if (at < count) read_rest(image, strip, background, at, start + at, count);
  }
}

#undef TW_AVX2

}  // namespace

[[gnu::target("avx2")]] void read_bilinear_rows_avx2(const BilinearSampler<Underlay>& sampler,
                                                     std::uint32_t background, img::bgra* const* target_rows,
                                                     RowBand band, std::uint32_t width) {
  const ImageView image = sampler.source();  // a copy the pixel stores cannot alias, kept in registers
  BilinearSampler<Underlay> start = sampler;
  Strip strip;
  for (std::uint32_t top = band.begin; top < band.end; top += kTileHeight) {
    strip.height = std::min(kTileHeight, band.end - top);
    for (std::uint32_t r = 0; r < strip.height; ++r) {
      start.start_row(top + r);
      strip.out[r] = target_rows[top + r];
      strip.x[r] = start_chain(start.X(), start.step_x());
      strip.y[r] = start_chain(start.Y(), start.step_y());
    }
    read_strip(image, strip, background, width);
  }
}
#endif

BilinearRowsReader bilinear_rows_reader() {
#if defined(__x86_64__)
  if (__builtin_cpu_supports("avx2")) return read_bilinear_rows_avx2;
#endif
  return nullptr;
}

}  // namespace composite
