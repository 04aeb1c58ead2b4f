#include "image/image.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

namespace {

using img::bgra;
using img::image;

struct layout_case {
  const char* name;
  img::raster_layout (*make)(std::uint32_t, std::uint32_t, std::uint32_t);
  std::uint32_t width, height, alignment;
  std::uint32_t stride;
  std::int32_t size;
};

template <class P>
img::raster_layout made(std::uint32_t w, std::uint32_t h, std::uint32_t a) {
  const image<P> i(w, h, a);
  EXPECT_EQ(i.rows.size(), h);
  EXPECT_EQ(i.data == nullptr, i.size == 0);
  return {i.stride, i.size};
}

TEST(Image, StrideAndSizeFollowPixelTypeAndAlignment) {
  const layout_case cases[] = {
      {"bgra 3x2", made<bgra>, 3, 2, 4, 12, 24},
      {"bgr 3x2 rounded up", made<img::bgr>, 3, 2, 4, 12, 24},
      {"rgb555 3", made<img::rgb555>, 3, 1, 4, 8, 8},
      {"ushort 3", made<unsigned short>, 3, 1, 4, 8, 8},
      {"uchar 3", made<unsigned char>, 3, 1, 4, 4, 4},
      {"bgra_float 3", made<img::bgra_float>, 3, 1, 4, 48, 48},
      {"int 3", made<int>, 3, 1, 4, 12, 12},
      {"bgr alignment 1 unrounded", made<img::bgr>, 3, 2, 1, 9, 18},
      {"bgr alignment 0 unrounded", made<img::bgr>, 3, 2, 0, 9, 18},
      {"bgra 5 alignment 3", made<bgra>, 5, 5, 3, 21, 105},
      {"bgra 5 alignment 8", made<bgra>, 5, 3, 8, 24, 72},
      {"width 0 has no buffer", made<bgra>, 0, 7, 4, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto got = c.make(c.width, c.height, c.alignment);
    EXPECT_EQ(got.stride, c.stride);
    EXPECT_EQ(got.size, c.size);
  }
}

TEST(Image, NewImageIsEmptyTopDownWithAlignment4) {
  const image<bgra> i;
  EXPECT_EQ(i.data, nullptr);
  EXPECT_TRUE(i.owns);
  EXPECT_EQ(i.width, 0u);
  EXPECT_EQ(i.height, 0u);
  EXPECT_EQ(i.alignment, 4u);
  EXPECT_EQ(i.top_down, 1);
  EXPECT_TRUE(i.rows.empty());
}

// Fills each pixel with a value naming its position, so that a moved or lost pixel shows.
void number_pixels(image<bgra>& i) {
  for (std::uint32_t y = 0; y < i.height; ++y)
    for (std::uint32_t x = 0; x < i.width; ++x)
      i.rows[y][x] = bgra{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 9};
}

void expect_numbered(const image<bgra>& i) {
  for (std::uint32_t y = 0; y < i.height; ++y)
    for (std::uint32_t x = 0; x < i.width; ++x)
      ASSERT_EQ(i.rows[y][x], (bgra{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 9}))
          << x << "," << y;
}

TEST(Image, ResizeToNothingFreesBufferAndRows) {
  image<bgra> i(4, 4);
  i.resize(0, 0);
  EXPECT_EQ(i.data, nullptr);
  EXPECT_EQ(i.size, 0);
  EXPECT_TRUE(i.rows.empty());
}

TEST(Image, AlignmentChangeKeepsPixelsInNewBuffer) {
  image<bgra> i(5, 3);
  i.top_down = 0;
  i.build_rows();
  number_pixels(i);
  i.resize(5, 3, 8);
  EXPECT_EQ(i.stride, 24u);
  EXPECT_EQ(i.size, 72);
  EXPECT_EQ(i.top_down, 0);
  expect_numbered(i);
}

TEST(Image, AlignmentChangeKeepingStrideKeepsBuffer) {
  image<bgra> i(4, 3);
  number_pixels(i);
  const unsigned char* before = i.data;
  i.resize(4, 3, 8);
  EXPECT_EQ(i.data, before);
  EXPECT_EQ(i.stride, 16u);
  expect_numbered(i);
}

TEST(Image, SameByteCountReusesBuffer) {
  image<bgra> i(8, 2);
  const unsigned char* before = i.data;
  i.resize(4, 4);
  EXPECT_EQ(i.data, before);
  EXPECT_EQ(i.rows[3], reinterpret_cast<bgra*>(i.data + 3 * 16));
}

TEST(Image, ZeroAlignmentKeepsCurrentOne) {
  image<bgra> i(3, 3, 8);
  i.resize(5, 5, 0);
  EXPECT_EQ(i.alignment, 8u);
  EXPECT_EQ(i.stride, 24u);
}

TEST(Image, BottomUpRowTableAndRebuild) {
  image<bgra> i(2, 3);
  i.top_down = 0;
  i.build_rows();
  EXPECT_EQ(reinterpret_cast<unsigned char*>(i.rows[0]), i.data + 2 * i.stride);
  EXPECT_EQ(reinterpret_cast<unsigned char*>(i.rows[2]), i.data);
  i.top_down = 1;
  i.build_rows();
  EXPECT_EQ(reinterpret_cast<unsigned char*>(i.rows[0]), i.data);
}

TEST(Image, AssignAcrossRowOrdersKeepsPictureAndMirrorsMemory) {
  image<bgra> top(3, 2, 1);
  number_pixels(top);
  image<bgra> bottom;
  bottom.top_down = 0;
  bottom.assign(top);
  EXPECT_EQ(bottom.alignment, 4u);
  EXPECT_EQ(bottom.top_down, 0);
  expect_numbered(bottom);
  EXPECT_EQ(std::memcmp(bottom.data, top.data + top.stride, 12), 0);

  image<bgra> back;
  back.assign(bottom);
  EXPECT_EQ(back.top_down, 1);
  expect_numbered(back);
}

TEST(Image, AssignOfSameLayoutCopiesWholeBuffer) {
  image<bgra> source(3, 2);
  number_pixels(source);
  image<bgra> copy(9, 9);
  copy.assign(source);
  EXPECT_EQ(std::memcmp(copy.data, source.data, 24), 0);
  EXPECT_NE(copy.data, source.data);
  EXPECT_EQ(&copy.assign(copy), &copy);
}

TEST(Image, SwapExchangesBuffersAndOwnership) {
  image<bgra> a(3, 2);
  image<bgra> b(1, 1);
  unsigned char* a_data = a.data;
  a.top_down = 0;
  a.swap(b);
  EXPECT_EQ(b.data, a_data);
  EXPECT_EQ(b.width, 3u);
  EXPECT_EQ(b.top_down, 0);
  EXPECT_EQ(a.width, 1u);
  image<bgra> moved(std::move(b));
  EXPECT_EQ(moved.data, a_data);
  EXPECT_EQ(b.data, nullptr);  // left as a new image
  EXPECT_EQ(b.alignment, 4u);
}

TEST(Image, ForeignBufferIsReplacedAndNeverFreed) {
  bgra outside[6];
  for (int k = 0; k < 6; ++k) outside[k] = bgra{static_cast<std::uint8_t>(k), 0, 0, 0};
  image<bgra> i;
  i.detach();
  i.data = reinterpret_cast<unsigned char*>(outside);
  i.owns = false;
  i.width = 3;
  i.height = 2;
  i.alignment = 4;
  i.stride = 12;
  i.size = 24;
  i.build_rows();
  i.resize(3, 2);  // same geometry, but the image must get a buffer of its own
  EXPECT_TRUE(i.owns);
  EXPECT_NE(i.data, reinterpret_cast<unsigned char*>(outside));
  EXPECT_EQ(i.rows[1][2], outside[5]);
}

TEST(Image, GeometryBeyondTheSizeFieldIsRefusedAndLeavesImageWhole) {
  image<bgra> i(2, 2);
  number_pixels(i);
  EXPECT_THROW(i.resize(65536, 65536), std::bad_array_new_length);
  EXPECT_THROW(i.resize(UINT32_MAX, 1), std::bad_array_new_length);
  EXPECT_EQ(i.width, 2u);
  expect_numbered(i);
}

}  // namespace
