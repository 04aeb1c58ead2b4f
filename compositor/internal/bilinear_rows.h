#pragma once
// The bilinear underlay read a band of target rows at a time, for the processors with AVX2. The
// per-pixel walk keeps each pixel's position step, weights and four-neighbour sum in one serial
// chain; here the positions of a tile of the band come first, then the weights of eight pixels
// at once, then the sums, from source pixels widened once per tile where the tile's neighbours
// lie close together. Every IEEE operation and its order per pixel are those of
// BilinearSampler<Underlay>::ReadPacked and its advance(), or give the same values, so the
// pixels are the same.

#include <cstdint>

#include "compositor/internal/row_bands.h"
#include "compositor/internal/samplers.h"

namespace composite {

// Writes target rows band.begin to band.end - 1, `width` pixels each from column 0: each the
// packed bilinear read of `sampler` started on that row, or `background` outside the source.
using BilinearRowsReader = void (*)(const BilinearSampler<Underlay>& sampler, std::uint32_t background,
                                    img::bgra* const* target_rows, RowBand band, std::uint32_t width);

// The AVX2 rows reader where the processor has AVX2, else null: then the per-pixel walk reads.
BilinearRowsReader bilinear_rows_reader();

#if defined(__x86_64__)
// Needs a processor with AVX2; bilinear_rows_reader() checks.
void read_bilinear_rows_avx2(const BilinearSampler<Underlay>& sampler, std::uint32_t background,
                             img::bgra* const* target_rows, RowBand band, std::uint32_t width);
#endif

}  // namespace composite
