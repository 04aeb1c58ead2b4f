// Frames written by several threads at once equal those of one thread, bit for bit, for random
// requests that reach every kernel family and sampling.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>
#include <vector>

#include "compositor/internal/row_bands.h"
#include "tests/compositor/frame_fixtures.h"

namespace {

using namespace compositor_test;

// Large enough to be split into several bands.
constexpr std::uint32_t kW = 640, kH = 400;

class ThreadedComposition : public testing::Test {
 protected:
  ThreadedComposition() {
    std::mt19937 bits(5);
    for (std::uint32_t y = 0; y < mask.height; ++y)
      for (std::uint32_t x = 0; x < mask.width; ++x) mask.set(x, y, ((x / 9 + y / 7) % 3 == 0) != (bits() % 11 == 0));
  }
  ~ThreadedComposition() override { set_compose_threads(0); }

  Affine random_transform() {
    std::uniform_real_distribution<double> small(-0.15, 0.15), shift(-40, 40);
    switch (random() % 3) {
      case 0:  // a whole-pixel shift: the offset samplers
        return translation(std::round(shift(random)), std::round(shift(random)));
      case 1:
        return translation(shift(random), shift(random));
      default:
        return {shift(random), shift(random), 1 + small(random), small(random), small(random), 1 + small(random)};
    }
  }

  Scene random_scene() {
    std::uniform_real_distribution<float> unit(0, 1);
    const auto colour = [&] {
      return img::bgra{static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()),
                       static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random())};
    };
    Scene s;
    s.request.Interpolation = static_cast<std::int32_t>(random() % 2);
    s.request.UnderlayTransform = random_transform();
    s.request.OverlayTransform = random_transform();
    s.request.MaskTransform = random_transform();
    s.request.AlphaInterpretation = static_cast<AlphaInterpretation>(random() % 4);
    s.request.OverlayOpacity = random() % 2 ? 1.0f : unit(random);
    s.request.InverseMask = random() % 2;
    s.request.MaskOpacity = unit(random);
    s.request.Background = colour();
    s.request.MaskColor = colour();
    s.underlay = random() % 4 ? &underlay : nullptr;
    s.overlay = random() % 4 ? &overlay : nullptr;
    s.mask = random() % 2 ? &mask : nullptr;
    return s;
  }

  std::mt19937 random{17};
  const Frame underlay = noise(700, 380, 1);
  const Frame overlay = noise(420, 300, 2);
  img::bitmask mask{600, 420};
};

TEST_F(ThreadedComposition, EqualsOneThreadForRandomRequests) {
  for (int i = 0; i < 80; ++i) {
    const Scene scene = random_scene();
    set_compose_threads(1);
    const Frame alone = scene.compose(kW, kH);
    for (const unsigned threads : {3u, 8u}) {
      set_compose_threads(threads);
      ASSERT_TRUE(same_pixels(scene.compose(kW, kH), alone)) << "request " << i << ", " << threads << " threads";
    }
  }
}

// Every row lies in exactly one band, every band has rows, and each band but the first starts
// on a whole strip of the tiled kernels.
TEST(RowBands, BandsCoverEveryRowOnceStartingOnWholeStrips) {
  for (const std::uint32_t height : {1u, 7u, 8u, 9u, 17u, 400u, 1080u, 1083u}) {
    const std::uint32_t units = (height + composite::kBandRowUnit - 1) / composite::kBandRowUnit;
    for (std::uint32_t bands = 1; bands <= std::min(units, 40u); ++bands) {
      EXPECT_EQ(composite::band_row(height, bands, 0), 0u);
      EXPECT_EQ(composite::band_row(height, bands, bands), height) << height << " rows, " << bands << " bands";
      for (std::uint32_t b = 1; b <= bands; ++b) {
        const std::uint32_t begin = composite::band_row(height, bands, b - 1), end = composite::band_row(height, bands, b);
        EXPECT_LT(begin, end) << height << " rows, band " << b - 1 << " of " << bands;
        if (b < bands) {
          EXPECT_EQ(end % composite::kBandRowUnit, 0u) << height << " rows, band " << b << " of " << bands;
        }
      }
    }
  }
}

// Frames composed on several threads at once share the pool; each still gets its own pixels.
TEST_F(ThreadedComposition, ConcurrentFramesEqualOneThread) {
  std::vector<Scene> scenes;
  std::vector<Frame> expected;
  set_compose_threads(1);
  for (int i = 0; i < 6; ++i) {
    scenes.push_back(random_scene());
    expected.push_back(scenes.back().compose(kW, kH));
  }
  set_compose_threads(4);
  std::vector<Frame> got(scenes.size());
  std::vector<std::thread> callers;
  for (std::size_t i = 0; i < scenes.size(); ++i)
    callers.emplace_back([&, i] {
      for (int round = 0; round < 5; ++round) got[i] = scenes[i].compose(kW, kH);
    });
  for (std::thread& t : callers) t.join();
  for (std::size_t i = 0; i < scenes.size(); ++i) EXPECT_TRUE(same_pixels(got[i], expected[i])) << "frame " << i;
}

}  // namespace
