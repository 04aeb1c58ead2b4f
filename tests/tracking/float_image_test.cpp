#include "tracking/internal/float_image.h"

#include <gtest/gtest.h>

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

}  // namespace
