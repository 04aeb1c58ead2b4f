#include "tracking/internal/score_windows.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <immintrin.h>
#include <utility>

#include "tracking/internal/cpu_features.h"
#include "tracking/internal/tracking_threads.h"

namespace {

// Largest squared distance of two colours of bytes over three channels.
constexpr double max_colour_distance = 3.0 * 255.0 * 255.0;

// Window rows are padded to a whole number of vector lanes; a row whose candidates all lie
// inside the image is summed over the padding too, into cells nothing reads.
constexpr int lanes = 8;

int padded(int side) { return (side + lanes - 1) / lanes * lanes; }

// Colour planes of the part of a working image that the windows read, in 16-bit integers, for
// the squared-distance score: byte colours give integer errors whose sums are exact in any
// order, so they can be added up in integer lanes and still equal the floating-point sums of
// the general loop. Blue and green lie in pairs, red beside a zero, so that one multiply-add
// squares and sums a pair. Only the reached rectangle is held: at eight bytes a pixel, planes of
// the whole frame would outweigh the frame itself.
struct BytePlanes {
  int width = 0;  // of the image
  int height = 0;
  int left = 0, top = 0;  // the rectangle's first pixel in the image
  int stride = 0;         // pixels per row of the planes
  std::vector<std::int16_t> bg, r0;

  // The rectangle [x_first, x_end) x [y_first, y_end) of the image; false when a channel there
  // holds a value that is not a byte.
  bool Load(const FloatImage& image, int x_first, int x_end, int y_first, int y_end) {
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    left = x_first, top = y_first, stride = x_end - x_first;
    // Beyond the last pixel, room for the widest run a window row is padded to.
    const std::size_t n = static_cast<std::size_t>(stride) * (y_end - y_first) + lanes;
    fit(bg, 2 * n), fit(r0, 2 * n);
    static const auto convert =
        HasAvx2AndF16c() ? convert_row_avx2 : convert_row_base;
    std::atomic<bool> bytes{true};
    for_region_bands(static_cast<std::size_t>(y_end - y_first), [&](std::size_t first, std::size_t end) {
      bool band_bytes = true;
      for (auto row = static_cast<int>(first); row < static_cast<int>(end); ++row) {
        const std::size_t at = 2 * static_cast<std::size_t>(row) * stride;
        band_bytes &= convert(image.rows[y_first + row] + x_first, stride, bg.data() + at, r0.data() + at);
      }
      if (!band_bytes) bytes.store(false, std::memory_order_relaxed);
    });
    return bytes.load(std::memory_order_relaxed);
  }

  // A plane that must grow is made anew at its exact size: growing in place would copy the old
  // content, which the load overwrites, and leave up to as much again unused.
  static void fit(std::vector<std::int16_t>& plane, std::size_t size) {
    if (plane.capacity() < size) {
      plane = {};
      plane.reserve(size);
    }
    plane.resize(size);
  }

  // Where the pixel (x, y) of the image lies in the planes, in 16-bit elements.
  std::ptrdiff_t At(int x, int y) const {
    return 2 * (static_cast<std::ptrdiff_t>(y - top) * stride + (x - left));
  }

  static bool convert_row_base(const img::bgra_half* row, int width, std::int16_t* out_bg, std::int16_t* out_r0) {
    bool bytes = true;
    for (int x = 0; x < width; ++x) {
      const img::bgra_float p = row[x];
      out_bg[2 * x] = byte_of(p.b, bytes);
      out_bg[2 * x + 1] = byte_of(p.g, bytes);
      out_r0[2 * x] = byte_of(p.r, bytes);
      out_r0[2 * x + 1] = 0;
    }
    return bytes;
  }

