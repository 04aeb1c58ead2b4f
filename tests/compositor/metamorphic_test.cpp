// Relations that must hold between compositions bit for bit, over every sampling and layer mix.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "compositor/internal/composite_context.h"
#include "compositor/internal/masked_levels.h"
#include "compositor/internal/overlay_levels.h"
#include "tests/compositor/frame_fixtures.h"
#include "tests/compositor/mask_fixtures.h"

namespace {

using namespace compositor_test;

constexpr std::uint32_t kW = 7, kH = 5;

struct Config {
  int interpolation;
  Affine underlay_transform;
  Affine overlay_transform;
  const Affine* mask_transform;  // null: the mask is not shown
  bool underlay;
  bool inverse;
  float opacity;
};

std::vector<Config> configs() {
  static const Affine mask_shift = translation(1, 1);
  static const Affine mask_warp{0.2, 0.1, 0.95, 0.05, 0, 1.05};
  std::vector<Config> all;
  for (const int interpolation : {0, 1}) {
    for (const Affine& u : {translation(0, 0), translation(1, -1), Affine{0.3, -0.2, 0.9, 0.2, -0.15, 1.1}}) {
      for (const Affine& o : {translation(-1, 0), Affine{0.7, 0.4, 1.2, -0.1, 0.1, 0.8}}) {
        for (const Affine* m : {static_cast<const Affine*>(nullptr), &mask_shift, &mask_warp}) {
          for (const float opacity : {1.0f, 0.37f}) {
            for (const bool underlay : {true, false}) {
              all.push_back({interpolation, u, o, m, underlay, m == &mask_warp, opacity});
            }
          }
        }
      }
    }
  }
  return all;
}

class Metamorphic : public testing::Test {
 protected:
  Frame compose(const Config& c, AlphaInterpretation alpha, const Frame& overlay,
                const Frame& underlay) const {
    Scene scene;
    scene.request.Interpolation = c.interpolation;
    scene.request.UnderlayTransform = c.underlay_transform;
    scene.request.OverlayTransform = c.overlay_transform;
    if (c.mask_transform != nullptr) scene.request.MaskTransform = *c.mask_transform;
    scene.request.InverseMask = c.inverse;
    scene.request.OverlayOpacity = c.opacity;
    scene.request.AlphaInterpretation = alpha;
    scene.request.Background = background;
    scene.request.MaskColor = {30, 60, 90, 0};
    scene.request.MaskOpacity = 0.6f;
    scene.underlay = c.underlay ? &underlay : nullptr;
    scene.overlay = &overlay;
    scene.mask = c.mask_transform != nullptr ? &mask : nullptr;
    return scene.compose(kW, kH);
  }

  static std::string describe(const Config& c) {
    return testing::PrintToString(std::vector<double>{
        double(c.interpolation), c.underlay_transform.xx, c.underlay_transform.x,
        c.overlay_transform.xx, c.mask_transform ? c.mask_transform->xx : -1, double(c.underlay),
        double(c.opacity)});
  }

