// Hand-computed pixels of the composite kernels, reached through compose_frame.
#include <gtest/gtest.h>

#include <cmath>

#include "compositor/internal/composite_context.h"
#include "tests/compositor/frame_fixtures.h"
#include "tests/compositor/mask_fixtures.h"

namespace {

using namespace compositor_test;

const img::bgra kGrey{100, 100, 100, 255};
const img::bgra kBlue{255, 0, 0, 0};

TEST(MaskTint, RoundsHalvesToEvenWithoutClamp) {
  struct {
    const char* what;
    img::bgra colour;
    float opacity;
    img::bgra expected;
  } const cases[] = {
      {"blue at one half", kBlue, 0.5f, {178, 50, 50, 128}},  // 177.5 -> 178, 127.5 -> 128
      {"176.5 rounds down", {253, 0, 0, 0}, 0.5f, {176, 50, 50, 128}},
      {"opacity 0", kBlue, 0.0f, kGrey},
      {"opacity 1", kBlue, 1.0f, kBlue},
  };
  const Frame underlay = solid(1, 1, kGrey);
  const img::bitmask covered = mask_from({"#"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    scene.mask = &covered;
    scene.request.MaskColor = c.colour;
    scene.request.MaskOpacity = c.opacity;
    scene.underlay = &underlay;
    EXPECT_EQ(scene.compose(1, 1).rows[0][0], c.expected) << "underlay";

    scene.underlay = nullptr;
    scene.request.Background = kGrey;
    EXPECT_EQ(scene.compose(1, 1).rows[0][0], c.expected) << "background";

    // An overlay that covers nothing leaves the packed underlay to the masked composite.
    const Frame overlay = solid(1, 1, {9, 9, 9, 9});
    scene.underlay = &underlay;
    scene.overlay = &overlay;
    scene.request.OverlayTransform = translation(5, 0);
    EXPECT_EQ(scene.compose(1, 1).rows[0][0], c.expected) << "overlay outside";
  }
}

TEST(MaskTint, WeightThresholdsWithAndWithoutInverse) {
  const float just_above_001 = std::nextafter(0.01f, 1.0f);
  const float just_below_099 = std::nextafter(0.99f, 0.0f);
  struct {
    bool inverse;
    float m;
    bool tinted;
  } const cases[] = {
      {false, 0.0f, false},   {false, 0.005f, false},        {false, 0.01f, false},
      {false, just_above_001, true}, {false, 0.02f, true},   {false, 1.0f, true},
      {true, 0.0f, true},     {true, 0.98f, true},           {true, just_below_099, true},
      {true, 0.99f, false},   {true, 0.995f, false},         {true, 1.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "inverse " << c.inverse << " m " << c.m);
    MergeDetails request;
    request.InverseMask = c.inverse;
    request.MaskOpacity = 0.5f;
    double w = -1;
    EXPECT_EQ(composite::MaskWeighting(request).weight(c.m, w), c.tinted);
    if (c.tinted) {
      const double q = c.inverse ? 1.0 - c.m : c.m;
      EXPECT_EQ(w, q * 0.5);
    }
  }
}

TEST(MaskTint, InverseMaskTintsClearBitsAndPixelsOutsideTheMask) {
  const Frame underlay = solid(3, 1, kGrey);
  const Frame far_overlay = solid(1, 1, {9, 9, 9, 9});
  const img::bitmask mask = mask_from({"#."});  // pixel 2 lies outside the mask
  const img::bgra t{178, 50, 50, 128};
  for (const bool with_overlay : {false, true}) {
    SCOPED_TRACE(with_overlay ? "masked composite" : "masked underlay");
    Scene scene;
    scene.underlay = &underlay;
    scene.mask = &mask;
    scene.request.MaskColor = kBlue;
    scene.request.MaskOpacity = 0.5f;
    if (with_overlay) {
      scene.overlay = &far_overlay;
      scene.request.OverlayTransform = translation(-9, 0);
    }
    Frame plain = scene.compose(3, 1);
    EXPECT_EQ(plain.rows[0][0], t);
    EXPECT_EQ(plain.rows[0][1], kGrey);
    EXPECT_EQ(plain.rows[0][2], kGrey);
    scene.request.InverseMask = true;
    Frame inverse = scene.compose(3, 1);
    EXPECT_EQ(inverse.rows[0][0], kGrey);
    EXPECT_EQ(inverse.rows[0][1], t);
    EXPECT_EQ(inverse.rows[0][2], t);
  }
}

TEST(MaskTint, BilinearMaskValueWeighsTheNeighbouringBits) {
  // Shifted by half a pixel both ways, pixel (1, 1) weighs the four bits around it by 0.25:
  // two of them set give m = 0.5 and the weight 0.5 * MaskOpacity.
  const Frame underlay = solid(2, 2, kGrey);
  const img::bitmask mask = mask_from({"#.", "#."});
  Scene scene;
  scene.underlay = &underlay;
  scene.mask = &mask;
  scene.request.MaskColor = kBlue;
  scene.request.MaskOpacity = 1.0f;
  scene.request.MaskTransform = translation(0.5, 0.5);
  scene.request.Interpolation = 1;
  EXPECT_EQ(scene.compose(2, 2).rows[1][1], (img::bgra{178, 50, 50, 128}));
  scene.request.Interpolation = 0;  // nearest: (0.5, 0.5) rounds to bit (0, 0), which is set
  EXPECT_EQ(scene.compose(2, 2).rows[1][1], kBlue);
}

TEST(CompositeBlend, HandComputedPixels) {
  struct {
    const char* what;
    AlphaInterpretation alpha;
    float opacity;
    img::bgra overlay;
    img::bgra underlay;
    img::bgra expected;
  } const cases[] = {
      {"opaque at one half", AlphaInterpretation::Premultiplied, 0.5f, {100, 100, 100, 255},
       {200, 200, 200, 255}, {150, 150, 150, 255}},
      {"opaque at full opacity", AlphaInterpretation::Straight, 1.0f, {10, 20, 30, 255},
       {200, 200, 200, 77}, {10, 20, 30, 255}},
      {"premul colour above alpha clamps", AlphaInterpretation::Premultiplied, 1.0f,
       {255, 255, 255, 128}, {255, 255, 255, 255}, {255, 255, 255, 255}},
      {"straight alpha 0 keeps underlay colour", AlphaInterpretation::Straight, 1.0f,
       {99, 99, 99, 0}, {10, 20, 30, 200}, {10, 20, 30, 200}},
      {"premul alpha 0 keeps an opaque underlay opaque", AlphaInterpretation::Premultiplied, 1.0f,
       {0, 0, 0, 0}, {10, 20, 30, 255}, {10, 20, 30, 255}},
      {"inverted premul clamps 300", AlphaInterpretation::InvertedPremultiplied, 1.0f,
       {100, 100, 100, 255}, {200, 200, 200, 255}, {255, 255, 255, 255}},
      {"inverted straight of alpha 255 is the underlay", AlphaInterpretation::InvertedStraight, 1.0f,
       {100, 100, 100, 255}, {200, 200, 200, 255}, {200, 200, 200, 255}},
      {"opacity 0 restores the underlay", AlphaInterpretation::Premultiplied, 0.0f,
       {100, 50, 25, 255}, {1, 2, 3, 4}, {1, 2, 3, 4}},
      // Opacities beyond [0, 1] can be stored: only the premultiplied kinds clamp, above.
      {"straight does not clamp", AlphaInterpretation::Straight, 2.0f, {255, 255, 255, 255},
       {0, 0, 0, 0}, {254, 254, 254, 254}},
      {"premul clamps", AlphaInterpretation::Premultiplied, 2.0f, {255, 255, 255, 255},
       {0, 0, 0, 0}, {255, 255, 255, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Frame overlay = solid(1, 1, c.overlay);
    const Frame underlay = solid(1, 1, c.underlay);
    Scene scene;
    scene.overlay = &overlay;
    scene.underlay = &underlay;
    scene.request.AlphaInterpretation = c.alpha;
    scene.request.OverlayOpacity = c.opacity;
    EXPECT_EQ(scene.compose(1, 1).rows[0][0], c.expected);
  }
}

TEST(CompositeBlend, ChannelHalvesRoundToEven) {
  // At target row 1 the bilinear overlay read weighs columns 0 and 1 by one half each, so the
  // blue channel is 126.5 and the green one 127.5; an opaque overlay at full opacity keeps them.
  Frame overlay = solid(3, 3, {0, 0, 0, 255});
  for (std::uint32_t y = 0; y < 3; ++y) {
    overlay.rows[y][0] = {126, 127, 0, 255};
    overlay.rows[y][1] = {127, 128, 0, 255};
  }
  Scene scene;
  scene.overlay = &overlay;
  scene.request.OverlayTransform = translation(0.5, 0);
  scene.request.Interpolation = 1;
  EXPECT_EQ(scene.compose(2, 2).rows[1][1], (img::bgra{126, 128, 0, 255}));
}

TEST(CompositeBlend, BilinearUnderlayIsTruncatedWhenPackedAndRoundedWhenBlended) {
  // Pixel (1, 1) weighs four underlay pixels by 0.25: blue 101.5, green 100.5.
  Frame underlay = solid(3, 3, {0, 0, 0, 255});
  for (std::uint32_t y = 0; y < 3; ++y) {
    underlay.rows[y][0] = {101, 100, 0, 255};
    underlay.rows[y][1] = {102, 101, 0, 255};
  }
  const Frame clear_overlay = solid(3, 3, {0, 0, 0, 0});
  const img::bitmask no_tint = mask_from({"..."});
  struct {
    const char* what;
    bool overlay_covers;
    bool with_overlay;
    bool with_mask;
    std::uint8_t blue;
    std::uint8_t green;
  } const cases[] = {
      {"underlay alone: packed, truncated", false, false, false, 101, 100},
      {"masked underlay: packed, truncated", false, false, true, 101, 100},
      {"outside the overlay: float read rounded", false, true, false, 102, 100},
      {"outside the overlay, masked: packed", false, true, true, 101, 100},
      {"under a clear overlay: blended, rounded", true, true, false, 102, 101},
      {"under a clear overlay, masked", true, true, true, 102, 101},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene;
    scene.underlay = &underlay;
    scene.request.UnderlayTransform = translation(0.5, 0.5);
    scene.request.Interpolation = 1;
    if (c.with_overlay) {
      scene.overlay = &clear_overlay;
      scene.request.OverlayTransform = c.overlay_covers ? translation(0, 0) : translation(9, 9);
    }
    if (c.with_mask) scene.mask = &no_tint;
    const img::bgra p = scene.compose(2, 2).rows[1][1];
    EXPECT_EQ(p.b, c.blue);
    EXPECT_EQ(p.g, c.green);
  }
}

TEST(CompositeBlend, NearestReadRoundsHalvesToEven) {
  // Shifted half a pixel right: target x reads column round(x - 0.5), 0 0 2 2 4.
  Frame underlay(5, 1);
  for (std::uint8_t x = 0; x < 5; ++x) underlay.rows[0][x] = {static_cast<std::uint8_t>(10 * x), 0, 0, 255};
  Scene scene;
  scene.underlay = &underlay;
  scene.request.UnderlayTransform = translation(0.5, 0);
  scene.request.Background = {7, 7, 7, 7};
  Frame f = scene.compose(5, 1);
  const std::uint8_t expected[] = {0, 0, 20, 20, 40};
  for (int x = 0; x < 5; ++x) EXPECT_EQ(f.rows[0][x].b, expected[x]) << x;

  scene.request.UnderlayTransform = translation(0.6, 0);  // x = 0 reads -0.6: outside
  EXPECT_EQ(scene.compose(5, 1).rows[0][0], (img::bgra{7, 7, 7, 7}));
}

TEST(CompositeBlend, SingularTransformationsFindNoSample) {
  const Frame underlay = noise(4, 3, 1);
  const Frame overlay = noise(4, 3, 2);
  const Affine singular{1, 1, 2, 1, 4, 2};
  const img::bgra background{5, 6, 7, 8};
  Scene scene;
  scene.request.Background = background;
  scene.underlay = &underlay;
  scene.overlay = &overlay;
  scene.request.OverlayTransform = singular;
  for (const int interpolation : {0, 1}) {
    scene.request.Interpolation = interpolation;
    EXPECT_TRUE(same_pixels(scene.compose(4, 3), underlay)) << "overlay, " << interpolation;
  }
  scene.overlay = nullptr;
  scene.request.UnderlayTransform = singular;
  EXPECT_TRUE(same_pixels(scene.compose(4, 3), solid(4, 3, background)));
}

TEST(CompositeBlend, OutsideTheOverlayTheUnderlayIsCopied) {
  const Frame underlay = noise(4, 3, 3);
  const Frame overlay = noise(2, 2, 4);
  const img::bgra background{1, 2, 3, 0};
  Scene scene;
  scene.request.Background = background;
  scene.overlay = &overlay;
  scene.request.OverlayTransform = translation(2, 1);
  scene.underlay = &underlay;
  Frame shown = scene.compose(4, 3);
  scene.underlay = nullptr;
  Frame hidden = scene.compose(4, 3);
  for (std::uint32_t y = 0; y < 3; ++y) {
    for (std::uint32_t x = 0; x < 2; ++x) {
      EXPECT_EQ(shown.rows[y][x], underlay.rows[y][x]);
      EXPECT_EQ(hidden.rows[y][x], background);
    }
  }
}

TEST(ComposeFrame, EmptyTargetsAreLeftUntouched) {
  const Frame underlay = noise(4, 3, 5);
  const Frame overlay = noise(4, 3, 6);
  const img::bitmask mask = mask_from({"#.#.", ".#.#", "##.."});
  // Every kernel family, with each sampling.
  for (int layers = 0; layers < 8; ++layers) {
    for (const int interpolation : {0, 1}) {
      for (const Affine& t : {translation(1, 0), Affine{0.5, 0, 1.5, 0, 0, 1.5}}) {
        SCOPED_TRACE(testing::Message() << "layers " << layers << " interpolation "
                                        << interpolation);
        Scene scene;
        scene.underlay = layers & 1 ? &underlay : nullptr;
        scene.overlay = layers & 2 ? &overlay : nullptr;
        scene.mask = layers & 4 ? &mask : nullptr;
        scene.request.Interpolation = interpolation;
        scene.request.UnderlayTransform = scene.request.OverlayTransform =
            scene.request.MaskTransform = t;
        for (const auto& [w, h] : {std::pair{0u, 3u}, std::pair{4u, 0u}}) {
          Frame target(w, h);  // no buffer: a walk that ran would write through null rows
          MergeDetails r = scene.request;
          r.Underlay = scene.underlay != nullptr;
          r.Overlay = scene.overlay != nullptr;
          r.Mask = scene.mask != nullptr;
          CompositeSources sources{&target, scene.underlay, t, scene.overlay, t,
                                   r.AlphaInterpretation, scene.mask, t};
          compose_frame(sources, r);
          EXPECT_EQ(target.data, nullptr);
        }
      }
    }
  }
}

}  // namespace