  // Two pixels a step, one in each half of the vector: the channels converted and checked at
  // once (alpha left out), then each pixel's blue, green and red moved to the low bytes of its
  // words and stored as its two pairs.
  [[gnu::target("avx2,f16c")]] static bool convert_row_avx2(const img::bgra_half* row, int width, std::int16_t* out_bg,
                                                       std::int16_t* out_r0) {
    const __m256 lowest = _mm256_setzero_ps(), highest = _mm256_set1_ps(255.0f);
    const __m256 colour = _mm256_castsi256_ps(_mm256_setr_epi32(-1, -1, -1, 0, -1, -1, -1, 0));
    const __m256i pairs = _mm256_setr_epi8(0, 1, 4, 5, 8, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                           0, 1, 4, 5, 8, 9, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    __m256 wrong = _mm256_setzero_ps();
    int x = 0;
    for (; x + 2 <= width; x += 2) {
      const __m256 v = _mm256_cvtph_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x)));
      const __m256i i = _mm256_cvttps_epi32(v);
      const __m256 exact = _mm256_and_ps(_mm256_cmp_ps(_mm256_cvtepi32_ps(i), v, _CMP_EQ_OQ),
                                         _mm256_and_ps(_mm256_cmp_ps(v, lowest, _CMP_GE_OQ),
                                                       _mm256_cmp_ps(v, highest, _CMP_LE_OQ)));
      wrong = _mm256_or_ps(wrong, _mm256_andnot_ps(exact, colour));
      // Words: blue, green, red, 0 of each pixel, in the low eight bytes of its half.
      const __m256i words = _mm256_shuffle_epi8(i, pairs);
      const std::int64_t first = _mm256_extract_epi64(words, 0), second = _mm256_extract_epi64(words, 2);
      const auto store = [](std::int16_t* bg, std::int16_t* r0, std::int64_t w) {
        const auto u = static_cast<std::uint64_t>(w);
        bg[0] = static_cast<std::int16_t>(u & 0xffff), bg[1] = static_cast<std::int16_t>(u >> 16 & 0xffff);
        r0[0] = static_cast<std::int16_t>(u >> 32 & 0xffff), r0[1] = 0;
      };
      store(out_bg + 2 * x, out_r0 + 2 * x, first);
      store(out_bg + 2 * x + 2, out_r0 + 2 * x + 2, second);
    }
    const bool rest = convert_row_base(row + x, width - x, out_bg + 2 * x, out_r0 + 2 * x);
    return rest && _mm256_movemask_ps(wrong) == 0;
  }

  static std::int16_t byte_of(float v, bool& bytes) {
    // Bitwise, not short-circuit: the conversion loops then run without a branch per channel.
    const bool in_range = (v >= 0.0f) & (v <= 255.0f);
    const auto i = static_cast<std::int16_t>(in_range ? v : 0.0f);
    bytes &= in_range & (static_cast<float>(i) == v);
    return i;
  }
};

// One key pixel's squared distances added to the rows j_first..j_end-1 of a window, columns
// k_first..k_end-1; the q planes point at the next image's pixel for cell (j_first, 0).
struct PixelRun {
  const std::int16_t *q_bg, *q_r0;
  int row_step;  // in pixels
  int j_first, j_end, k_first, k_end;
  std::int32_t k0, k1, k2;
};

void add_distances_base(std::int32_t* acc, int acc_stride, const PixelRun& p) {
  for (int j = p.j_first; j < p.j_end; ++j) {
    std::int32_t* __restrict a = acc + static_cast<std::ptrdiff_t>(j) * acc_stride;
    const std::int16_t* __restrict bg = p.q_bg + 2 * static_cast<std::ptrdiff_t>(j - p.j_first) * p.row_step;
    const std::int16_t* __restrict r0 = p.q_r0 + 2 * static_cast<std::ptrdiff_t>(j - p.j_first) * p.row_step;
    for (int k = p.k_first; k < p.k_end; ++k) {
      const std::int32_t d0 = p.k0 - bg[2 * k], d1 = p.k1 - bg[2 * k + 1], d2 = p.k2 - r0[2 * k];
      a[k] += d0 * d0 + d1 * d1 + d2 * d2;
    }
  }
}

// A run from column 0 over a whole number of lanes goes eight cells a step, each pair of colour
// differences squared and summed by one multiply-add.
// Steps is the run's number of vector steps when known at compile time (the usual window
// sides), 0 for any other: a fixed count unrolls the row.
template <int Steps>
[[gnu::target("avx2"), gnu::always_inline]] inline void add_distances_steps(std::int32_t* acc, int acc_stride,
                                                                             const PixelRun& p) {
  const int steps = Steps != 0 ? Steps : p.k_end / lanes;
  const auto pair = static_cast<std::uint32_t>(p.k1) << 16 | static_cast<std::uint32_t>(p.k0);
  const __m256i key_bg = _mm256_set1_epi32(static_cast<std::int32_t>(pair));
  const __m256i key_r0 = _mm256_set1_epi32(p.k2);
  const std::ptrdiff_t q_step = 2 * static_cast<std::ptrdiff_t>(p.row_step);
  const std::int16_t* bg = p.q_bg;
  const std::int16_t* r0 = p.q_r0;
  std::int32_t* a = acc + static_cast<std::ptrdiff_t>(p.j_first) * acc_stride;
  for (int j = p.j_first; j < p.j_end; ++j, bg += q_step, r0 += q_step, a += acc_stride) {
    for (int s = 0; s < steps; ++s) {
      const __m256i q_bg = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bg + 2 * lanes * s));
      const __m256i q_r0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0 + 2 * lanes * s));
      const __m256i d_bg = _mm256_sub_epi16(key_bg, q_bg);
      const __m256i d_r0 = _mm256_sub_epi16(key_r0, q_r0);
      const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(d_bg, d_bg), _mm256_madd_epi16(d_r0, d_r0));
      __m256i* cell = reinterpret_cast<__m256i*>(a + lanes * s);
      _mm256_storeu_si256(cell, _mm256_add_epi32(_mm256_loadu_si256(cell), sum));
    }
  }
}

