#include "compositor/internal/bilinear_rows.h"

#include <algorithm>

#if defined(__x86_64__)
#include "compositor/internal/avx2_octets.h"
#endif

namespace composite {

#if defined(__x86_64__)
namespace {

using namespace avx2;

// The target is read in strips of 16 rows, whose positions are stepped all at once, a row a
// lane; each strip in stretches of columns short enough for their positions to stay in L1, and
// each stretch in tiles of 16 columns by 8 rows. Neighbouring target pixels share most of their
// source neighbours, so where a tile's neighbours fit a small box, the box's pixels are widened
// to doubles once and the tile's sums read them from there; elsewhere each sum widens its own.
constexpr std::uint32_t kStripHeight = 16;
constexpr std::uint32_t kStretch = 64;
constexpr std::uint32_t kTileWidth = 16;
constexpr std::uint32_t kTileHeight = 8;
constexpr std::int32_t kBoxWidth = 32;
constexpr std::int32_t kBoxHeight = 16;

// Pixel k of an octet, its neighbours widened from the source.
struct FromSource {
  const ImageView& image;

  TW_AVX2 __m128i operator()(const Octet& q, int k) const {
    return _mm256_cvttpd_epi32(source_sum(image.rows, q, k));
  }
};

// The source pixels of columns left to left + width - 1 and rows top to top + height - 1 (at
// most kBoxWidth by kBoxHeight), widened.
struct Box {
  alignas(32) double pixels[kBoxHeight * kBoxWidth * 4];  // row by row, four channels a pixel
  std::int32_t left, top;
};

TW_AVX2 void fill_box(const ImageView& image, std::int32_t width, std::int32_t height, Box& box) {
  for (std::int32_t r = 0; r < height; ++r) {
    const img::bgra* row = image.rows[box.top + r] + box.left;
    // The next tiles' parts of the row, whose box lies a tile further on.
    _mm_prefetch(reinterpret_cast<const char*>(row + 2 * kTileWidth), _MM_HINT_T0);
    _mm_prefetch(reinterpret_cast<const char*>(row + 3 * kTileWidth), _MM_HINT_T0);
    for (std::int32_t c = 0; c < width; ++c) _mm256_store_pd(box.pixels + (r * kBoxWidth + c) * 4, channels(row + c));
  }
}

// Pixel k of an octet whose neighbours all lie in `box`.
struct FromBox {
  const Box& box;

