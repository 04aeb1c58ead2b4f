#include "platform/gdi/internal/halftone.h"

#include <algorithm>
#include <cstdint>

namespace gdi::detail {
namespace {

constexpr int weight_bits = 14;
constexpr std::uint32_t weight_one = 1u << weight_bits;

// The source pixels that each destination pixel of a range averages, and their weights, which
// add up to weight_one exactly (so equal sizes copy).
struct area_taps {
  std::vector<std::int64_t> first;  // absolute source index of each destination pixel's first tap
  std::vector<std::size_t> offset;  // into weight, one past the end for the last pixel
  std::vector<std::uint32_t> weight;

  [[nodiscard]] std::size_t count(std::size_t i) const { return offset[i + 1] - offset[i]; }
};

// Destination pixels [from, to) of n, over m source pixels starting at source index `start`;
// only source indices in [0, limit) take part.
area_taps make_taps(int from, int to, std::int64_t n, std::int64_t m, std::int64_t start, std::int64_t limit) {
  area_taps taps;
  taps.offset.push_back(0);
  for (std::int64_t i = from; i < to; ++i) {
    // In units of 1/n source pixel: destination pixel i spans [i m, (i + 1) m), source k [k n, (k + 1) n).
    const std::int64_t lo = std::max(i * m / n, -start);
    const std::int64_t hi = std::min(((i + 1) * m - 1) / n, limit - 1 - start);
    std::vector<std::int64_t> overlap;
    std::int64_t total = 0;
    for (std::int64_t k = lo; k <= hi; ++k) {
      overlap.push_back(std::min((k + 1) * n, (i + 1) * m) - std::max(k * n, i * m));
      total += overlap.back();
    }
    taps.first.push_back(start + lo);
    if (total > 0) {
      std::uint32_t sum = 0;
      std::size_t largest = taps.weight.size();
      for (std::int64_t o : overlap) {
        taps.weight.push_back(static_cast<std::uint32_t>((o * weight_one + total / 2) / total));
        sum += taps.weight.back();
        if (taps.weight.back() > taps.weight[largest]) largest = taps.weight.size() - 1;
      }
      taps.weight[largest] += weight_one - sum;
    }
    taps.offset.push_back(taps.weight.size());
  }
  return taps;
}

// The weighted sum of destination row j's source rows over the source columns [c0, c0 + span),
// with 8 fractional bits. The byte loops are kept free of aliasing so that they vectorize.
void accumulate_rows(dib_rows& dib, const area_taps& rows, std::size_t j, std::int64_t c0,
                     std::vector<std::uint32_t>& sums, std::vector<std::uint16_t>& column_values) {
  const std::size_t n = sums.size();
  std::uint32_t* __restrict sum = sums.data();
  std::fill(sum, sum + n, 0u);
  for (std::size_t t = 0; t < rows.count(j); ++t) {
    const std::uint32_t w = rows.weight[rows.offset[j] + t];
    const auto* __restrict source =
        reinterpret_cast<const std::uint8_t*>(dib.row(rows.first[j] + static_cast<std::int64_t>(t)) + c0);
    for (std::size_t k = 0; k < n; ++k) sum[k] += w * source[k];
  }
  std::uint16_t* __restrict value = column_values.data();
  for (std::size_t k = 0; k < n; ++k)
    value[k] = static_cast<std::uint16_t>((sum[k] + (1u << (weight_bits - 9))) >> (weight_bits - 8));
}

// The halving the view does at 50 %: each byte the rounded mean of its 2 x 2 block, from the
// two source rows starting at picture row `first_row` and column c0. The byte loop vectorizes.
void halve(dib_rows& dib, std::int64_t first_row, std::int64_t c0, std::vector<surface_pixel>& out) {
  const surface_pixel* upper_row = dib.row(first_row) + c0;
  std::vector<surface_pixel> upper_copy;  // a converted row lives only until the next one is read
  if (!dib.direct()) {
    upper_copy.assign(upper_row, upper_row + 2 * out.size());
    upper_row = upper_copy.data();
  }
  const auto* __restrict upper = reinterpret_cast<const std::uint8_t*>(upper_row);
  const auto* __restrict lower = reinterpret_cast<const std::uint8_t*>(dib.row(first_row + 1) + c0);
  auto* __restrict bytes = reinterpret_cast<std::uint8_t*>(out.data());
  for (std::size_t i = 0; i < out.size(); ++i)
    for (std::size_t c = 0; c < 4; ++c) {
      const std::size_t a = 8 * i + c;
      bytes[4 * i + c] = static_cast<std::uint8_t>((upper[a] + upper[a + 4] + lower[a] + lower[a + 4] + 2) >> 2);
    }
}

// Whole-number ratios with the source inside the picture (a frame halved for the view): every
// destination pixel is the rounded mean of a kx x ky block, summed without weights. For powers
// of two this is exactly what the weighted path gives.
bool draw_blocks(const clipped_target& target, dib_rows& dib, const rect& dest, const rect& area, int x_src,
                 std::int64_t top, int src_width, int src_height) {
  if (src_width % dest.width() != 0 || src_height % dest.height() != 0 || x_src < 0 || top < 0 ||
      x_src + src_width > dib.width() || top + src_height > dib.rows())
    return false;
  const int kx = src_width / dest.width(), ky = src_height / dest.height();
  const std::uint64_t block = static_cast<std::uint64_t>(kx) * static_cast<std::uint64_t>(ky);
  if (block >= 4096) return false;  // beyond the reach of the reciprocal below
  // floor(v / block) as (v * inverse) >> 32, exact for the sums a block can reach.
  const std::uint64_t inverse = ((std::uint64_t{1} << 32) + block - 1) / block;
  const std::int64_t c0 = x_src + static_cast<std::int64_t>(area.left - dest.left) * kx;
  const std::size_t n = static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(kx) * 4;
  std::vector<std::uint32_t> sums(n);
  std::vector<surface_pixel> out(static_cast<std::size_t>(area.width()));
  for (int y = area.top; y < area.bottom; ++y) {
    const std::int64_t first_row = top + static_cast<std::int64_t>(y - dest.top) * ky;
    if (block == 1) {  // the view at 100 %, once a frame while playing: the mean of one pixel is itself
      const surface_pixel* source = dib.row(first_row) + c0;
      target.for_spans(y, area.left, area.right, [&](surface_pixel* row, int x0, int x1) {
        std::copy(source + (x0 - area.left), source + (x1 - area.left), row + x0);
      });
      continue;
    }
    if (kx == 2 && ky == 2) {
      halve(dib, first_row, c0, out);
    } else {
      std::uint32_t* __restrict sum = sums.data();
      std::fill(sum, sum + n, 0u);
      for (int r = 0; r < ky; ++r) {
        const auto* __restrict source = reinterpret_cast<const std::uint8_t*>(dib.row(first_row + r) + c0);
        for (std::size_t k = 0; k < n; ++k) sum[k] += source[k];
      }
      for (std::size_t i = 0; i < out.size(); ++i) {
        std::uint32_t channel[4] = {0, 0, 0, 0};
        const std::uint32_t* pixel = sum + i * static_cast<std::size_t>(kx) * 4;
        for (int x = 0; x < kx; ++x, pixel += 4)
          for (int c = 0; c < 4; ++c) channel[c] += pixel[c];
        auto mean = [&](std::uint32_t v) {
          return static_cast<std::uint8_t>(((v + block / 2) * inverse) >> 32);
        };
        out[i] = {mean(channel[0]), mean(channel[1]), mean(channel[2]), mean(channel[3])};
      }
    }
    target.for_spans(y, area.left, area.right, [&](surface_pixel* row, int x0, int x1) {
      std::copy(out.begin() + (x0 - area.left), out.begin() + (x1 - area.left), row + x0);
    });
  }
  return true;
}

}  // namespace

void draw_halftone(const clipped_target& target, dib_rows& dib, const rect& dest, const rect& area, int x_src,
                   std::int64_t top, int src_width, int src_height) {
  if (draw_blocks(target, dib, dest, area, x_src, top, src_width, src_height)) return;
  const area_taps columns = make_taps(area.left - dest.left, area.right - dest.left, dest.width(), src_width, x_src,
                                      dib.width());
  const area_taps rows = make_taps(area.top - dest.top, area.bottom - dest.top, dest.height(), src_height, top,
                                   dib.rows());
  // The source columns any visible destination pixel reads.
  const std::int64_t c0 = std::clamp<std::int64_t>(columns.first.front(), 0, dib.width());
  const std::int64_t c1 = std::clamp<std::int64_t>(columns.first.back() + static_cast<std::int64_t>(
                                                       columns.count(columns.first.size() - 1)), c0, dib.width());
  const auto span = static_cast<std::size_t>(c1 - c0);
  std::vector<std::uint32_t> sums(4 * span);
  std::vector<std::uint16_t> column_values(4 * span);  // 8 fractional bits
  std::vector<surface_pixel> out(static_cast<std::size_t>(area.width()));

  for (int y = area.top; y < area.bottom; ++y) {
    const auto j = static_cast<std::size_t>(y - area.top);
    if (rows.count(j) == 0) continue;
    accumulate_rows(dib, rows, j, c0, sums, column_values);

    bool any = false;
    for (std::size_t i = 0; i < out.size(); ++i) {
      const std::size_t n = columns.count(i);
      std::uint32_t b = 0, g = 0, r = 0, a = 0;
      const std::uint16_t* v = n == 0 ? nullptr : column_values.data() + 4 * static_cast<std::size_t>(columns.first[i] - c0);
      for (std::size_t t = 0; t < n; ++t, v += 4) {
        const std::uint32_t w = columns.weight[columns.offset[i] + t];
        b += w * v[0];
        g += w * v[1];
        r += w * v[2];
        a += w * v[3];
      }
      constexpr int shift = weight_bits + 8;
      constexpr std::uint32_t half = 1u << (shift - 1);
      out[i] = {static_cast<std::uint8_t>((b + half) >> shift), static_cast<std::uint8_t>((g + half) >> shift),
                static_cast<std::uint8_t>((r + half) >> shift), static_cast<std::uint8_t>((a + half) >> shift)};
      any = any || n > 0;
    }
    if (!any) continue;
    target.for_spans(y, area.left, area.right, [&](surface_pixel* row, int x0, int x1) {
      for (int x = x0; x < x1; ++x)
        if (columns.count(static_cast<std::size_t>(x - area.left)) > 0) row[x] = out[static_cast<std::size_t>(x - area.left)];
    });
  }
}

}  // namespace gdi::detail
