#pragma once
// The mask-sampling level with an overlay and the masked composite kernels at its leaves.
// Included only by the translation units that build them, one per alpha interpretation.

#include "compositor/internal/composite_context.h"
#include "compositor/internal/kernel_trace.h"

namespace composite {

template <class A, class B, class X, class C>
void CompositeContext::ChooseMaskSampler(UnderlaySampler<B> underlay, OverlaySampler<C, A> overlay,
                                         X opacity) {
  choose_sampling<MaskOffset, MaskBilinear, MaskNearest, Mask>(
      *sources_.mask, sources_.mask_transform, request_.Interpolation,
      [&]<class M>(M, MaskSampler<M> mask) {
        MaskedCompositeKernel<A, B, X, C, M>(underlay, overlay, opacity, mask);
      });
}

// Per pixel: the mask weight first; where the overlay read is inside, the overlay over the
// underlay float read (or the background), tinted before the one rounding and clamped by A;
// where it is outside, the packed underlay read (or the background), tinted without a clamp.
// The weight is held in single precision here.
template <class A, class B, class X, class C, class M>
void CompositeContext::MaskedCompositeKernel(UnderlaySampler<B> underlay, OverlaySampler<C, A> overlay,
                                             X opacity, MaskSampler<M> mask) {
  trace_kernel<A, B, X, C, M>("MaskedCompositeKernel");
  const MaskWeighting weighting(request_);
  const Sample colour = floats_of(request_.MaskColor);
  const Sample background = floats_of(request_.Background);
  const std::uint32_t background_packed = packed(request_.Background);
  walk_target(
      target_,
      [&](const auto& mask, const auto& underlay, const auto& overlay) TW_PIXEL_LAMBDA {
        double weight = 0;
        const bool tinted = weighting.weight(mask_value(mask), weight);
        const double w = static_cast<float>(weight);
        Sample O;
        if (!overlay.Read(O)) {
          std::uint32_t p = background_packed;
          underlay.ReadPacked(p);
          return tinted ? tint(p, w, colour) : p;
        }
        Sample U = background;
        underlay.Read(U);
        Composed r = over(U, O, opacity);
        if (tinted) r.c = r.c * (1 - w) + widen(colour.c) * w;
        return pack_composed<A>(r);
      },
      mask, underlay, overlay);
}

}  // namespace composite

// Explicit instances of the mask level for one alpha interpretation and underlay source: every
// opacity policy and overlay sampling.
#define TW_MASK_LEVEL(A, B, X, C)                                           \
  template void composite::CompositeContext::ChooseMaskSampler<A, B, X, C>( \
      composite::UnderlaySampler<B>, composite::OverlaySampler<C, A>, X);
#define TW_MASK_LEVELS_C(A, B, X)                    \
  TW_MASK_LEVEL(A, B, X, composite::OverlayNearest)  \
  TW_MASK_LEVEL(A, B, X, composite::OverlayBilinear) \
  TW_MASK_LEVEL(A, B, X, composite::OverlayOffset)
#define TW_MASK_LEVELS_X(A, B)                      \
  TW_MASK_LEVELS_C(A, B, composite::PartialOpacity) \
  TW_MASK_LEVELS_C(A, B, composite::FullOpacity)