  TW_AVX2 __m128i operator()(const Octet& q, int k) const {
    const double* above = box.pixels + q.at[k];
    const double* below = above + kBoxWidth * 4;
    return weighted(q, k, _mm256_load_pd(above), _mm256_load_pd(above + 4), _mm256_load_pd(below),
                    _mm256_load_pd(below + 4));
  }
};

TW_AVX2 std::uint32_t pack_one(__m128i channels) {
  const __m128i words = _mm_packs_epi32(channels, _mm_setzero_si128());
  return static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
}


// The octets of one tile, one a column: lane r of octet c is the pixel of row r and column c.
struct Tile {
  Octet octets[kTileWidth];
  std::uint32_t rows;     // the rows of the tile that are target rows
  std::uint32_t columns;  // the columns of the tile that are target columns
};

// Pixels c to c + 3 of tile row r, all inside the source, packed together.
template <class Blend>
TW_AVX2 void store_four(const Blend& blend, const Tile& tile, std::uint32_t c, int r, img::bgra* out) {
  const __m128i first = _mm_packs_epi32(blend(tile.octets[c], r), blend(tile.octets[c + 1], r));
  const __m128i second = _mm_packs_epi32(blend(tile.octets[c + 2], r), blend(tile.octets[c + 3], r));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(first, second));
}

// A tile whose pixels all read inside the box.
// Sets each pixel's place in the box, in doubles from its start.
TW_AVX2 void place_in_box(const Box& box, Tile& tile) {
  const __m256i left = _mm256_set1_epi32(box.left + 1), top = _mm256_set1_epi32(box.top + 1);
  static_assert(kBoxWidth == 32, "a box row is a shift by 5");
  for (std::uint32_t c = 0; c < tile.columns; ++c) {
    Octet& q = tile.octets[c];
    const __m256i i = _mm256_sub_epi32(_mm256_load_si256(reinterpret_cast<const __m256i*>(q.i)), left);
    const __m256i j = _mm256_sub_epi32(_mm256_load_si256(reinterpret_cast<const __m256i*>(q.j)), top);
    const __m256i pixel = _mm256_add_epi32(_mm256_slli_epi32(j, 5), i);
    _mm256_store_si256(reinterpret_cast<__m256i*>(q.at), _mm256_slli_epi32(pixel, 2));
  }
}

TW_AVX2 void store_boxed(const Box& box, Tile& tile, img::bgra* const* out, std::uint32_t column) {
  place_in_box(box, tile);
  const FromBox blend{box};
  for (std::uint32_t r = 0; r < tile.rows; ++r) {
    img::bgra* row = out[r] + column;
    const int lane = static_cast<int>(r);
    std::uint32_t c = 0;
    for (; c + 4 <= tile.columns; c += 4) store_four(blend, tile, c, lane, row + c);
    for (; c < tile.columns; ++c) store_pixel(row + c, pack_one(blend(tile.octets[c], lane)));
  }
}

// A tile pixel by pixel, each from the source or the background.
TW_AVX2 void store_each(const ImageView& image, const Tile& tile, std::uint32_t background, img::bgra* const* out,
                        std::uint32_t column) {
  const FromSource blend{image};
  for (std::uint32_t r = 0; r < tile.rows; ++r) {
    img::bgra* row = out[r] + column;
    const int lane = static_cast<int>(r);
    for (std::uint32_t c = 0; c < tile.columns; ++c) {
      const Octet& q = tile.octets[c];
      store_pixel(row + c, q.inside >> lane & 1 ? pack_one(blend(q, lane)) : background);
    }
  }
}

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

// Sets the box over the neighbours of a tile whose pixels all read inside the source, if they
// fit. Lanes past the tile's rows count for nothing.
TW_AVX2 bool fit_box(const ImageView& image, const Tile& tile, Box& box) {
  const int rows = (1 << tile.rows) - 1;
  const __m256i counted = _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(tile.rows)),
                                             _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  const __m256i low = _mm256_set1_epi32(INT32_MAX), high = _mm256_set1_epi32(INT32_MIN);
  __m256i low_i = low, high_i = high, low_j = low, high_j = high;
  for (std::uint32_t c = 0; c < tile.columns; ++c) {
    const Octet& q = tile.octets[c];
    if ((q.inside & rows) != rows) return false;
    const __m256i i = _mm256_load_si256(reinterpret_cast<const __m256i*>(q.i));
    const __m256i j = _mm256_load_si256(reinterpret_cast<const __m256i*>(q.j));
    low_i = _mm256_min_epi32(low_i, _mm256_blendv_epi8(low, i, counted));
    high_i = _mm256_max_epi32(high_i, _mm256_blendv_epi8(high, i, counted));
    low_j = _mm256_min_epi32(low_j, _mm256_blendv_epi8(low, j, counted));
    high_j = _mm256_max_epi32(high_j, _mm256_blendv_epi8(high, j, counted));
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

// Sixteen lanes of floats, one a strip row.
struct StripLanes {
  alignas(32) float v[kStripHeight];
};

// Up to kStripHeight target rows read together: the positions of every row at the current column,
// and those of every column of the current stretch.
struct Strip {
  img::bgra* out[kStripHeight];
  std::uint32_t rows;
  StripLanes x, y;
  StripLanes xs[kStretch], ys[kStretch];
};

// The positions of the next `count` columns, the strip's own stepped past them. The two
// coordinates of both halves of the strip are four chains the processor overlaps.
TW_AVX2 void next_positions(Strip& strip, std::uint32_t count, __m256d step_x, __m256d step_y) {
  __m256 x0 = _mm256_load_ps(strip.x.v), x1 = _mm256_load_ps(strip.x.v + 8);
  __m256 y0 = _mm256_load_ps(strip.y.v), y1 = _mm256_load_ps(strip.y.v + 8);
  for (std::uint32_t c = 0; c < count; ++c) {
    _mm256_store_ps(strip.xs[c].v, x0);
    _mm256_store_ps(strip.xs[c].v + 8, x1);
    _mm256_store_ps(strip.ys[c].v, y0);
    _mm256_store_ps(strip.ys[c].v + 8, y1);
    x0 = advanced(x0, step_x);
    x1 = advanced(x1, step_x);
    y0 = advanced(y0, step_y);
    y1 = advanced(y1, step_y);
  }
  _mm256_store_ps(strip.x.v, x0);
  _mm256_store_ps(strip.x.v + 8, x1);
  _mm256_store_ps(strip.y.v, y0);
  _mm256_store_ps(strip.y.v + 8, y1);
}

// The tile of strip rows `first` to `first + 7` and stretch columns `at` to `at + columns - 1`,
// at target column `column`.
TW_AVX2 void read_tile(const ImageView& image, const Strip& strip, std::uint32_t first, std::uint32_t background,
                       std::uint32_t at, std::uint32_t columns, std::uint32_t column) {
  Tile tile;
  tile.rows = std::min(kTileHeight, strip.rows - first);
  tile.columns = columns;
  for (std::uint32_t c = 0; c < columns; ++c) {
    octet(image.width, image.height, _mm256_loadu_ps(strip.xs[at + c].v + first),
          _mm256_loadu_ps(strip.ys[at + c].v + first), tile.octets[c]);
  }
  Box box;
  if (fit_box(image, tile, box)) {
    store_boxed(box, tile, strip.out + first, column);
  } else {
    store_each(image, tile, background, strip.out + first, column);
  }
}

TW_AVX2 void read_strip(const ImageView& image, Strip& strip, std::uint32_t background, std::uint32_t width,
                        __m256d step_x, __m256d step_y) {
  for (std::uint32_t start = 0; start < width; start += kStretch) {
    const std::uint32_t count = std::min(kStretch, width - start);
    next_positions(strip, count, step_x, step_y);
    for (std::uint32_t first = 0; first < strip.rows; first += kTileHeight) {
      for (std::uint32_t at = 0; at < count; at += kTileWidth) {
        read_tile(image, strip, first, background, at, std::min(kTileWidth, count - at), start + at);
      }
    }
  }
}

}  // namespace

[[gnu::target("avx2")]] void read_bilinear_rows_avx2(const BilinearSampler<Underlay>& sampler,
                                                     std::uint32_t background, img::bgra* const* target_rows,
                                                     RowBand band, std::uint32_t width) {
  const ImageView image = sampler.source();  // a copy the pixel stores cannot alias, kept in registers
  const __m256d step_x = _mm256_set1_pd(sampler.step_x());
  const __m256d step_y = _mm256_set1_pd(sampler.step_y());
  BilinearSampler<Underlay> start = sampler;
  Strip strip;
  for (std::uint32_t top = band.begin; top < band.end; top += kStripHeight) {
    strip.rows = std::min(kStripHeight, band.end - top);
    for (std::uint32_t r = 0; r < kStripHeight; ++r) {
      // Lanes past the band repeat its last row; nothing of theirs is stored.
      start.start_row(top + std::min(r, strip.rows - 1));
      strip.out[r] = target_rows[top + std::min(r, strip.rows - 1)];
      strip.x.v[r] = start.X();
      strip.y.v[r] = start.Y();
    }
    read_strip(image, strip, background, width, step_x, step_y);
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
