#pragma once
// The walk of the composite kernels whose samplers are all bilinear reads of images or masks:
// each band in strips of kTileRows rows, each strip in stretches of kTileColumns columns, whose
// reads come first, tile by tile, and whose pixels are then blended from the tiles through
// cursors that answer as the samplers would at that pixel.

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "compositor/internal/bilinear_tiles.h"
#include "compositor/internal/row_bands.h"

namespace composite {

static_assert(kBandRowUnit % kTileRows == 0, "bands start on whole strips");

// An image tile's reads at one pixel, with a bilinear sampler's Read and the underlay's ReadPacked.
template <class T>
class SampleCursor {
 public:
  TW_PIXEL_INLINE SampleCursor(const SampleTile& tile, std::uint32_t r, std::uint32_t c)
      : tile_(tile), r_(r), c_(c) {}
  TW_PIXEL_INLINE bool Read(Sample& out) const {
    if (!tile_.inside[r_][c_]) return false;
    out.c = tile_.sample[r_][c_];
    return true;
  }
  TW_PIXEL_INLINE bool ReadPacked(std::uint32_t& out) const requires std::is_same_v<T, Underlay> {
    if (!tile_.inside[r_][c_]) return false;
    out = tile_.packed[r_][c_];
    return true;
  }

 private:
  const SampleTile& tile_;
  std::uint32_t r_, c_;
};

// A mask tile's value at one pixel, with a bilinear mask sampler's Read as mask_value uses it.
class MaskCursor {
 public:
  TW_PIXEL_INLINE MaskCursor(const MaskTile& tile, std::uint32_t r, std::uint32_t c) : value_(tile.value[r][c]) {}
  TW_PIXEL_INLINE bool Read(float& out) const {
    out = value_;
    return true;
  }

 private:
  float value_;
};

// The samplers whose reads come in tiles: the bilinear reads of the underlay, of an overlay
// whose stored channels are its samples, and of the mask.
template <class Sampler>
inline constexpr bool tile_readable = false;

#if defined(__x86_64__)
template <>
inline constexpr bool tile_readable<BilinearSampler<Underlay>> = true;
template <>
inline constexpr bool tile_readable<BilinearSampler<Premul>> = true;
template <>
inline constexpr bool tile_readable<BilinearSampler<Mask>> = true;

// One sampler's tiles over a strip, a stretch after the other from column 0.
template <class T>
class TileStrip {
 public:
  TileStrip(const BilinearSampler<T>& sampler, std::uint32_t top, std::uint32_t rows)
      : source_(sampler.source()),
        step_x_(sampler.step_x()),
        step_y_(sampler.step_y()),
        positions_(start_strip(sampler, top, rows)) {}

  void next(std::uint32_t columns) {
    if constexpr (std::is_same_v<T, Mask>) {
      read_mask_tile_avx2(source_, step_x_, step_y_, columns, positions_, tile_);
    } else {
      read_sample_tile_avx2(source_, step_x_, step_y_, columns, std::is_same_v<T, Underlay>, positions_, tile_);
    }
  }
  TW_PIXEL_INLINE auto at(std::uint32_t r, std::uint32_t c) const {
    if constexpr (std::is_same_v<T, Mask>) {
      return MaskCursor(tile_, r, c);
    } else {
      return SampleCursor<T>(tile_, r, c);
    }
  }

 private:
  SourceView<Source<T>> source_;
  double step_x_, step_y_;
  StripPositions positions_;
  std::conditional_t<std::is_same_v<T, Mask>, MaskTile, SampleTile> tile_;
};

template <class T>
TileStrip(const BilinearSampler<T>&, std::uint32_t, std::uint32_t) -> TileStrip<T>;

// The rows of one strip, starting at target row `top`, pixel(cursors...) blending each pixel.
template <class Pixel, class... Strips>
TW_KERNEL void walk_strip(img::image<img::bgra>& target, std::uint32_t top, std::uint32_t rows, const Pixel& pixel,
                          Strips... strips) {
  for (std::uint32_t start = 0; start < target.width; start += kTileColumns) {
    const std::uint32_t columns = std::min(kTileColumns, target.width - start);
    (strips.next(columns), ...);
    for (std::uint32_t r = 0; r < rows; ++r) {
      img::bgra* row = target.rows[top + r] + start;
      for (std::uint32_t c = 0; c < columns; ++c) store_pixel(row + c, pixel(strips.at(r, c)...));
    }
  }
}

// The rows of one band, strip by strip, as walk_rows writes them.
template <class Pixel, class... Samplers>
void walk_tile_rows(img::image<img::bgra>& target, RowBand band, const Pixel& pixel, const Samplers&... samplers) {
  for (std::uint32_t top = band.begin; top < band.end; top += kTileRows) {
    const std::uint32_t rows = std::min(kTileRows, band.end - top);
    walk_strip(target, top, rows, pixel, TileStrip(samplers, top, rows)...);
  }
}
#endif

}  // namespace composite
