#include <gtest/gtest.h>

#include "widgets/colors.h"
#include "widgets/placement.h"

namespace {

using gdi::rect;

TEST(AlignRect, PlacesTheSizeInsideTheBoundsByItsFlags) {
  const rect bounds{10, 20, 110, 70};  // 100 x 50
  const gdi::size size{31, 11};
  const struct {
    unsigned flags;
    rect expected;
  } cases[] = {
      {0, {10, 20, 41, 31}},        // no flag: the top-left corner
      {1 | 4, {10, 20, 41, 31}},    // left, top
      {2 | 4, {79, 20, 110, 31}},   // right
      {3 | 4, {44, 20, 75, 31}},    // centre: (100 - 31) / 2 = 34
      {1 | 8, {10, 59, 41, 70}},    // bottom
      {1 | 12, {10, 39, 41, 50}},   // centre: (50 - 11) / 2 = 19
      {3 | 12, {44, 39, 75, 50}},
      {2 | 8, {79, 59, 110, 70}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(MyFC::AlignRect(bounds, size, c.flags), c.expected);
  }
}

TEST(AlignRect, CentresALargerSizeAroundTheBounds) {
  EXPECT_EQ(MyFC::AlignRect({0, 0, 10, 10}, {15, 15}, 3 | 12), (rect{-2, -2, 13, 13}));
}

TEST(PlaceRect, MovesTheRectangleToThePointByItsFlags) {
  const rect r{5, 6, 12, 11};  // 7 x 5
  const gdi::point at{40, 30};
  const struct {
    unsigned flags;
    rect expected;
  } cases[] = {
      {0, r},                      // both axes unchanged
      {1, {40, 6, 47, 11}},        // left edge at x, y unchanged
      {2, {33, 6, 40, 11}},        // right edge at x
      {3, {37, 6, 44, 11}},        // centred: 40 - 7 / 2
      {4, {5, 30, 12, 35}},        // top at y, x unchanged
      {8, {5, 25, 12, 30}},        // bottom at y
      {12, {5, 28, 12, 33}},       // centred: 30 - 5 / 2
      {1 | 4, {40, 30, 47, 35}},
      {3 | 12, {37, 28, 44, 33}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(MyFC::PlaceRect(r, at, c.flags), c.expected);
  }
}

TEST(BlendColors, TakesTheTruncatedMeanOfEachChannelAndClearsTheHighByte) {
  EXPECT_EQ(MyFC::BlendColors(gdi::RGB(255, 0, 128), gdi::RGB(0, 255, 129)), gdi::RGB(127, 127, 128));
  EXPECT_EQ(MyFC::BlendColors(0xFF000001u, 0xFF000002u), 0x00000001u);
  // The caption colour: the shadow blended with its own blend with black.
  const gdi::colorref shadow = gdi::RGB(128, 128, 128);
  EXPECT_EQ(MyFC::BlendColors(shadow, MyFC::BlendColors(shadow, 0)), gdi::RGB(96, 96, 96));
}

}  // namespace
