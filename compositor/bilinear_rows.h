#pragma once
// The bilinear underlay read a whole target row at a time, for the processors with AVX2. The
// per-pixel walk keeps each pixel's position step, weights and four-neighbour sum in one serial
// chain; here the positions of a stretch of the row come first, then the weights of four pixels
// at once, then the sums. Every IEEE operation and its order per pixel are those of
// BilinearSampler<Underlay>::ReadPacked and its advance(), so the pixels are the same.

#include <cstdint>

#include "compositor/samplers.h"

namespace composite {

// Writes `width` pixels from `sampler`'s current position on: each the packed bilinear read, or
// `background` outside the source. The sampler itself is not stepped.
using BilinearRowReader = void (*)(const BilinearSampler<Underlay>& sampler, std::uint32_t background,
                                   img::bgra* row, std::uint32_t width);

// The AVX2 row reader where the processor has AVX2, else null: then the per-pixel walk reads.
BilinearRowReader bilinear_row_reader();

#if defined(__x86_64__)
// Needs a processor with AVX2; bilinear_row_reader() checks.
void read_bilinear_row_avx2(const BilinearSampler<Underlay>& sampler, std::uint32_t background,
                            img::bgra* row, std::uint32_t width);
#endif

}  // namespace composite
