#include "image/conversions.h"

namespace img {
namespace {

template <class T, class S, class F>
void convert_rows(image<T>& target, const image<S>& source, F convert) {
  target.resize(source.width, source.height, 4);
  for (std::uint32_t y = 0; y < source.height; ++y) {
    const S* in = source.rows[y];
    T* out = target.rows[y];
    for (std::uint32_t x = 0; x < source.width; ++x) out[x] = convert(in[x]);
  }
}

}  // namespace

void bgra_to_bgr(image<bgr>& target, const image<bgra>& source) {
  convert_rows(target, source, [](bgra p) { return bgr{p.b, p.g, p.r}; });
}

void bgr_to_bgra(image<bgra>& target, const image<bgr>& source) {
  convert_rows(target, source, [](bgr p) { return bgra{p.b, p.g, p.r, 0}; });
}

void rgb555_to_bgra(image<bgra>& target, const image<rgb555>& source) {
  convert_rows(target, source, [](rgb555 p) {
    return bgra{expand5(p.value), expand5(p.value >> 5), expand5(p.value >> 10), 0};
  });
}

}  // namespace img
