#pragma once
// The axes along which the compositor chooses its kernel once per frame, and the one rule by
// which every layer's sampler is chosen. Each tag names itself for the kernel names.

#include <cstdint>

#include "compositor/merge_details.h"
#include "compositor/internal/samplers.h"

namespace composite {

// Underlay source, B.
struct Background {
  static constexpr const char* name = "Background";
  template <class T>
  using sampler = BackgroundSource;
};
struct UnderlayNearest {
  static constexpr const char* name = "UnderlayNearest";
  template <class T>
  using sampler = NearestSampler<T>;
};
struct UnderlayBilinear {
  static constexpr const char* name = "UnderlayBilinear";
  template <class T>
  using sampler = BilinearSampler<T>;
};
struct UnderlayOffset {
  static constexpr const char* name = "UnderlayOffset";
  template <class T>
  using sampler = ShiftSampler<T>;
};

// Opacity policy, X: the opacity float, or the marker of an opacity of exactly 1.
struct PartialOpacity {
  static constexpr const char* name = "PartialOpacity";
  float op = 0;
};
struct FullOpacity {
  static constexpr const char* name = "FullOpacity";
};

// Overlay sampling, C.
struct OverlayNearest {
  static constexpr const char* name = "OverlayNearest";
  template <class T>
  using sampler = NearestSampler<T>;
};
struct OverlayBilinear {
  static constexpr const char* name = "OverlayBilinear";
  template <class T>
  using sampler = BilinearSampler<T>;
};
struct OverlayOffset {
  static constexpr const char* name = "OverlayOffset";
  template <class T>
  using sampler = ShiftSampler<T>;
};

// Mask sampling, M.
struct MaskNearest {
  static constexpr const char* name = "MaskNearest";
  template <class T>
  using sampler = NearestSampler<T>;
};
struct MaskBilinear {
  static constexpr const char* name = "MaskBilinear";
  template <class T>
  using sampler = BilinearSampler<T>;
};
struct MaskOffset {
  static constexpr const char* name = "MaskOffset";
  template <class T>
  using sampler = ShiftSampler<T>;
};

template <class B>
using UnderlaySampler = typename B::template sampler<Underlay>;
template <class C, class A>
using OverlaySampler = typename C::template sampler<A>;
template <class M>
using MaskSampler = typename M::template sampler<Mask>;

// The choice of a layer's sampling: a whole-pixel shift first, whatever the interpolation says
// (a shift sampler with the negated translation); else bilinear for interpolation 1, with the
// position offset 0.5; else nearest, with offset 0. `go` receives the axis tag and the sampler.
template <class OffsetAxis, class BilinearAxis, class NearestAxis, class T, class Go>
void choose_sampling(const Source<T>& source, const types::basic_affine<double>& transform,
                     std::int32_t interpolation, Go&& go) {
  IntegerShift shift;
  if (is_integer_shift(transform, &shift)) {
    go(OffsetAxis{}, ShiftSampler<T>(source, -shift.sx, -shift.sy));
    return;
  }
  const types::basic_affine<double> inverse = inverse_transform(transform);
  if (interpolation == 1) {
    go(BilinearAxis{}, BilinearSampler<T>(source, inverse, 0.5));
  } else {
    go(NearestAxis{}, NearestSampler<T>(source, inverse, 0.0));
  }
}

}  // namespace composite
