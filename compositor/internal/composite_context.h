#pragma once
// CompositeContext: the state of one frame composition, and the levels of the dispatch tree with
// the kernels at its leaves as its members. The levels pass the samplers built so far down by
// value; the kernels own their copies and step them.
//
//   Dispatch
//   ├─ ChooseUnderlay<A> ─ ChooseUnderlaySampler<A> ─ ChooseOpacity<A, B> ─ ChooseOverlaySampler<A, B, X>
//   │     ├─ CompositeKernel<A, B, X, C>                       (mask not shown)
//   │     └─ ChooseMaskSampler<A, B, X, C> ─ MaskedCompositeKernel<A, B, X, C, M>
//   └─ ComposeWithoutOverlay
//         ├─ ComposeUnderlay ─ UnderlayKernel<B> | ChooseMaskSampler<B> ─ MaskedUnderlayKernel<B, M>
//         ├─ TintBackground ─ MaskOverBackgroundKernel<M>
//         └─ BackgroundKernel

#include "compositor/compose_frame.h"
#include "compositor/internal/kernel_axes.h"
#include "compositor/internal/row_bands.h"
#include "compositor/internal/tile_walk.h"

namespace composite {

class CompositeContext {
 public:
  CompositeContext(const CompositeSources& sources, const MergeDetails& request)
      : sources_(sources), request_(request), target_(*sources.target) {}

  void Dispatch();

  // The levels with an overlay; one instance of ChooseUnderlay per alpha interpretation A is
  // built in its own translation unit, with everything below it but the masked kernels.
  template <class A>
  void ChooseUnderlay();
  template <class A>
  void ChooseUnderlaySampler();
  template <class A, class B>
  void ChooseOpacity(UnderlaySampler<B> underlay);
  template <class A, class B, class X>
  void ChooseOverlaySampler(UnderlaySampler<B> underlay, X opacity);
  template <class A, class B, class X, class C>
  void CompositeKernel(UnderlaySampler<B> underlay, OverlaySampler<C, A> overlay, X opacity);
  // Built in compositor/masked/, one translation unit per alpha interpretation.
  template <class A, class B, class X, class C>
  void ChooseMaskSampler(UnderlaySampler<B> underlay, OverlaySampler<C, A> overlay, X opacity);
  template <class A, class B, class X, class C, class M>
  void MaskedCompositeKernel(UnderlaySampler<B> underlay, OverlaySampler<C, A> overlay, X opacity,
                             MaskSampler<M> mask);

  // The levels without an overlay.
  void ComposeWithoutOverlay();
  void ComposeUnderlay();
  void TintBackground(BackgroundSource background);
  template <class B>
  void ChooseMaskSampler(UnderlaySampler<B> underlay);
  void BackgroundKernel(BackgroundSource background);
  template <class B>
  void UnderlayKernel(UnderlaySampler<B> underlay);
  template <class M>
  void MaskOverBackgroundKernel(BackgroundSource background, MaskSampler<M> mask);
  template <class B, class M>
  void MaskedUnderlayKernel(UnderlaySampler<B> underlay, MaskSampler<M> mask);

 private:
  BackgroundRect background_rect() const {
    return {target_.width, target_.height, request_.Background};
  }

