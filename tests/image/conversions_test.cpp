#include "image/internal/conversions.h"

#include <gtest/gtest.h>

namespace {

using img::bgra;
using img::image;

TEST(Conversions, Rgb555ExpandsEachChannelWithTruncation) {
  struct {
    std::uint16_t word;
    bgra expected;
  } const cases[] = {
      {0x7FFF, {255, 255, 255, 0}}, {0xFFFF, {255, 255, 255, 0}}, {0x0001, {8, 0, 0, 0}},
      {0x0020, {0, 8, 0, 0}},        {0x0400, {0, 0, 8, 0}},        {0x8000, {0, 0, 0, 0}},
      {0x000F, {123, 0, 0, 0}},
  };
  image<img::rgb555> source(static_cast<std::uint32_t>(std::size(cases)), 1);
  for (std::size_t x = 0; x < std::size(cases); ++x) source.rows[0][x].value = cases[x].word;
  image<bgra> target;
  img::rgb555_to_bgra(target, source);
  for (std::size_t x = 0; x < std::size(cases); ++x) EXPECT_EQ(target.rows[0][x], cases[x].expected) << x;
}

TEST(Conversions, RowsFollowPictureOrderWhateverTheStorage) {
  image<bgra> source(3, 2);
  source.rows[0][2] = bgra{1, 2, 3, 4};
  source.rows[1][0] = bgra{5, 6, 7, 8};
  image<img::bgr> bgr;
  bgr.top_down = 0;
  img::bgra_to_bgr(bgr, source);
  EXPECT_EQ(bgr.stride, 12u);
  EXPECT_EQ(bgr.rows[0][2], (img::bgr{1, 2, 3}));
  EXPECT_EQ(bgr.rows[1][0], (img::bgr{5, 6, 7}));
  EXPECT_EQ(bgr.data[0], 5);  // bottom-up: picture row 1 lies first

  image<bgra> back;
  img::bgr_to_bgra(back, bgr);
  EXPECT_EQ(back.rows[0][2], (bgra{1, 2, 3, 0}));
  EXPECT_EQ(back.rows[1][0], (bgra{5, 6, 7, 0}));
}

}  // namespace

namespace {

// Widening runs sixteen, four and one pixel a step; every width mixes those steps differently.
TEST(Conversions, BgrToBgraAtWidthsAroundTheStepSizes) {
  for (std::uint32_t width : {1u, 3u, 4u, 5u, 15u, 16u, 17u, 20u, 35u, 64u}) {
    SCOPED_TRACE(width);
    image<img::bgr> source(width, 2);
    for (std::uint32_t y = 0; y < 2; ++y)
      for (std::uint32_t x = 0; x < width; ++x)
        source.rows[y][x] = img::bgr{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y + 100),
                                     static_cast<std::uint8_t>(255 - x)};
    image<bgra> target;
    target.top_down = 0;
    img::bgr_to_bgra(target, source);
    for (std::uint32_t y = 0; y < 2; ++y)
      for (std::uint32_t x = 0; x < width; ++x)
        ASSERT_EQ(target.rows[y][x], (bgra{source.rows[y][x].b, source.rows[y][x].g, source.rows[y][x].r, 0})) << x;
  }
}

}  // namespace