[[gnu::target("avx2")]] void add_distances_avx2(std::int32_t* acc, int acc_stride, const PixelRun& p) {
  if (p.k_first != 0 || p.k_end % lanes != 0) return add_distances_base(acc, acc_stride, p);
  switch (p.k_end / lanes) {
    case 1:
      return add_distances_steps<1>(acc, acc_stride, p);
    case 2:
      return add_distances_steps<2>(acc, acc_stride, p);
    case 5:
      return add_distances_steps<5>(acc, acc_stride, p);
    default:
      return add_distances_steps<0>(acc, acc_stride, p);
  }
}

// Four pixels whose runs cover the whole window: their distances to a cell are added up in
// registers, so that each cell of the window is read and written once for the four. The runs
// share the planes' row step.
template <int Steps>
[[gnu::target("avx2"), gnu::always_inline]] inline void add_four_distances_steps(std::int32_t* acc, int acc_stride,
                                                                                  const PixelRun* runs) {
  const int steps = Steps != 0 ? Steps : runs[0].k_end / lanes;
  __m256i key_bg[4], key_r0[4];
  const std::int16_t *bg[4], *r0[4];
  for (int p = 0; p < 4; ++p) {
    const auto pair = static_cast<std::uint32_t>(runs[p].k1) << 16 | static_cast<std::uint32_t>(runs[p].k0);
    key_bg[p] = _mm256_set1_epi32(static_cast<std::int32_t>(pair));
    key_r0[p] = _mm256_set1_epi32(runs[p].k2);
    bg[p] = runs[p].q_bg, r0[p] = runs[p].q_r0;
  }
  const std::ptrdiff_t q_step = 2 * static_cast<std::ptrdiff_t>(runs[0].row_step);
  std::int32_t* a = acc;
  for (int j = 0; j < runs[0].j_end; ++j, a += acc_stride) {
    const std::ptrdiff_t row = j * q_step;
    for (int s = 0; s < steps; ++s) {
      __m256i sum = _mm256_setzero_si256();
      for (int p = 0; p < 4; ++p) {
        const __m256i q_bg = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bg[p] + row + 2 * lanes * s));
        const __m256i q_r0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(r0[p] + row + 2 * lanes * s));
        const __m256i d_bg = _mm256_sub_epi16(key_bg[p], q_bg), d_r0 = _mm256_sub_epi16(key_r0[p], q_r0);
        sum = _mm256_add_epi32(sum, _mm256_add_epi32(_mm256_madd_epi16(d_bg, d_bg), _mm256_madd_epi16(d_r0, d_r0)));
      }
      __m256i* cell = reinterpret_cast<__m256i*>(a + lanes * s);
      _mm256_storeu_si256(cell, _mm256_add_epi32(_mm256_loadu_si256(cell), sum));
    }
  }
}

[[gnu::target("avx2")]] void add_four_distances_avx2(std::int32_t* acc, int acc_stride, const PixelRun* runs) {
  switch (runs[0].k_end / lanes) {
    case 1:
      return add_four_distances_steps<1>(acc, acc_stride, runs);
    case 2:
      return add_four_distances_steps<2>(acc, acc_stride, runs);
    case 5:
      return add_four_distances_steps<5>(acc, acc_stride, runs);
    default:
      return add_four_distances_steps<0>(acc, acc_stride, runs);
  }
}

void add_four_distances_base(std::int32_t* acc, int acc_stride, const PixelRun* runs) {
  for (int p = 0; p < 4; ++p) add_distances_base(acc, acc_stride, runs[p]);
}

// The key pixels of every region by a counting sort in bands of the map: each band counts its
// pixels of every region, and writes them where the bands before it leave off, so that the
// order is the raster order.
RegionMotionEngine::KeyPixels group_key_pixels(const RegionMotionEngine& engine) {
  RegionMotionEngine::KeyPixels groups;
  std::vector<int>& first = groups.first;
  std::vector<IntPoint>& pixels = groups.pixels;
  const std::size_t regions = engine.Regions.size(), size = engine.RegionMap.size();
  // The result is the same for any number of bands; each band costs a count per region.
  const std::uint32_t bands = std::clamp(element_parts(size), 1u, 4 * tracking_thread_count());
  std::vector<int> at(static_cast<std::size_t>(bands) * regions, 0);  // band by band
  const auto each_band = [&](const auto& body) {
    core::for_bands(bands, tracking_thread_count(), [&](std::uint32_t b) {
      body(&at[static_cast<std::size_t>(b) * regions], core::band_start(static_cast<std::uint32_t>(size), bands, b),
           core::band_start(static_cast<std::uint32_t>(size), bands, b + 1));
    });
  };
  each_band([&](int* counts, std::size_t p, std::size_t end) {
    for (; p < end; ++p)
      if (const int i = engine.RegionMap[p]; i >= 0) ++counts[i];
  });
  // Each region's total over the bands and then each band's start in it, on the threads by
  // regions; only the regions' starts are added up in one pass.
  first.assign(regions + 1, 0);
  const auto by_regions = [&](const auto& body) {
    for_region_bands(regions, [&](std::size_t begin, std::size_t end) {
      for (std::uint32_t b = 0; b < bands; ++b) body(&at[static_cast<std::size_t>(b) * regions], begin, end);
    });
  };
  by_regions([&](const int* counts, std::size_t i, std::size_t end) {
    for (; i < end; ++i) first[i + 1] += counts[i];
  });
  for (std::size_t i = 0; i < regions; ++i) first[i + 1] += first[i];
  std::vector<int> running(first.begin(), first.end() - 1);
  by_regions([&](int* starts, std::size_t i, std::size_t end) {
    for (; i < end; ++i) {
      const int count = starts[i];
      starts[i] = running[i];
      running[i] += count;
    }
  });
  const int total = first[regions];
  pixels.resize(static_cast<std::size_t>(total));
  each_band([&](int* next, std::size_t p, std::size_t end) {
    if (p == end) return;
    // One division for the band's first pixel; the coordinates then step along.
    int x = engine.MapLeft + static_cast<int>(p % engine.MapWidth);
    int y = engine.MapTop + static_cast<int>(p / engine.MapWidth);
    for (; p < end; ++p) {
      if (const int i = engine.RegionMap[p]; i >= 0) pixels[static_cast<std::size_t>(next[i]++)] = {x, y};
      if (++x == engine.MapRight()) x = engine.MapLeft, ++y;
    }
  });
  return groups;
}