  const img::bgra background{40, 80, 120, 0};
  const Frame underlay = noise(kW, kH, 11);
  const Frame overlay = noise(kW - 1, kH, 12);
  const img::bitmask mask = mask_from({"#.##..#", "..####.", "#.#.#.#", "##...##", ".#.#.#."});
};

Frame with_inverted_alpha(const Frame& f) {
  Frame inverted;
  inverted.assign(f);
  for (std::uint32_t y = 0; y < f.height; ++y) {
    for (std::uint32_t x = 0; x < f.width; ++x) {
      inverted.rows[y][x].a = static_cast<std::uint8_t>(255 - f.rows[y][x].a);
    }
  }
  return inverted;
}

TEST_F(Metamorphic, InvertedKindsEqualPlainKindsOverTheInvertedAlpha) {
  const Frame inverted = with_inverted_alpha(overlay);
  for (const Config& c : configs()) {
    SCOPED_TRACE(describe(c));
    EXPECT_TRUE(same_pixels(compose(c, AlphaInterpretation::InvertedPremultiplied, overlay, underlay),
                            compose(c, AlphaInterpretation::Premultiplied, inverted, underlay)));
    EXPECT_TRUE(same_pixels(compose(c, AlphaInterpretation::InvertedStraight, overlay, underlay),
                            compose(c, AlphaInterpretation::Straight, inverted, underlay)));
  }
}

TEST_F(Metamorphic, HiddenUnderlayEqualsAnUnderlayFilledWithTheBackground) {
  const Frame filled = solid(kW, kH, background);
  for (const AlphaInterpretation alpha :
       {AlphaInterpretation::Straight, AlphaInterpretation::Premultiplied,
        AlphaInterpretation::InvertedStraight, AlphaInterpretation::InvertedPremultiplied}) {
    for (Config c : configs()) {
      if (!c.underlay) continue;
      c.underlay_transform = translation(0, 0);
      SCOPED_TRACE(describe(c));
      const Frame shown = compose(c, alpha, overlay, filled);
      c.underlay = false;
      EXPECT_TRUE(same_pixels(shown, compose(c, alpha, overlay, filled)));
    }
  }
}

TEST_F(Metamorphic, IdentityWithBilinearInterpolationCopiesBytes) {
  Scene scene;
  scene.request.Interpolation = 1;
  scene.underlay = &underlay;
  EXPECT_TRUE(same_pixels(scene.compose(kW, kH), underlay));

  // An opaque overlay at full opacity covers everything it reaches, byte for byte.
  Frame opaque;
  opaque.assign(underlay);
  for (std::uint32_t y = 0; y < kH; ++y) {
    for (std::uint32_t x = 0; x < kW; ++x) opaque.rows[y][x].a = 255;
  }
  scene.underlay = &overlay;
  scene.overlay = &opaque;
  scene.request.OverlayTransform = translation(3e-16, 0);
  EXPECT_TRUE(same_pixels(scene.compose(kW, kH), opaque));
}

TEST_F(Metamorphic, BilinearReadOnWholePixelsIsThePixel) {
  // Bypassing the shift test, the bilinear sampler itself gives each pixel alone; column and
  // row 0 round to index 0 and are outside, and an odd last index rounds past the edge.
  composite::BilinearSampler<composite::Underlay> sampler(underlay, translation(0, 0), 0.5);
  for (std::uint32_t y = 0; y < kH; ++y) {
    sampler.start_row(y);
    for (std::uint32_t x = 0; x < kW; ++x, sampler.advance()) {
      std::uint32_t p = 0;
      const bool inside = sampler.ReadPacked(p);
      const bool expected_inside = x > 0 && y > 0 && (x < kW - 1 || x % 2 == 0) &&
                                   (y < kH - 1 || y % 2 == 0);
      ASSERT_EQ(inside, expected_inside) << x << "," << y;
      if (inside) {
        EXPECT_EQ(p, composite::packed(underlay.rows[y][x])) << x << "," << y;
      }
    }
  }
}

// Runs the partial kernel at op = 1.0f and the full-opacity kernel on the same samplers.
template <class A, class Kernel>
std::pair<Frame, Frame> partial_and_full(const CompositeSources& sources, const MergeDetails& r,
                                         Kernel kernel) {
  Frame partial(kW, kH), full(kW, kH);
  CompositeSources s = sources;
  s.target = &partial;
  kernel(composite::CompositeContext(s, r), composite::PartialOpacity{1.0f});
  s.target = &full;
  kernel(composite::CompositeContext(s, r), composite::FullOpacity{});
  return {std::move(partial), std::move(full)};
}

TEST_F(Metamorphic, FullOpacityKernelsEqualPartialOnesAtOne) {
  using namespace composite;
  const img::bgra transparent_background{40, 80, 120, 0};
  const Frame opaque_underlay = solid(kW, kH, {10, 20, 30, 200});
  const img::bitmask all = mask_from({"#######", "#######", "#######", "#######", "#######"});
  MergeDetails r;
  r.Background = transparent_background;
  r.MaskColor = {1, 2, 3, 0};
  r.MaskOpacity = 0.25f;
  CompositeSources sources{nullptr, &opaque_underlay, {}, &overlay, {}, {}, &all, {}};
  const BackgroundRect rect{kW, kH, transparent_background};
  const types::basic_affine<double> warp = inverse_transform({0.3, 0.1, 0.9, 0.1, -0.1, 1.1});

  const auto unmasked = [&](auto ctx, auto opacity) {
    ctx.template CompositeKernel<Premul, UnderlayBilinear, decltype(opacity), OverlayBilinear>(
        BilinearSampler<Underlay>(opaque_underlay, warp), BilinearSampler<Premul>(overlay, warp),
        opacity);
  };
  const auto masked = [&](auto ctx, auto opacity) {
    ctx.template MaskedCompositeKernel<InvStraight, UnderlayNearest, decltype(opacity),
                                       OverlayNearest, MaskOffset>(
        NearestSampler<Underlay>(opaque_underlay, warp), NearestSampler<InvStraight>(overlay, warp),
        opacity, ShiftSampler<Mask>(all, 0, 0));
  };
  const auto over_background = [&](auto ctx, auto opacity) {
    ctx.template MaskedCompositeKernel<Straight, Background, decltype(opacity), OverlayBilinear,
                                       MaskOffset>(BackgroundSource(rect),
                                                   BilinearSampler<Straight>(overlay, warp), opacity,
                                                   ShiftSampler<Mask>(all, 0, 0));
  };

  for (const auto& [partial, full] :
       {partial_and_full<Premul>(sources, r, unmasked), partial_and_full<InvStraight>(sources, r, masked),
        partial_and_full<Straight>(sources, r, over_background)}) {
    EXPECT_TRUE(same_pixels(partial, full)) << "all four channels, the alpha included";
  }
}

// Opacity 1 takes the full-opacity kernels, the float just below it the partial ones: over an
// opaque plate both keep it opaque, and no channel moves by more than the rounding of op.
TEST_F(Metamorphic, OpacityOneAndTheFloatBelowItComposeAlike) {
  Frame opaque;
  opaque.assign(underlay);
  for (std::uint32_t y = 0; y < kH; ++y) {
    for (std::uint32_t x = 0; x < kW; ++x) opaque.rows[y][x].a = 255;
  }
  const float below_one = std::nextafter(1.0f, 0.0f);
  for (const AlphaInterpretation alpha :
       {AlphaInterpretation::Straight, AlphaInterpretation::Premultiplied,
        AlphaInterpretation::InvertedStraight, AlphaInterpretation::InvertedPremultiplied}) {
    for (Config c : configs()) {
      if (!c.underlay || c.opacity != 1.0f) continue;
      SCOPED_TRACE(describe(c) + " alpha " + std::to_string(static_cast<int>(alpha)));
      const Frame full = compose(c, alpha, overlay, opaque);
      c.opacity = below_one;
      const Frame partial = compose(c, alpha, overlay, opaque);
      int widest = 0;
      for (std::uint32_t y = 0; y < kH; ++y) {
        for (std::uint32_t x = 0; x < kW; ++x) {
          const img::bgra f = full.rows[y][x], p = partial.rows[y][x];
          for (const auto& [a, b] : {std::pair{f.b, p.b}, {f.g, p.g}, {f.r, p.r}, {f.a, p.a}})
            widest = std::max(widest, std::abs(int{a} - int{b}));
        }
      }
      EXPECT_LE(widest, 1);
    }
  }
}

}  // namespace
