#include <gtest/gtest.h>

#include "trackline/resources/trackline_resources.h"

namespace {

// The sizes of the strips' marks are their hit rectangles.
TEST(TracklinePictures, GlyphsExistWithTheirMasksAndSizes) {
  const struct {
    const char* name;
    const char* mask;
    int width, height;
  } glyphs[] = {
      {"ZoomIn", "ZoomInMask", 7, 7},           {"ZoomOut", "ZoomOutMask", 7, 7},
      {"SliderThumb", "SliderThumbMask", 6, 8}, {"THUMB", "THUMBMASK", 11, 14},
      {"WALeft", "WALeftMask", 7, 10},          {"WARight", "WARightMask", 7, 10},
      {"NavThumb", "NavThumbMask", 7, 9},       {"NavWALeft", "NavWALeftMask", 5, 5},
      {"NavWARight", "NavWARightMask", 5, 5},   {"NavVisibleLeft", "NavVisibleLeftMask", 7, 9},
      {"NavVisibleRight", "NavVisibleRightMask", 7, 9},
  };
  for (const auto& g : glyphs) {
    SCOPED_TRACE(g.name);
    const ui::Picture* picture = trackline::TracklineResources().LoadBitmap(g.name);
    const ui::Picture* mask = trackline::TracklineResources().LoadBitmap(g.mask);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(picture->image.width(), g.width);
    EXPECT_EQ(picture->image.height(), g.height);
    EXPECT_EQ(mask->image.width(), g.width);
  }
}

TEST(TracklinePictures, GripAndFocusPattern) {
  const ui::Picture* grip = trackline::TracklineResources().LoadBitmap("WATHUMB");
  ASSERT_NE(grip, nullptr);
  EXPECT_EQ(grip->image.width(), 13);
  EXPECT_EQ(grip->image.height(), 9);
  const ui::Picture* pattern = trackline::TracklineResources().LoadBitmap("Alternate");
  ASSERT_NE(pattern, nullptr);
  EXPECT_EQ(pattern->image.width(), 2);
  EXPECT_EQ(pattern->image.height(), 2);
}

}  // namespace
