#include "image/draw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/image/test_images.h"

namespace {

using img::bgra;

gdi::surface_pixel as_surface(bgra p) { return {p.b, p.g, p.r, p.a}; }

TEST(Draw, DibSourceYIsTurnedIntoTheDistanceFromTheBottom) {
  gdi::surface screen(4, 4);
  gdi::device_context dc(screen);
  dc.record_calls(true);
  const std::vector<unsigned char> pixels(8 * 100 * 4);
  img::draw_dib(dc, 1, 2, 3, 4, 5, 10, 7, 20, 32, 8, 100, 1, pixels.data(), gdi::SRCCOPY);
  img::draw_dib(dc, 0, 0, 1, 1, 0, 10, 1, 20, 24, 8, 100, 0, pixels.data(), gdi::SRCCOPY);
  ASSERT_EQ(dc.stretch_dib_calls().size(), 2u);
  const gdi::stretch_dib_call& top = dc.stretch_dib_calls()[0];
  EXPECT_EQ(top.y_src, 70);
  EXPECT_EQ(top.x_src, 5);
  EXPECT_EQ(top.src_height, 20);
  EXPECT_EQ(top.header.biSize, 40u);
  EXPECT_EQ(top.header.biWidth, 8);
  EXPECT_EQ(top.header.biHeight, -100);
  EXPECT_EQ(top.header.biPlanes, 1);
  EXPECT_EQ(top.header.biBitCount, 32);
  EXPECT_EQ(top.header.biCompression, 0u);
  EXPECT_EQ(top.usage, gdi::DIB_RGB_COLORS);
  const gdi::stretch_dib_call& bottom = dc.stretch_dib_calls()[1];
  EXPECT_EQ(bottom.y_src, 70);  // the same for bottom-up images
  EXPECT_EQ(bottom.header.biHeight, 100);
}

TEST(Draw, ImageIsDrawnFromItsOwnBufferOnlyWhenItsRowsAreDibRows) {
  struct {
    std::uint32_t alignment;
    bool own_buffer;
  } const cases[] = {{1, true}, {4, true}, {3, false}, {8, false}, {16, false}};
  for (const auto& c : cases)
    for (bool top_down : {true, false}) {
      SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << ", top-down " << top_down);
      const img::image<bgra> image = testing_support::random_image(5, 5, c.alignment, top_down);
      gdi::surface screen(5, 5);
      gdi::device_context dc(screen);
      dc.record_calls(true);
      EXPECT_EQ(img::draw_image(dc, 0, 0, 5, 5, 0, 0, 5, 5, image, gdi::SRCCOPY), 5);
      EXPECT_EQ(dc.stretch_dib_calls().at(0).bits == image.data, c.own_buffer);
      for (std::uint32_t y = 0; y < 5; ++y)
        for (std::uint32_t x = 0; x < 5; ++x)
          ASSERT_EQ(screen.pixel(static_cast<int>(x), static_cast<int>(y)), as_surface(image.rows[y][x]))
              << x << "," << y;
    }
}

TEST(Draw, SourceRectangleIsInPictureCoordinates) {
  for (bool top_down : {true, false}) {
    const img::image<bgra> image = testing_support::random_image(4, 6, 4, top_down);
    gdi::surface screen(2, 2);
    gdi::device_context dc(screen);
    img::draw_image(dc, 0, 0, 2, 2, 1, 3, 2, 2, image, gdi::SRCCOPY);
    EXPECT_EQ(screen.pixel(0, 0), as_surface(image.rows[3][1])) << top_down;
    EXPECT_EQ(screen.pixel(1, 1), as_surface(image.rows[4][2])) << top_down;
  }
}

TEST(Draw, MaskBitmapInfoHoldsHeaderAndTwoColours) {
  img::bitmask mask(10, 2);
  mask.fill(false);
  mask.set(1, 0, true);
  gdi::bitmap_info info;
  info.bmiHeader.biSizeImage = 77;
  info.bmiColors[0].rgbReserved = 9;
  img::mask_bitmap_info(info, mask, 0x00FFFFFF, 0x00112233);
  unsigned char block[48];
  std::memcpy(block, &info, sizeof block);
  const unsigned char expected[48] = {40, 0, 0, 0, 10, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 1, 0, 1, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x22, 0x33, 0, 0xFF, 0xFF, 0xFF, 0};
  EXPECT_EQ(std::memcmp(block, expected, 48), 0);

  gdi::surface screen(10, 2);
  gdi::device_context dc(screen);
  gdi::StretchDIBits(dc, 0, 0, 10, 2, 0, 0, 10, 2, mask.data, &info, gdi::DIB_RGB_COLORS, gdi::SRCCOPY);
  EXPECT_EQ(screen.pixel(1, 0), (gdi::surface_pixel{255, 255, 255, 0}));
  EXPECT_EQ(screen.pixel(0, 0), (gdi::surface_pixel{0x11, 0x22, 0x33, 0}));
}

}  // namespace
