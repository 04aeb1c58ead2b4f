#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/device_context.h"

namespace {

using gdi::surface_pixel;

// A DIB of a w x h picture whose pixel (x, y) has blue x, green y and red 9, in the given depth
// and row order, with its rows padded to whole words.
struct test_dib {
  gdi::bitmap_info info{};
  std::vector<unsigned char> bits;

  test_dib(int w, int h, unsigned bit_count, bool top_first) {
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = top_first ? -h : h;
    info.bmiHeader.biBitCount = static_cast<std::uint16_t>(bit_count);
    info.bmiColors[0] = {10, 20, 30, 40};
    info.bmiColors[1] = {50, 60, 70, 80};
    const auto stride = static_cast<std::size_t>(gdi::dib_row_bytes(static_cast<std::uint64_t>(w), bit_count));
    bits.assign(stride * static_cast<std::size_t>(h), 0xEE);
    for (int y = 0; y < h; ++y) {
      unsigned char* row = bits.data() + stride * static_cast<std::size_t>(top_first ? y : h - 1 - y);
      for (int x = 0; x < w; ++x) {
        if (bit_count == 1) {
          if (x % 8 == 0) row[x / 8] = 0;
          if ((x + y) % 2) row[x / 8] |= static_cast<unsigned char>(0x80 >> (x % 8));
          continue;
        }
        unsigned char* p = row + x * static_cast<int>(bit_count / 8);
        p[0] = static_cast<unsigned char>(x);
        p[1] = static_cast<unsigned char>(y);
        p[2] = 9;
        if (bit_count == 32) p[3] = 200;
      }
    }
  }

  [[nodiscard]] surface_pixel expected(int x, int y) const {
    switch (info.bmiHeader.biBitCount) {
      case 32:
        return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 200};
      case 24:
        return {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9, 0};
      default:
        return (x + y) % 2 ? surface_pixel{50, 60, 70, 0} : surface_pixel{10, 20, 30, 0};
    }
  }

  int draw(gdi::device_context& dc, int xd, int yd, int wd, int hd, int xs, int ys, int ws, int hs,
           std::uint32_t rop = gdi::SRCCOPY) const {
    return gdi::StretchDIBits(dc, xd, yd, wd, hd, xs, ys, ws, hs, bits.data(), &info, gdi::DIB_RGB_COLORS, rop);
  }
};

TEST(StretchDIBits, CopiesEveryDepthInBothRowOrders) {
  for (unsigned depth : {1u, 24u, 32u})
    for (bool top_first : {true, false}) {
      SCOPED_TRACE(testing::Message() << depth << " bits, top first " << top_first);
      const test_dib dib(11, 4, depth, top_first);
      gdi::surface screen(11, 4);
      gdi::device_context dc(screen);
      EXPECT_EQ(dib.draw(dc, 0, 0, 11, 4, 0, 0, 11, 4), 4);
      for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 11; ++x) ASSERT_EQ(screen.pixel(x, y), dib.expected(x, y)) << x << "," << y;
    }
}

TEST(StretchDIBits, SourceYIsMeasuredFromTheBottomWhateverTheRowOrder) {
  for (bool top_first : {true, false}) {
    const test_dib dib(3, 5, 32, top_first);
    gdi::surface screen(3, 2);
    gdi::device_context dc(screen);
    dib.draw(dc, 0, 0, 3, 2, 0, 1, 3, 2);  // rows 1 and 2 from the bottom: picture rows 3 and 2
    EXPECT_EQ(screen.pixel(0, 0), dib.expected(0, 2)) << top_first;
    EXPECT_EQ(screen.pixel(2, 1), dib.expected(2, 3)) << top_first;
  }
}

TEST(StretchDIBits, StretchTakesTheNearestPixel) {
  const test_dib dib(2, 2, 24, false);
  gdi::surface screen(4, 4);
  gdi::device_context dc(screen);
  dib.draw(dc, 0, 0, 4, 4, 0, 0, 2, 2);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(screen.pixel(x, y), dib.expected(x / 2, y / 2)) << x << "," << y;

  const test_dib wide(6, 1, 24, false);
  gdi::surface small(2, 1);
  gdi::device_context shrink(small);
  wide.draw(shrink, 0, 0, 2, 1, 0, 0, 6, 1);
  EXPECT_EQ(small.pixel(0, 0), wide.expected(1, 0));  // under the centre of each destination pixel
  EXPECT_EQ(small.pixel(1, 0), wide.expected(4, 0));
}

TEST(StretchDIBits, ClipsToSurfaceAndSource) {
  const test_dib dib(4, 4, 32, true);
  gdi::surface screen(3, 3);
  gdi::device_context dc(screen);
  dib.draw(dc, -1, 1, 4, 4, 0, 0, 4, 4);
  EXPECT_EQ(screen.pixel(0, 0), surface_pixel{});  // above the destination rectangle
  EXPECT_EQ(screen.pixel(0, 1), dib.expected(1, 0));
  EXPECT_EQ(screen.pixel(2, 2), dib.expected(3, 1));

  gdi::surface other(4, 4);
  gdi::device_context dc2(other);
  dib.draw(dc2, 0, 0, 4, 4, 2, 0, 4, 4);  // half the source rectangle lies right of the DIB
  EXPECT_EQ(other.pixel(1, 0), dib.expected(3, 0));
  EXPECT_EQ(other.pixel(2, 0), surface_pixel{});
}

TEST(StretchDIBits, CallsItCannotDrawAnswerZeroAndDrawNothing) {
  struct {
    const char* name;
    std::uint16_t bit_count;
    std::uint32_t compression;
    std::uint32_t rop;
    int dest_width;
  } const cases[] = {
      {"16 bits", 16, 0, gdi::SRCCOPY, 2}, {"compressed", 32, 1, gdi::SRCCOPY, 2},
      {"other raster operation", 32, 0, 0x00EE0086, 2}, {"empty destination", 32, 0, gdi::SRCCOPY, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test_dib dib(2, 2, 32, true);
    dib.info.bmiHeader.biBitCount = c.bit_count;
    dib.info.bmiHeader.biCompression = c.compression;
    gdi::surface screen(2, 2);
    gdi::device_context dc(screen);
    EXPECT_EQ(dib.draw(dc, 0, 0, c.dest_width, 2, 0, 0, 2, 2, c.rop), 0);
    EXPECT_EQ(screen.pixel(0, 0), surface_pixel{});
  }
}

TEST(StretchDIBits, RecordsItsArguments) {
  const test_dib dib(2, 2, 32, true);
  gdi::surface screen(2, 2);
  gdi::device_context dc(screen);
  dib.draw(dc, 0, 0, 2, 2, 0, 0, 2, 2);
  EXPECT_TRUE(dc.stretch_dib_calls().empty());
  dc.record_calls(true);
  dib.draw(dc, 1, 0, 2, 2, 0, 1, 1, 1);
  ASSERT_EQ(dc.stretch_dib_calls().size(), 1u);
  const gdi::stretch_dib_call& call = dc.stretch_dib_calls()[0];
  EXPECT_EQ(call.x_dest, 1);
  EXPECT_EQ(call.y_src, 1);
  EXPECT_EQ(call.bits, dib.bits.data());
  EXPECT_EQ(call.header.biHeight, -2);
  EXPECT_EQ(call.rop, gdi::SRCCOPY);
}

}  // namespace