// Counts from the run marks of each window row (kept where `counts` is given), and scores as the
// general loop leaves them: minus the sum (from 0.0, so that no evidence of error stays +0.0)
// over the count. `everywhere` counts the pixels whose runs cover the whole window and left no
// marks.
void finish_window(Table2D<double>& scores, Table2D<int>* counts, const std::vector<std::int32_t>& acc,
                   const std::vector<int>& marks, int everywhere, int w_side, int acc_stride, double worst) {
  for (int j = 0; j < w_side; ++j) {
    int running = everywhere;
    for (int k = 0; k < w_side; ++k) {
      running += marks[j * (w_side + 1) + k];
      if (counts) (*counts)[j][k] = running;
      const double sum = static_cast<double>(acc[static_cast<std::size_t>(j) * acc_stride + k]);
      scores[j][k] = running > 0 ? (0.0 - sum) / running : worst;
    }
  }
}

// The squared-distance windows of byte colours, summed exactly in integers, one region at a
// time: the next image's reached rows in planes and the key's colours in bytes, made once for
// all the regions.
class ByteDistances {
 public:
  // The work tables of one thread's regions.
  struct Scratch {
    std::vector<std::int32_t> acc;
    std::vector<int> marks;
  };

  // False, with nothing changed, when the images are not of bytes or a window's sum could leave
  // 32 bits.
  static bool Fits(const RegionMotionEngine& engine) {
    constexpr int max_pixels = static_cast<int>(2147483647 / max_colour_distance);
    for (const RegionRecord& region : engine.Regions)
      if (region.PixelCount > max_pixels) return false;
    return true;
  }

  // The key's pixels and bytes are the engine's own where its statistics hold for `key`.
  template <class KeyPixel>
  ByteDistances(RegionMotionEngine& engine, const img::image<KeyPixel>& key, int r)
      : r_(r), w_side_(2 * r + 1), acc_stride_(padded(w_side_)) {
    const bool cached = engine.StatsValid && static_cast<const void*>(&key) == engine.KeyImage;
    if (!cached) own_ = group_key_pixels(engine);
    groups_ = cached ? &engine.KeyPixelCache : &own_;
  }

  // False when a colour of either image that a window reads is not a byte.
  template <class KeyPixel>
  bool Load(const RegionMotionEngine& engine, const img::image<KeyPixel>& key, const FloatImage& next) {
    if (!KeyBytes(key)) return false;
    const RegionMotionEngine::KeyPixels& groups = *groups_;
    // The rectangle of the next image that any candidate reaches: the rows from each region's
    // first and last pixel (they are in raster order), the columns from all of them.
    int x_first = static_cast<int>(next.width), x_end = 0;
    int y_first = static_cast<int>(next.height), y_end = 0;
    for (std::size_t i = 0; i < engine.Regions.size(); ++i) {
      if (groups.first[i] == groups.first[i + 1]) continue;
      const IntPoint seed = engine.Regions[i].Seed;
      y_first = std::min(y_first, groups.pixels[groups.first[i]].y + seed.y - r_);
      y_end = std::max(y_end, groups.pixels[groups.first[i + 1] - 1].y + seed.y + r_ + 1);
      int x_min = groups.pixels[groups.first[i]].x, x_max = x_min;
      for (int n = groups.first[i] + 1; n < groups.first[i + 1]; ++n)
        x_min = std::min(x_min, groups.pixels[n].x), x_max = std::max(x_max, groups.pixels[n].x);
      x_first = std::min(x_first, x_min + seed.x - r_);
      x_end = std::max(x_end, x_max + seed.x + r_ + 1);
    }
    x_first = std::clamp(x_first, 0, static_cast<int>(next.width));
    x_end = std::clamp(x_end, x_first, static_cast<int>(next.width));
    y_first = std::clamp(y_first, 0, static_cast<int>(next.height));
    y_end = std::clamp(y_end, y_first, static_cast<int>(next.height));
    // Kept per thread between frames; the bands read the caller's through this pointer.
    thread_local BytePlanes planes_of_thread;
    planes_ = &planes_of_thread;
    return planes_->Load(next, x_first, x_end, y_first, y_end);
  }

