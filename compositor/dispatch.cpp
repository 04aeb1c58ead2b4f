// The first dispatch level and the whole branch without an overlay, with its kernels.

#include "compositor/internal/bilinear_rows.h"
#include "compositor/internal/composite_context.h"
#include "compositor/internal/kernel_trace.h"

namespace composite {

void CompositeContext::Dispatch() {
  if (!request_.Overlay) {
    ComposeWithoutOverlay();
    return;
  }
  switch (sources_.alpha) {
    case AlphaInterpretation::InvertedPremultiplied:
      ChooseUnderlay<InvPremul>();
      break;
    case AlphaInterpretation::InvertedStraight:
      ChooseUnderlay<InvStraight>();
      break;
    case AlphaInterpretation::Premultiplied:
      ChooseUnderlay<Premul>();
      break;
    default:  // Straight; a stored value outside the enumeration reads as straight too
      ChooseUnderlay<Straight>();
      break;
  }
}

void CompositeContext::ComposeWithoutOverlay() {
  if (request_.Underlay) {
    ComposeUnderlay();
    return;
  }
  const BackgroundRect rect = background_rect();
  if (request_.Mask) {
    TintBackground(BackgroundSource(rect));
  } else {
    BackgroundKernel(BackgroundSource(rect));
  }
}

void CompositeContext::ComposeUnderlay() {
  choose_sampling<UnderlayOffset, UnderlayBilinear, UnderlayNearest, Underlay>(
      *sources_.underlay, sources_.underlay_transform, request_.Interpolation,
      [this]<class B>(B, UnderlaySampler<B> underlay) {
        if (request_.Mask) {
          ChooseMaskSampler<B>(underlay);
        } else {
          UnderlayKernel<B>(underlay);
        }
      });
}

void CompositeContext::TintBackground(BackgroundSource background) {
  choose_sampling<MaskOffset, MaskBilinear, MaskNearest, Mask>(
      *sources_.mask, sources_.mask_transform, request_.Interpolation,
      [&]<class M>(M, MaskSampler<M> mask) { MaskOverBackgroundKernel<M>(background, mask); });
}

template <class B>
void CompositeContext::ChooseMaskSampler(UnderlaySampler<B> underlay) {
  choose_sampling<MaskOffset, MaskBilinear, MaskNearest, Mask>(
      *sources_.mask, sources_.mask_transform, request_.Interpolation,
      [&]<class M>(M, MaskSampler<M> mask) { MaskedUnderlayKernel<B, M>(underlay, mask); });
}

void CompositeContext::BackgroundKernel(BackgroundSource background) {
  trace_kernel<>("BackgroundKernel");
  walk_target(
      target_,
      [](const BackgroundSource& background) TW_PIXEL_LAMBDA {
        std::uint32_t p = 0;
        background.ReadPacked(p);
        return p;
      },
      background);
}

template <class B>
void CompositeContext::UnderlayKernel(UnderlaySampler<B> underlay) {
  trace_kernel<B>("UnderlayKernel");
  const std::uint32_t background = packed(request_.Background);
  if constexpr (std::is_same_v<B, UnderlayBilinear>) {
    if (const BilinearRowsReader read_rows = bilinear_rows_reader()) {
      if (target_.width == 0) return;
      for_row_bands(target_.width, target_.height,
                    [&](RowBand rows) { read_rows(underlay, background, target_.rows.data(), rows, target_.width); });
      return;
    }
  }
  walk_target(
      target_,
      [&](const auto& underlay) TW_PIXEL_LAMBDA {
        std::uint32_t p = background;
        underlay.ReadPacked(p);
        return p;
      },
      underlay);
}

// The tint of the two no-overlay masked kernels: the weight in double precision, as formed.
template <class Base, class MaskSamplerType>
TW_PIXEL_INLINE void tint_walk(img::image<img::bgra>& target, const MergeDetails& request, const Base& base,
                               const MaskSamplerType& mask) {
  const MaskWeighting weighting(request);
  const Sample colour = floats_of(request.MaskColor);
  const std::uint32_t background = packed(request.Background);
  walk_target(
      target,
      [&](const auto& mask, const auto& base) TW_PIXEL_LAMBDA {
        std::uint32_t p = background;
        base.ReadPacked(p);
        double w = 0;
        return weighting.weight(mask_value(mask), w) ? tint(p, w, colour) : p;
      },
      mask, base);
}

template <class M>
void CompositeContext::MaskOverBackgroundKernel(BackgroundSource background, MaskSampler<M> mask) {
  trace_kernel<M>("MaskOverBackgroundKernel");
  tint_walk(target_, request_, background, mask);
}

template <class B, class M>
void CompositeContext::MaskedUnderlayKernel(UnderlaySampler<B> underlay, MaskSampler<M> mask) {
  trace_kernel<B, M>("MaskedUnderlayKernel");
  tint_walk(target_, request_, underlay, mask);
}

}  // namespace composite

void compose_frame(const CompositeSources& sources, const MergeDetails& request) {
  composite::CompositeContext(sources, request).Dispatch();
}
