#pragma once
// The bilinear reads of the composite kernels a tile of target pixels at a time, for the
// processors with AVX2. The per-pixel walk steps every sampler through each row, one position
// after the other; here each sampler's positions of up to eight rows are stepped together, a
// row a lane, and the reads of a stretch of columns are formed into a tile that the kernel then
// blends pixel by pixel. Every IEEE operation and its order per pixel are those of the bilinear
// sampler's reads and its advance(), or give the same values, so the pixels are the same.

#include <cstdint>

#include "compositor/internal/samplers.h"

namespace composite {

inline constexpr std::uint32_t kTileRows = 8;
inline constexpr std::uint32_t kTileColumns = 64;

// The positions of a strip of up to kTileRows target rows at its next column; lanes past the
// strip's rows repeat its last row.
struct StripPositions {
  alignas(32) float x[kTileRows];
  alignas(32) float y[kTileRows];
  std::uint32_t rows = 0;
};

// Starts target rows top to top + rows - 1 of `sampler`, at column 0.
template <class T>
StripPositions start_strip(BilinearSampler<T> sampler, std::uint32_t top, std::uint32_t rows) {
  StripPositions p;
  p.rows = rows;
  for (std::uint32_t r = 0; r < kTileRows; ++r) {
    sampler.start_row(top + (r < rows ? r : rows - 1));
    p.x[r] = sampler.X();
    p.y[r] = sampler.Y();
  }
  return p;
}

// An image's reads of a tile: where inside, the float read of the stored channels (the
// underlay's and the "Premultiplied" overlay's Read) and, if asked for, the packed read
// (the underlay's ReadPacked).
struct SampleTile {
  alignas(32) Float4 sample[kTileRows][kTileColumns];
  std::uint32_t packed[kTileRows][kTileColumns];
  bool inside[kTileRows][kTileColumns];
};

// A mask's values over a tile, 0 outside the bitmap, as mask_value reads them.
struct MaskTile {
  float value[kTileRows][kTileColumns];
};

#if defined(__x86_64__)
// Read the next `columns` (at most kTileColumns) of the strip into the tile and step its
// positions past them. Need a processor with AVX2; bilinear_tiles_supported() checks.
void read_sample_tile_avx2(const ImageView& image, double step_x, double step_y, std::uint32_t columns,
                           bool packed, StripPositions& strip, SampleTile& tile);
void read_mask_tile_avx2(const MaskView& mask, double step_x, double step_y, std::uint32_t columns,
                         StripPositions& strip, MaskTile& tile);
#endif

// Whether this processor reads tiles; else the kernels walk pixel by pixel.
bool bilinear_tiles_supported();

}  // namespace composite