  // Region i's window of side 2r + 1 into `scores`, and its counts into `counts` where given;
  // both already of that shape.
  void Window(std::size_t i, const RegionRecord& region, Table2D<double>& scores, Table2D<int>* counts,
              Scratch& scratch) const {
    static const auto add = __builtin_cpu_supports("avx2") ? add_distances_avx2 : add_distances_base;
    static const auto add_four = __builtin_cpu_supports("avx2") ? add_four_distances_avx2 : add_four_distances_base;
    const BytePlanes& planes = *planes_;
    const RegionMotionEngine::KeyPixels& groups = *groups_;
    const std::vector<std::uint8_t>& key_bytes = groups.bytes;
    const int w_side = w_side_, acc_stride = acc_stride_, r = r_;
    scratch.acc.assign(static_cast<std::size_t>(w_side) * acc_stride, 0);
    scratch.marks.assign(static_cast<std::size_t>(w_side) * (w_side + 1), 0);
    std::vector<int>& marks = scratch.marks;
    int everywhere = 0;
    // Runs over the whole window wait here until four can be added at once.
    PixelRun whole[4];
    int waiting = 0;
    for (int n = groups.first[i]; n < groups.first[i + 1]; ++n) {
      const int x0 = groups.pixels[n].x + region.Seed.x - r, y0 = groups.pixels[n].y + region.Seed.y - r;
      PixelRun run;
      run.k_first = std::max(0, -x0);
      run.k_end = std::min(w_side, planes.width - x0);
      run.j_first = std::max(0, -y0);
      run.j_end = std::min(w_side, planes.height - y0);
      if (run.k_first >= run.k_end || run.j_first >= run.j_end) continue;
      const std::ptrdiff_t at = planes.At(x0, y0 + run.j_first);
      run.q_bg = planes.bg.data() + at, run.q_r0 = planes.r0.data() + at;
      run.row_step = planes.stride;
      run.k0 = key_bytes[3 * n], run.k1 = key_bytes[3 * n + 1], run.k2 = key_bytes[3 * n + 2];
      if (run.k_first == 0 && run.k_end == w_side && run.j_first == 0 && run.j_end == w_side) {
        ++everywhere;
        run.k_end = acc_stride;
        whole[waiting++] = run;
        if (waiting == 4) add_four(scratch.acc.data(), acc_stride, whole), waiting = 0;
        continue;
      }
      for (int j = run.j_first; j < run.j_end; ++j) {
        ++marks[j * (w_side + 1) + run.k_first];
        --marks[j * (w_side + 1) + run.k_end];
      }
      if (run.k_first == 0 && run.k_end == w_side) run.k_end = acc_stride;
      add(scratch.acc.data(), acc_stride, run);
    }
    for (int p = 0; p < waiting; ++p) add(scratch.acc.data(), acc_stride, whole[p]);
    finish_window(scores, counts, scratch.acc, marks, everywhere, w_side, acc_stride, -max_colour_distance);
  }

 private:
  // The key colours as bytes, made once for the pixels' groups; false when one is not a byte.
  template <class KeyPixel>
  bool KeyBytes(const img::image<KeyPixel>& key) {
    RegionMotionEngine::KeyPixels& groups = *groups_;
    if (groups.bytes_made) return groups.key_in_bytes;
    groups.bytes.resize(3 * groups.pixels.size());
    std::atomic<bool> key_in_bytes{true};
    for_element_parts(groups.pixels.size(), [&](std::uint32_t, std::size_t first, std::size_t end) {
      bool bytes = true;
      for (std::size_t n = first; n < end; ++n) {
        const img::bgra_float k = key.rows[groups.pixels[n].y][groups.pixels[n].x];
        groups.bytes[3 * n] = static_cast<std::uint8_t>(BytePlanes::byte_of(k.b, bytes));
        groups.bytes[3 * n + 1] = static_cast<std::uint8_t>(BytePlanes::byte_of(k.g, bytes));
        groups.bytes[3 * n + 2] = static_cast<std::uint8_t>(BytePlanes::byte_of(k.r, bytes));
      }
      if (!bytes) key_in_bytes.store(false, std::memory_order_relaxed);
    });
    groups.key_in_bytes = key_in_bytes.load(std::memory_order_relaxed);
    groups.bytes_made = true;
    return groups.key_in_bytes;
  }

  RegionMotionEngine::KeyPixels own_;
  RegionMotionEngine::KeyPixels* groups_ = nullptr;
  int r_, w_side_, acc_stride_;
  BytePlanes* planes_ = nullptr;
};

