#include "image/bitmask.h"

#include <gtest/gtest.h>

namespace {

using img::bitmask;

TEST(Bitmask, StrideIsWholeBytesRoundedToAlignment) {
  struct {
    std::uint32_t width, alignment, stride;
  } const cases[] = {{13, 1, 2}, {13, 2, 2}, {13, 4, 4}, {8, 4, 4}, {33, 4, 8}, {0, 4, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << " aligned " << c.alignment);
    const bitmask m(c.width, 3, c.alignment);
    EXPECT_EQ(m.stride, c.stride);
    EXPECT_EQ(m.size, static_cast<std::int32_t>(3 * c.stride));
    EXPECT_EQ(m.data == nullptr, c.stride == 0);
  }
}

TEST(Bitmask, CountIgnoresBitsPastTheWidth) {
  bitmask m(10, 1);
  m.fill(false);
  m.data[0] = 0xFF;
  m.data[1] = 0xFF;
  EXPECT_EQ(m.count(), 10u);

  bitmask z(10, 3);
  z.fill(false);
  z.invert();
  for (std::int32_t i = 0; i < z.size; ++i) ASSERT_EQ(z.data[i], 0xFF);
  EXPECT_EQ(z.count(), 30u);
}

TEST(Bitmask, LeftmostPixelIsMostSignificantBit) {
  bitmask m(12, 2);
  m.fill(false);
  m.set(0, 1, true);
  m.set(9, 1, true);
  EXPECT_EQ(m.rows[1][0], 0x80);
  EXPECT_EQ(m.rows[1][1], 0x40);
  EXPECT_TRUE(m.get(9, 1));
  EXPECT_FALSE(m.get(8, 1));
  m.set(0, 1, false);
  EXPECT_EQ(m.rows[1][0], 0x00);
  EXPECT_EQ(m.count(), 1u);
}

TEST(Bitmask, ResizeOfAlignmentKeepsBits) {
  bitmask m(13, 2, 1);
  m.fill(false);
  m.set(12, 0, true);
  m.set(3, 1, true);
  m.resize(13, 2, 4);
  EXPECT_EQ(m.stride, 4u);
  EXPECT_TRUE(m.get(12, 0));
  EXPECT_TRUE(m.get(3, 1));
  EXPECT_EQ(m.count(), 2u);
}

TEST(Bitmask, AssignAcrossRowOrders) {
  bitmask top(10, 3, 1);
  top.fill(false);
  top.set(1, 0, true);
  bitmask bottom;
  bottom.top_down = 0;
  bottom.assign(top);
  EXPECT_EQ(bottom.stride, 4u);
  EXPECT_TRUE(bottom.get(1, 0));
  EXPECT_EQ(bottom.data[2 * 4], 0x40);  // picture row 0 is stored last
}

TEST(Bitmask, DetachForgetsBufferAndGeometry) {
  bitmask m(16, 2);
  unsigned char* data = m.data;
  unsigned char* old = m.detach();
  EXPECT_EQ(old, data);
  EXPECT_EQ(m.data, nullptr);
  EXPECT_EQ(m.width, 0u);
  EXPECT_EQ(m.alignment, 0u);
  EXPECT_TRUE(m.rows.empty());
  delete[] old;
}

TEST(Bitmask, SetGeometryLeavesBufferAlone) {
  bitmask m(8, 1);
  unsigned char* data = m.data;
  m.set_geometry(20, 5, 4);
  EXPECT_EQ(m.data, data);
  EXPECT_EQ(m.stride, 4u);
  EXPECT_EQ(m.size, 20);
  EXPECT_EQ(m.rows.size(), 1u);
  m.set_geometry(8, 1, 4);
}

}  // namespace
