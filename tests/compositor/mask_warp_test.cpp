#include "compositor/mask_warp.h"

#include <gtest/gtest.h>

#include <utility>

#include "compositor/compose_frame.h"
#include "tests/compositor/mask_fixtures.h"

namespace {

using compositor_test::mask_from;
using compositor_test::picture_of;
using Affine = types::basic_affine<double>;
using Picture = std::vector<std::string>;

const Picture kSource = {
    "#..#.",
    ".##..",
    "#...#",
};

Affine translation(double x, double y) { return {x, y, 1, 0, 0, 1}; }

// Each warp into a destination of the source's size that starts fully set, so that a pixel the
// warp forgets to write shows up.
Picture warped(void (*warp)(const Affine&, const img::bitmask&, img::bitmask&), const Affine& t,
               const Picture& source = kSource) {
  const img::bitmask s = mask_from(source);
  img::bitmask d(s.width, s.height);
  d.fill(true);
  warp(t, s, d);
  return picture_of(d);
}

TEST(MaskWarp, WholePixelShiftsMoveBitsAndClearWhatIsUncovered) {
  struct {
    const char* what;
    Affine transform;
    Picture expected;
  } const cases[] = {
      {"right by 2", translation(2, 0), {"..#..", "...##", "..#.."}},
      {"up-left by 1", translation(-1, -1), {"##...", "...#.", "....."}},
      {"down by 1", translation(0, 1), {".....", "#..#.", ".##.."}},
      {"beyond the mask", translation(7, 0), {".....", ".....", "....."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(warped(warp_mask_nearest, c.transform), c.expected);
    EXPECT_EQ(warped(warp_mask_bilinear, c.transform), c.expected) << "a shift is never blended";
  }
}

TEST(MaskWarp, IdentityCopiesInPlaceOrIntoTheSourceSize) {
  img::bitmask mask = mask_from(kSource);
  warp_mask_nearest({}, mask, mask);
  EXPECT_EQ(picture_of(mask), kSource);

  for (const std::int32_t top_down : {1, 0}) {
    img::bitmask destination(20, 1, 1);
    destination.top_down = top_down;
    destination.build_rows();
    warp_mask_bilinear(translation(1e-16, 0), mask, destination);
    EXPECT_EQ(destination.width, mask.width);
    EXPECT_EQ(destination.alignment, 4u);
    EXPECT_EQ(picture_of(destination), kSource) << "top_down " << top_down;
  }
}

TEST(MaskWarp, NearestWarpRoundsTheInversePosition) {
  // Scaling by 2 about the origin: destination pixel x reads source pixel round(x / 2), halves
  // to even, so columns 0 1 2 3 4 5 read 0 0 1 2 2 2.
  const Picture source = {"#.#"};
  const img::bitmask s = mask_from(source);
  img::bitmask d(6, 1);
  d.fill(false);
  warp_mask_nearest({0, 0, 2, 0, 0, 1}, s, d);
  EXPECT_EQ(picture_of(d), Picture{"##.###"});
}

TEST(MaskWarp, BilinearHalfwayIsClearAndTheFirstColumnIsOutside) {
  // A shift by half a pixel to the left: destination x blends source x and x + 1 equally.
  const Picture source = {"##..", "##..", "##.."};
  const Picture expected = {"#...", "#...", "...."};
  EXPECT_EQ(warped(warp_mask_bilinear, translation(-0.5, -0.5), source), expected);

  // A shift of a quarter pixel right and down: pixel (1, y) weighs source columns 0 and 1 and is
  // set, but row 0 and column 0 round to index 0, which is outside, hence clear.
  const Picture quarter = {"....", ".#..", ".#.."};
  EXPECT_EQ(warped(warp_mask_bilinear, translation(0.25, 0.25), source), quarter);
}

TEST(MaskWarp, SingularTransformationClearsEverything) {
  const Picture clear = {".....", ".....", "....."};
  const Affine singular{0, 0, 1, 1, 1, 1};
  EXPECT_EQ(warped(warp_mask_nearest, singular), clear);
  EXPECT_EQ(warped(warp_mask_bilinear, singular), clear);
}

TEST(MaskWarp, DestinationWithRowsButNoColumnsIsEmpty) {
  const img::bitmask s = mask_from(kSource);
  img::bitmask d;
  d.set_geometry(0, 3, 4);  // three rows, no buffer: a walk that ran would write past it
  warp_mask_nearest(translation(1, 0), s, d);
  warp_mask_nearest({0, 0, 2, 0, 0, 2}, s, d);
  warp_mask_bilinear({0, 0, 2, 0, 0, 2}, s, d);
  EXPECT_EQ(d.data, nullptr);
}

TEST(MaskWarp, BitsPastTheWidthAreLeftAlone) {
  const img::bitmask s = mask_from({"#....", "#....", "#...."});
  img::bitmask d(5, 3);
  d.fill(true);
  warp_mask_nearest(translation(1, 0), s, d);
  for (std::uint32_t y = 0; y < 3; ++y) EXPECT_EQ(d.rows[y][0], 0x40 | 0x07) << y;
}

// A mask large enough to be cut into bands of rows: every warp writes the same bits on any
// number of threads, and a whole-pixel shift the source's bits moved.
TEST(MaskWarp, BandsOfRowsGiveTheSameBitsOnAnyNumberOfThreads) {
  img::bitmask s(643, 480);
  unsigned state = 3;
  for (std::uint32_t y = 0; y < s.height; ++y)
    for (std::uint32_t x = 0; x < s.width; ++x) s.set(x, y, (state = state * 1103515245u + 12345u) >> 30 != 0);
  img::bitmask shifted(s.width, s.height);
  shifted.fill(false);
  for (std::uint32_t y = 0; y + 2 < s.height; ++y)
    for (std::uint32_t x = 3; x < s.width; ++x) shifted.set(x, y, s.get(x - 3, y + 2));
  const Affine rotation{3.5, -2.25, 0.998, 0.05, -0.05, 0.998};
  const std::pair<const char*, void (*)(const Affine&, const img::bitmask&, img::bitmask&)> warps[] = {
      {"nearest", warp_mask_nearest}, {"bilinear", warp_mask_bilinear}};
  for (const auto& [name, warp] : warps)
    for (const Affine& t : {rotation, translation(3, -2)}) {
      SCOPED_TRACE(name);
      Picture first;
      for (const unsigned threads : {1u, 4u, 15u}) {
        set_compose_threads(threads);
        img::bitmask d(s.width, s.height);
        d.fill(true);
        warp(t, s, d);
        if (first.empty()) first = picture_of(d);
        EXPECT_TRUE(picture_of(d) == first) << threads << " threads";
        if (t == translation(3, -2)) {
          EXPECT_TRUE(picture_of(d) == picture_of(shifted)) << threads << " threads";
        }
      }
    }
  set_compose_threads(0);
}

TEST(TintMasked, CopiesPixelsWhoseBitMatchesAndBlendsTheOthers) {
  img::image<img::bgra> source(3, 2);
  for (std::uint32_t y = 0; y < 2; ++y) {
    for (std::uint32_t x = 0; x < 3; ++x) source.rows[y][x] = {100, 100, 100, 255};
  }
  const img::bitmask mask = mask_from({"#..", ".#."});
  img::image<img::bgra> d(2, 2);
  struct {
    float opacity;
    img::bgra tinted;
  } const cases[] = {
      {0.0f, {100, 100, 100, 255}},
      {1.0f, {255, 0, 0, 7}},
      {0.5f, {178, 50, 50, 131}},  // 177.5 rounds to 178, 131 = (255 + 7) / 2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opacity);
    tint_masked(source, mask, 1, 0, true, {255, 0, 0, 7}, c.opacity, d);
    // Destination (x, y) shows source (x + 1, y): bits . . on row 0, # . on row 1.
    EXPECT_EQ(d.rows[0][0], c.tinted);
    EXPECT_EQ(d.rows[0][1], c.tinted);
    EXPECT_EQ(d.rows[1][0], (img::bgra{100, 100, 100, 255}));
    EXPECT_EQ(d.rows[1][1], c.tinted);
  }
}

}  // namespace