template <class KeyPixel>
bool accumulate_byte_distances(RegionMotionEngine& engine, const img::image<KeyPixel>& key, const FloatImage& next,
                               int r) {
  if (!ByteDistances::Fits(engine)) return false;
  ByteDistances distances(engine, key, r);
  if (!distances.Load(engine, key, next)) return false;
  engine.PrepareWindows(r);
  for_region_bands(engine.Regions.size(), [&](std::size_t first, std::size_t end) {
    ByteDistances::Scratch scratch;
    for (std::size_t i = first; i < end; ++i) {
      RegionRecord& region = engine.Regions[i];
      distances.Window(i, region, region.Scores, &region.Counts, scratch);
    }
  });
  return true;
}

template <class Error, class KeyPixel>
void accumulate_scores(int key_colour_mode, int score_kind, Error error, RegionMotionEngine& engine,
                       const img::image<KeyPixel>& key, const FloatImage& next, int r) {
  engine.PrepareWindows(r);
  const int w_side = 2 * r + 1;
  // Each pixel adds 1 to a run of cells in a window row; the runs are kept as start and end
  // marks and summed up once at the end, which leaves the inner loop a single store.
  std::vector<std::vector<int>> runs(engine.Regions.size(), std::vector<int>(w_side * (w_side + 1), 0));
  const int width = static_cast<int>(next.width);
  const int height = static_cast<int>(next.height);
  // Each band scans the whole map for the pixels of its own regions, which are thus added in
  // raster order as on one thread.
  for_region_bands(engine.Regions.size(), [&](std::size_t first, std::size_t end) {
    for (int y = engine.MapTop; y < engine.MapBottom(); ++y) {
      for (int x = engine.MapLeft; x < engine.MapRight(); ++x) {
        const int i = engine.MapAt(x, y);
        if (i < static_cast<int>(first) || i >= static_cast<int>(end)) continue;
        RegionRecord& region = engine.Regions[i];
        const img::bgra_float p = key.rows[y][x];
        const double k0 = key_colour_mode == 0 ? p.b : region.MeanColour[0];
        const double k1 = key_colour_mode == 0 ? p.g : region.MeanColour[1];
        const double k2 = key_colour_mode == 0 ? p.r : region.MeanColour[2];
        const double variance = region.Variance;
        const int x0 = x + region.Seed.x - r;
        // Candidates left of the image are skipped like those right of it; the pixel still
        // counts for the columns whose candidates lie inside.
        const int k_first = std::max(0, -x0);
        const int k_end = std::min(w_side, width - x0);
        if (k_first >= k_end) continue;
        for (int j = 0; j < w_side; ++j) {
          const int yy = y + region.Seed.y - r + j;
          if (yy < 0) continue;
          if (yy >= height) break;
          const img::bgra_half* __restrict q = next.rows[yy] + x0;
          double* __restrict scores = region.Scores[j];
          for (int k = k_first; k < k_end; ++k) {
            const img::bgra_float v = q[k];
            const double d0 = k0 - v.b;
            const double d1 = k1 - v.g;
            const double d2 = k2 - v.r;
            scores[k] -= error(d0 * d0 + d1 * d1 + d2 * d2, variance);
          }
          int* marks = &runs[i][j * (w_side + 1)];
          ++marks[k_first];
          --marks[k_end];
        }
      }
    }
  });
  for (std::size_t i = 0; i < engine.Regions.size(); ++i) {
    Table2D<int>& counts = engine.Regions[i].Counts;
    for (int j = 0; j < w_side; ++j) {
      int running = 0;
      for (int k = 0; k < w_side; ++k) counts[j][k] = running += runs[i][j * (w_side + 1) + k];
    }
  }
  const double worst = -worst_error(score_kind);
  for (RegionRecord& region : engine.Regions) {
    std::vector<double>& scores = region.Scores.Cells();
    const std::vector<int>& counts = region.Counts.Cells();
    for (std::size_t c = 0; c < scores.size(); ++c) scores[c] = counts[c] > 0 ? scores[c] / counts[c] : worst;
  }
}

// Cell (u, v) of t: minus the sum of |m[u + a][v + b] - s[a][b]| over the self window, added in
// order of a, then b. A row of cells is summed at once, each cell's additions in that same order.
[[gnu::always_inline]] inline void surface_distances(Table2D<double>& t, const Table2D<double>& m,
                                                      const Table2D<double>& s, std::vector<double>& sums) {
  const int side = t.Cols();
  double* __restrict sum = sums.data();
  for (int u = 0; u < t.Rows(); ++u) {
    std::fill(sums.begin(), sums.end(), 0.0);
    for (int a = 0; a < s.Rows(); ++a)
      for (int b = 0; b < s.Cols(); ++b) {
        const double sv = s[a][b];
        const double* __restrict row = m[u + a] + b;
        for (int v = 0; v < side; ++v) sum[v] += std::fabs(row[v] - sv);
      }
    for (int v = 0; v < side; ++v) t[u][v] = -sum[v];
  }
}