  const CompositeSources& sources_;
  const MergeDetails& request_;
  img::image<img::bgra>& target_;
};

// Writes the target's rows of one band, each row from column 0, with the packed pixel that
// pixel(samplers...) computes from the band's own samplers; then steps them in lock-step.
template <class Pixel, class... Samplers>
TW_KERNEL void walk_rows(img::image<img::bgra>& target, RowBand rows, const Pixel& pixel, Samplers... samplers) {
  for (std::uint32_t y = rows.begin; y < rows.end; ++y) {
    (samplers.start_row(y), ...);
    img::bgra* row = target.rows[y];
    for (std::uint32_t x = 0; x < target.width; ++x) {
      store_pixel(row + x, pixel(samplers...));
      (samplers.advance(), ...);
    }
  }
}

// Writes every target pixel once with the packed pixel `pixel` computes; every band of rows
// gets copies of the samplers, handed to `pixel` in the order given, or, where all of them read
// in tiles, cursors into their tiles. A target with no rows or no columns gets no pixel.
template <class Pixel, class... Samplers>
void walk_target(img::image<img::bgra>& target, const Pixel& pixel, const Samplers&... samplers) {
  if (target.width == 0 || target.height == 0) return;
#if defined(__x86_64__)
  if constexpr ((tile_readable<Samplers> && ...)) {
    if (bilinear_tiles_supported()) {
      for_row_bands(target.width, target.height,
                    [&](RowBand rows) { walk_tile_rows(target, rows, pixel, samplers...); });
      return;
    }
  }
#endif
  for_row_bands(target.width, target.height, [&](RowBand rows) { walk_rows(target, rows, pixel, samplers...); });
}

// The tint weight of a mask value, with the InverseMask flag folded into constants so that no
// kernel tests it per pixel. With q = m (not inverted) or q = 1 - m (inverted), both exact in
// double precision: tint when q > 0.01, respectively when q > 1 - 0.99 (that is m < 0.99), with
// the weight q * MaskOpacity. A mask read outside the bitmap counts as m = 0.
class MaskWeighting {
 public:
  explicit MaskWeighting(const MergeDetails& request)
      : offset_(request.InverseMask ? 1.0 : 0.0),
        slope_(request.InverseMask ? -1.0 : 1.0),
        threshold_(request.InverseMask ? 1.0 - 0.99 : 0.01),
        opacity_(request.MaskOpacity) {}

  TW_PIXEL_INLINE bool weight(float m, double& w) const {
    const double q = offset_ + slope_ * m;
    if (!(q > threshold_)) return false;
    w = q * opacity_;
    return true;
  }

 private:
  double offset_;
  double slope_;
  double threshold_;
  double opacity_;
};

// The mask value under a mask sampler's current pixel, 0 outside the bitmap.
template <class MaskSamplerType>
TW_PIXEL_INLINE float mask_value(const MaskSamplerType& mask) {
  float m = 0;
  mask.Read(m);
  return m;
}

// A packed pixel tinted toward `colour` by weight w: each of the four channels (1 - w)p + wc,
// rounded, no clamp.
TW_PIXEL_INLINE std::uint32_t tint(std::uint32_t p, double w, const Sample& colour) {
  return pack(store_channels(widen(unpack(p)) * (1 - w) + widen(colour.c) * w));
}

// A sample rounded channel by channel and packed, no clamp.
TW_PIXEL_INLINE std::uint32_t pack_sample(const Sample& s) { return pack(round_half_even(s.c)); }

// The overlay sample O laid over the underlay sample U, four channels in double precision, the
// alpha by the same rule as the colours: an overlay's clear margin at full opacity keeps an
// opaque underlay opaque, as it does at any opacity below 1.
struct Composed {
  Double4 c;
};

TW_PIXEL_INLINE Composed over(const Sample& U, const Sample& O, PartialOpacity opacity) {
  const double op = opacity.op;
  const double t = (k255 - O.c[3] * op) * kInv255;
  return {widen(U.c) * t + widen(O.c) * op};
}

TW_PIXEL_INLINE Composed over(const Sample& U, const Sample& O, FullOpacity) {
  const double t = (k255 - static_cast<double>(O.c[3])) * kInv255;
  return {widen(U.c) * t + widen(O.c)};
}

// A composed pixel rounded and packed; the premultiplied kinds clamp above 255.
template <class A>
TW_PIXEL_INLINE std::uint32_t pack_composed(const Composed& r) {
  Int4 v = store_channels(r.c);
  if constexpr (A::clamps) v = v > 255 ? Int4{255, 255, 255, 255} : v;
  return pack(v);
}

}  // namespace composite
