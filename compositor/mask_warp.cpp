#include "compositor/mask_warp.h"

#include <cstring>

#include "compositor/internal/composite_context.h"
#include "compositor/merge_details.h"
#include "compositor/internal/row_bands.h"
#include "compositor/internal/samplers.h"

namespace {

using composite::BilinearSampler;
using composite::Mask;
using composite::NearestSampler;
using composite::ShiftSampler;

// Writes every pixel of the destination once, row by row, with the bit `pixel` gives for the
// sampler's current position; the bits past the width of each row stay as they are. A mask
// with no rows or no columns is empty. A row's bits depend on its own number only, so bands of
// rows are written at once, each with its own copy of the sampler.
template <class Sampler, class Pixel>
void walk_mask(img::bitmask& destination, const Sampler& start, Pixel pixel) {
  if (destination.width == 0 || destination.height == 0) return;
  composite::for_row_bands(destination.width, destination.height, [&](composite::RowBand band) {
    Sampler sampler = start;
    for (std::uint32_t y = band.begin; y < band.end; ++y) {
      sampler.start_row(y);
      unsigned char* row = destination.rows[y];
      for (std::uint32_t x = 0; x < destination.width; ++x) {
        const auto bit = static_cast<unsigned char>(0x80u >> (x & 7));
        if (pixel(sampler)) {
          row[x >> 3] |= bit;
        } else {
          row[x >> 3] &= static_cast<unsigned char>(~bit);
        }
        sampler.advance();
      }
    }
  });
}

template <class Sampler>
bool bit_or_clear(const Sampler& sampler) {
  bool bit = false;
  return sampler.ReadBit(bit) && bit;
}

void copy_mask(const img::bitmask& source, img::bitmask& destination) {
  if (&source == &destination) return;
  destination.resize(source.width, source.height, 4);
  if (destination.size == 0) return;
  if (destination.stride == source.stride && destination.top_down == source.top_down) {
    std::memcpy(destination.data, source.data, static_cast<std::size_t>(destination.size));
    return;
  }
  const std::size_t row_bytes = (std::size_t{source.width} + 7) / 8;
  for (std::uint32_t y = 0; y < source.height; ++y) {
    std::memcpy(destination.rows[y], source.rows[y], row_bytes);
  }
}

// The whole-pixel cases of both warps; false when the transformation needs resampling.
bool shift_mask(const types::basic_affine<double>& transform, const img::bitmask& source,
                img::bitmask& destination) {
  IntegerShift shift;
  if (!is_integer_shift(transform, &shift)) return false;
  if (shift.sx == 0 && shift.sy == 0) {
    copy_mask(source, destination);
  } else {
    walk_mask(destination, ShiftSampler<Mask>(source, -shift.sx, -shift.sy),
              bit_or_clear<ShiftSampler<Mask>>);
  }
  return true;
}

}  // namespace

void warp_mask_nearest(const types::basic_affine<double>& transform, const img::bitmask& source,
                       img::bitmask& destination) {
  if (shift_mask(transform, source, destination)) return;
  walk_mask(destination,
            NearestSampler<Mask>(source, composite::inverse_transform(transform), 0.0),
            bit_or_clear<NearestSampler<Mask>>);
}

void warp_mask_bilinear(const types::basic_affine<double>& transform, const img::bitmask& source,
                        img::bitmask& destination) {
  if (shift_mask(transform, source, destination)) return;
  walk_mask(destination,
            BilinearSampler<Mask>(source, composite::inverse_transform(transform), 0.5),
            [](const BilinearSampler<Mask>& sampler) {
              float m = 0;
              return sampler.Read(m) && m > 0.5f;
            });
}

void tint_masked(const img::image<img::bgra>& source, const img::bitmask& mask, std::int32_t x0,
                 std::int32_t y0, bool value, img::bgra colour, float opacity,
                 img::image<img::bgra>& destination) {
  if (destination.width == 0 || destination.height == 0) return;
  const composite::Sample c = composite::floats_of(colour);
  const double a = opacity;
  for (std::uint32_t y = 0; y < destination.height; ++y) {
    const auto sy = static_cast<std::uint32_t>(y0 + static_cast<std::int64_t>(y));
    img::bgra* out = destination.rows[y];
    for (std::uint32_t x = 0; x < destination.width; ++x) {
      const auto sx = static_cast<std::uint32_t>(x0 + static_cast<std::int64_t>(x));
      const img::bgra p = source.rows[sy][sx];
      if (mask.get(sx, sy) == value) {
        out[x] = p;
        continue;
      }
      composite::store_pixel(&out[x], composite::tint(composite::packed(p), a, c));
    }
  }
}