// The same with a row of t in C vector registers of four cells: each cell still adds its terms
// in order of a, then b. The last register's lanes past the row are loaded as zeros (nothing
// past the row is read) and never stored.
template <int C>
[[gnu::target("avx2")]] void surface_distances_lanes(Table2D<double>& t, const Table2D<double>& m,
                                                     const Table2D<double>& s) {
  const int side = t.Cols();
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7fffffffffffffff));
  const __m256d sign = _mm256_castsi256_pd(_mm256_set1_epi64x(static_cast<long long>(0x8000000000000000ull)));
  const int tail = side - 4 * (C - 1);  // 1 to 4 cells in the last register
  const __m256i last = _mm256_cmpgt_epi64(_mm256_set1_epi64x(tail), _mm256_setr_epi64x(0, 1, 2, 3));
  for (int u = 0; u < t.Rows(); ++u) {
    __m256d sum[C];
    for (int c = 0; c < C; ++c) sum[c] = _mm256_setzero_pd();
    for (int a = 0; a < s.Rows(); ++a)
      for (int b = 0; b < s.Cols(); ++b) {
        const __m256d sv = _mm256_set1_pd(s[a][b]);
        const double* row = m[u + a] + b;
        for (int c = 0; c < C; ++c) {
          const __m256d v = c + 1 < C ? _mm256_loadu_pd(row + 4 * c) : _mm256_maskload_pd(row + 4 * c, last);
          sum[c] = _mm256_add_pd(sum[c], _mm256_and_pd(_mm256_sub_pd(v, sv), magnitude));
        }
      }
    double* out = t[u];
    for (int c = 0; c + 1 < C; ++c) _mm256_storeu_pd(out + 4 * c, _mm256_xor_pd(sum[c], sign));
    _mm256_maskstore_pd(out + 4 * (C - 1), last, _mm256_xor_pd(sum[C - 1], sign));
  }
}

template <int... C>
bool surface_distances_fixed(std::integer_sequence<int, C...>, Table2D<double>& t, const Table2D<double>& m,
                             const Table2D<double>& s) {
  const int registers = (t.Cols() + 3) / 4;
  return ((registers == C + 1 && (surface_distances_lanes<C + 1>(t, m, s), true)) || ...);
}

[[gnu::target("avx2")]] void surface_distances_avx2(Table2D<double>& t, const Table2D<double>& m,
                                                    const Table2D<double>& s, std::vector<double>& sums) {
  // Rows of up to 32 cells stay in registers.
  if (!surface_distances_fixed(std::make_integer_sequence<int, 8>{}, t, m, s)) surface_distances(t, m, s, sums);
}
void surface_distances_base(Table2D<double>& t, const Table2D<double>& m, const Table2D<double>& s,
                            std::vector<double>& sums) {
  surface_distances(t, m, s, sums);
}

}  // namespace

double worst_error(int score_kind) { return score_kind == 0 ? max_colour_distance : 1.0; }

namespace {

// The windows by the general loop, for every colour mode and error function.
template <class KeyPixel>
void general_score_windows(int key_colour_mode, int score_kind, RegionMotionEngine& engine,
                           const img::image<KeyPixel>& key, const FloatImage& next, int radius) {
  switch (score_kind) {
    case 0:
      return accumulate_scores(key_colour_mode, 0, [](double d2, double) { return d2; }, engine,
                               key, next, radius);
    case 1:
      return accumulate_scores(
          key_colour_mode, 1, [](double d2, double v) { return std::min(d2 * (1.0 / v), 1.0); },
          engine, key, next, radius);
    case 2:
      return accumulate_scores(key_colour_mode, 2, [](double d2, double v) { return d2 / (v + d2); },
                               engine, key, next, radius);
    default:
      return;
  }
}

}  // namespace

namespace {

template <class KeyPixel>
void score_windows_of(int key_colour_mode, int score_kind, RegionMotionEngine& engine,
                      const img::image<KeyPixel>& key, const FloatImage& next, int radius) {
  if (score_kind == 0 && key_colour_mode == 0 && accumulate_byte_distances(engine, key, next, radius)) return;
  general_score_windows(key_colour_mode, score_kind, engine, key, next, radius);
}

}  // namespace

void score_windows(int key_colour_mode, int score_kind, RegionMotionEngine& engine, const FloatImage& key,
                   const FloatImage& next, int radius) {
  score_windows_of(key_colour_mode, score_kind, engine, key, next, radius);
}

void score_windows(int key_colour_mode, int score_kind, RegionMotionEngine& engine,
                   const img::image<img::bgra_float>& key, const FloatImage& next, int radius) {
  score_windows_of(key_colour_mode, score_kind, engine, key, next, radius);
}

