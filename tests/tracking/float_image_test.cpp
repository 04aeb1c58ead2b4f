#include "tracking/internal/float_image.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace {

// Every byte value, in every channel, at odd widths (a last pixel without a partner), on the
// tracker's threads and on the calling one.
TEST(FloatImage, EveryByteBecomesItsFloat) {
  const std::pair<bool, unsigned> cases[] = {{true, 1u}, {true, 2u}, {true, 7u}, {true, 64u}, {false, 7u}};
  for (const auto& [parallel, width] : cases) {
    img::image<img::bgra> bytes(width, 257);
    unsigned n = 0;
    for (unsigned y = 0; y < bytes.height; ++y)
      for (unsigned x = 0; x < width; ++x, ++n)
        bytes.rows[y][x] = {std::uint8_t(n), std::uint8_t(n * 7), std::uint8_t(255 - n), std::uint8_t(n * 13)};
    FloatImage floats;
    img::to_float(floats, bytes, parallel);
    ASSERT_EQ(floats.width, width);
    ASSERT_EQ(floats.height, bytes.height);
    for (unsigned y = 0; y < bytes.height; ++y)
      for (unsigned x = 0; x < width; ++x) {
        const img::bgra& b = bytes.rows[y][x];
        const img::bgra_float expected{float(b.b), float(b.g), float(b.r), float(b.a)};
        ASSERT_EQ(floats.rows[y][x], expected) << parallel << ", " << width << ": " << x << ", " << y;
      }
  }
}

// The working pixels keep each channel in half precision: every byte and every multiple of a
// half up to 1024 comes back as the same float; other values round to the nearest half, ties to
// even, down into the subnormals and up to infinity.
TEST(FloatImage, HalfPrecisionKeepsBytesAndRoundsTheRestToNearest) {
  for (int v = 0; v <= 2048; ++v) {
    const float f = 0.5f * static_cast<float>(v);
    ASSERT_EQ(img::float_of(img::half_of(f)), f) << f;
    ASSERT_EQ(img::float_of(img::half_of(-f)), -f) << f;
  }
  const float tiny = std::ldexp(1.0f, -24);  // the smallest subnormal half
  const struct {
    float in, out;
  } cases[] = {
      {2049.0f, 2048.0f},           // halfway between 2048 and 2050: to the even one
      {2051.0f, 2052.0f},           // halfway between 2050 and 2052: to the even one
      {2050.9f, 2050.0f},           // nearer the lower
      {0.1f, 0.0999755859375f},     // nearest half to 0.1
      {65504.0f, 65504.0f},         // the largest half
      {65519.0f, 65504.0f},         // still rounds down to it
      {65520.0f, std::numeric_limits<float>::infinity()},
      {3 * tiny, 3 * tiny},         // a subnormal, exact
      {2.5f * tiny, 2 * tiny},      // halfway between subnormals: to the even one
      {0.4f * tiny, 0.0f},          // below half the smallest: zero
      {std::ldexp(1.0f, -14), std::ldexp(1.0f, -14)},  // the smallest normal
      {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()},
  };
  for (const auto& c : cases) EXPECT_EQ(img::float_of(img::half_of(c.in)), c.out) << c.in;
  EXPECT_TRUE(std::isnan(img::float_of(img::half_of(std::numeric_limits<float>::quiet_NaN()))));
  const img::bgra_float pixel = img::bgra_half{1.0f, 2.5f, 255.0f, 0.1f};
  EXPECT_EQ(pixel, (img::bgra_float{1.0f, 2.5f, 255.0f, 0.0999755859375f}));
}

}  // namespace
