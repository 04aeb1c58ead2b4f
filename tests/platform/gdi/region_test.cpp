#include <gtest/gtest.h>

#include "platform/gdi/region.h"

namespace {

using gdi::rect;

long long area(const gdi::region& r) {
  long long sum = 0;
  for (const rect& piece : r.rects()) sum += static_cast<long long>(piece.width()) * piece.height();
  return sum;
}

TEST(Region, UnionDifferenceAndBox) {
  gdi::region both;
  EXPECT_EQ(gdi::CombineRgn(both, gdi::CreateRectRgn(0, 0, 10, 10), gdi::CreateRectRgn(5, 5, 15, 15), gdi::RGN_OR),
            gdi::COMPLEXREGION);
  EXPECT_EQ(area(both), 100 + 100 - 25);  // the overlap counted once
  rect box;
  EXPECT_EQ(gdi::GetRgnBox(both, &box), gdi::COMPLEXREGION);
  EXPECT_EQ(box, (rect{0, 0, 15, 15}));
  EXPECT_TRUE(gdi::PtInRegion(both, 14, 14));
  EXPECT_FALSE(gdi::PtInRegion(both, 14, 2));

  gdi::region holed;
  gdi::CombineRgn(holed, gdi::CreateRectRgn(0, 0, 10, 10), gdi::CreateRectRgn(3, 3, 6, 6), gdi::RGN_DIFF);
  EXPECT_EQ(area(holed), 100 - 9);
  EXPECT_FALSE(gdi::PtInRegion(holed, 4, 4));
  EXPECT_TRUE(gdi::PtInRegion(holed, 6, 6));
  EXPECT_FALSE(gdi::RectInRegion(holed, {3, 3, 6, 6}));

  gdi::region none;
  EXPECT_EQ(gdi::CombineRgn(none, holed, gdi::CreateRectRgn(-5, -5, 20, 20), gdi::RGN_DIFF), gdi::NULLREGION);
  EXPECT_EQ(gdi::GetRgnBox(none, &box), gdi::NULLREGION);
  EXPECT_EQ(box, rect{});
  gdi::region filled;
  EXPECT_EQ(gdi::CombineRgn(filled, holed, gdi::CreateRectRgn(3, 3, 6, 6), gdi::RGN_OR), gdi::SIMPLEREGION);
  EXPECT_EQ(gdi::CombineRgn(filled, filled, gdi::CreateRectRgn(8, 8, 30, 30), gdi::RGN_AND), gdi::SIMPLEREGION);
  EXPECT_EQ(filled.bounds(), (rect{8, 8, 10, 10}));
}

}  // namespace