void RegionMotionEngine::ComputeStatistics(bool with_factor, float factor) {
  if (StatsValid && StatsWithFactor == with_factor) return;
  SelfWindowCache = {};  // a new key image or new regions
  const FloatImage& key = *KeyImage;
  // Each region's sums run over its own pixels in raster order, as a scan of the map adds them.
  KeyPixelCache = group_key_pixels(*this);
  const KeyPixels& groups = KeyPixelCache;
  for_region_bands(Regions.size(), [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      RegionRecord& r = Regions[i];
      const auto pixel = [&](int n) -> img::bgra_float {
        return key.rows[groups.pixels[n].y][groups.pixels[n].x];
      };
      float* m = r.MeanColour;
      m[0] = m[1] = m[2] = 0.0f;
      for (int n = groups.first[i]; n < groups.first[i + 1]; ++n) m[0] += pixel(n).b, m[1] += pixel(n).g, m[2] += pixel(n).r;
      const double inv = 1.0 / r.PixelCount;
      for (int c = 0; c < 3; ++c) m[c] = static_cast<float>(m[c] * inv);
      r.Variance = 0.0;
      for (int n = groups.first[i]; n < groups.first[i + 1]; ++n) {
        const img::bgra_float p = pixel(n);
        const double d0 = p.b - m[0], d1 = p.g - m[1], d2 = p.r - m[2];
        r.Variance += d0 * d0 + d1 * d1 + d2 * d2;
      }
      r.Variance = r.PixelCount > 1 ? r.Variance / (r.PixelCount - 1) : 0.0;
      if (with_factor) {
        const double v = r.Variance * factor;
        r.Variance = v == 0.0 ? 0.00001 : v;
      }
    }
  });
  StatsValid = true;
  StatsWithFactor = with_factor;
}

void RegionMotionEngine::ComputeScoreWindows(const FloatImage& next, const ScoreParams& params) {
  ComputeStatistics(true, params.VarianceFactor);
  switch (params.MatchingMethod) {
    case 0:
      score_windows(params.KeyColorMode, params.ScoreKind, *this, *KeyImage, next, params.SearchRadius);
      return;
    case 1:
      MatchScoreSurfaces(next, params);
      return;
    case 2:
    case 3:
      MatchWithProfiles(next, params);
      return;
    default:
      return;
  }
}

const std::vector<Table2D<double>>& RegionMotionEngine::KeySelfWindows(const ScoreParams& params) {
  SelfWindows& c = SelfWindowCache;
  if (c.radius == params.FirstPassRadius && c.key_colour_mode == params.KeyColorMode &&
      c.score_kind == params.ScoreKind && c.windows.size() == Regions.size())
    return c.windows;
  std::vector<IntPoint> seeds;
  for (RegionRecord& r : Regions) {
    seeds.push_back(r.Seed);
    r.Seed = {};
  }
  score_windows(params.KeyColorMode, params.ScoreKind, *this, *KeyImage, *KeyImage, params.FirstPassRadius);
  c.windows.resize(Regions.size());
  for (std::size_t i = 0; i < Regions.size(); ++i) {
    c.windows[i] = std::move(Regions[i].Scores);
    Regions[i].Seed = seeds[i];
  }
  c.radius = params.FirstPassRadius;
  c.key_colour_mode = params.KeyColorMode;
  c.score_kind = params.ScoreKind;
  return c.windows;
}

void RegionMotionEngine::MatchScoreSurfaces(const FloatImage& next, const ScoreParams& params) {
  // Under another error function the windows keep what they held.
  if (params.ScoreKind < 0 || params.ScoreKind > 2) return;
  const int r1 = params.FirstPassRadius;
  const int radius = params.SearchRadius;
  const std::vector<Table2D<double>>& self = KeySelfWindows(params);
  const int side = 2 * radius + 1;
  const auto match_surface = __builtin_cpu_supports("avx2") ? surface_distances_avx2 : surface_distances_base;
  // Byte windows are matched as soon as each is made, from a table of the thread's own, into
  // the region's window of the last frame: no window of the wider radius is kept, and the
  // regions' windows keep their blocks from frame to frame.
  if (params.KeyColorMode == 0 && params.ScoreKind == 0 && ByteDistances::Fits(*this)) {
    ByteDistances distances(*this, *KeyImage, radius + r1);
    if (distances.Load(*this, *KeyImage, next)) {
      const int wide_side = 2 * (radius + r1) + 1;
      for_region_bands(Regions.size(), [&](std::size_t first, std::size_t end) {
        ByteDistances::Scratch scratch;
        Table2D<double> wide;
        wide.Make(wide_side, wide_side, 0.0);
        std::vector<double> sums(side);
        for (std::size_t i = first; i < end; ++i) {
          RegionRecord& region = Regions[i];
          distances.Window(i, region, wide, nullptr, scratch);
          region.ReleaseCounts();
          region.Scores.Make(side, side, 0.0);
          match_surface(region.Scores, wide, self[i], sums);
          region.WindowOffset = {radius, radius};
        }
      });
      return;
    }
  }
  general_score_windows(params.KeyColorMode, params.ScoreKind, *this, *KeyImage, next, radius + r1);
  for_region_bands(Regions.size(), [&](std::size_t first, std::size_t end) {
    std::vector<double> sums(side);
    for (std::size_t i = first; i < end; ++i) {
      RegionRecord& region = Regions[i];
      region.ReleaseCounts();
      const Table2D<double>& m = region.Scores;
      const Table2D<double>& s = self[i];
      Table2D<double> t;
      t.Make(side, side, 0.0);
      match_surface(t, m, s, sums);
      region.Scores = std::move(t);
      region.WindowOffset = {radius, radius};
    }
  });
}
