#include "tracking/float_image.h"

void img::to_float(image<bgra_float>& target, const image<bgra>& source) {
  target.resize(source.width, source.height, 4);
  for (std::uint32_t y = 0; y < source.height; ++y) {
    const bgra* in = source.rows[y];
    bgra_float* out = target.rows[y];
    for (std::uint32_t x = 0; x < source.width; ++x) out[x] = {float(in[x].b), float(in[x].g), float(in[x].r), float(in[x].a)};
  }
}
