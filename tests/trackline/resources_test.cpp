#include <gtest/gtest.h>

#include "trackline/resources/trackline_resources.h"

namespace {

TEST(TracklinePictures, TheZoomButtonsAndTheSliderThumbExistWithTheirMasks) {
  const struct {
    const char* name;
    const char* mask;
    int width, height;
  } glyphs[] = {{"ZoomIn", "ZoomInMask", 7, 7}, {"ZoomOut", "ZoomOutMask", 7, 7}, {"SliderThumb", "SliderThumbMask", 6, 8}};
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

}  // namespace
