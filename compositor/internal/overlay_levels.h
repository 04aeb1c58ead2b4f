#pragma once
// The dispatch levels with an overlay down to the unmasked kernels. Included only by the
// translation units that build them, one per alpha interpretation.

#include "compositor/internal/composite_context.h"
#include "compositor/internal/kernel_trace.h"

namespace composite {

template <class A>
void CompositeContext::ChooseUnderlay() {
  if (request_.Underlay) {
    ChooseUnderlaySampler<A>();
    return;
  }
  const BackgroundRect rect = background_rect();
  ChooseOpacity<A, Background>(BackgroundSource(rect));
}

template <class A>
void CompositeContext::ChooseUnderlaySampler() {
  choose_sampling<UnderlayOffset, UnderlayBilinear, UnderlayNearest, Underlay>(
      *sources_.underlay, sources_.underlay_transform, request_.Interpolation,
      [this]<class B>(B, UnderlaySampler<B> underlay) {
        this->template ChooseOpacity<A, B>(underlay);
      });
}

template <class A, class B>
void CompositeContext::ChooseOpacity(UnderlaySampler<B> underlay) {
  if (request_.OverlayOpacity == 1.0f) {
    ChooseOverlaySampler<A, B, FullOpacity>(underlay, FullOpacity{});
  } else {
    ChooseOverlaySampler<A, B, PartialOpacity>(underlay, PartialOpacity{request_.OverlayOpacity});
  }
}

template <class A, class B, class X>
void CompositeContext::ChooseOverlaySampler(UnderlaySampler<B> underlay, X opacity) {
  choose_sampling<OverlayOffset, OverlayBilinear, OverlayNearest, A>(
      *sources_.overlay, sources_.overlay_transform, request_.Interpolation,
      [&]<class C>(C, OverlaySampler<C, A> overlay) {
        if (request_.Mask) {
          this->template ChooseMaskSampler<A, B, X, C>(underlay, overlay, opacity);
        } else {
          CompositeKernel<A, B, X, C>(underlay, overlay, opacity);
        }
      });
}

template <class A, class B, class X, class C>
void CompositeContext::CompositeKernel(UnderlaySampler<B> underlay, OverlaySampler<C, A> overlay, X opacity) {
  trace_kernel<A, B, X, C>("CompositeKernel");
  const Sample background = floats_of(request_.Background);
  walk_target(
      target_,
      [&](const auto& underlay, const auto& overlay) TW_PIXEL_LAMBDA {
        Sample U = background;
        underlay.Read(U);
        Sample O;
        if (!overlay.Read(O)) return pack_sample(U);
        return pack_composed<A>(over(U, O, opacity));
      },
      underlay, overlay);
}

}  // namespace composite
