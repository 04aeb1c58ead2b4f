#include <gtest/gtest.h>

#include <set>

#include "tests/tracking/synthetic_sequence.h"
#include "tracking/region_motion_engine.h"

namespace {

img::bitmask mask_from(const std::vector<std::string>& rows) {
  img::bitmask m(static_cast<unsigned>(rows[0].size()), static_cast<unsigned>(rows.size()));
  m.fill(false);
  for (unsigned y = 0; y < rows.size(); ++y)
    for (unsigned x = 0; x < rows[y].size(); ++x) m.set(x, y, rows[y][x] == '#');
  return m;
}

std::vector<int> pixel_counts(const RegionMotionEngine& e) {
  std::vector<int> counts;
  for (const RegionRecord& r : e.Regions) counts.push_back(r.PixelCount);
  return counts;
}

TEST(RegionSegmentation, CutsSolidMaskAlongTheCellGrid) {
  RegionMotionEngine e;
  e.Segment(synthetic::rectangle_mask(40, 24, 0, 0, 40, 24), 8);
  ASSERT_EQ(e.RegionCount(), 15);
  e.UpdateCentroids();
  for (const RegionRecord& r : e.Regions) {
    EXPECT_EQ(r.PixelCount, 64);
    EXPECT_NE(r.Label, 0);
    // Cell (cx, cy) touches exactly its 4-neighbours in the 5 x 3 grid of cells.
    const int cx = r.BoundingBox.left / 8, cy = r.BoundingBox.top / 8;
    const int expected = (cx > 0) + (cx < 4) + (cy > 0) + (cy < 2);
    EXPECT_EQ(static_cast<int>(r.Neighbours.size()), expected);
    for (const auto& [label, index] : r.Neighbours) {
      const RegionRecord& n = e.Regions[index];
      EXPECT_EQ(n.Label, label);
      EXPECT_EQ(std::abs(n.BoundingBox.left / 8 - cx) + std::abs(n.BoundingBox.top / 8 - cy), 1);
    }
    EXPECT_DOUBLE_EQ(r.Centroid.x, r.BoundingBox.left + 3.5);
  }
}

TEST(RegionSegmentation, TableOfSmallMasks) {
  const struct {
    const char* name;
    std::vector<std::string> mask;
    unsigned block;
    std::vector<int> counts;
  } cases[] = {
      {"one cell", std::vector<std::string>(8, "########"), 8, {64}},
      // A piece in the corner pixel (0, 0) is a region, not background.
      {"piece at the origin", {"##....", "##....", "......"}, 1, {1, 1, 1, 1}},
      {"two pieces in one cell", {"##.##", "##.##", "##.##"}, 5, {6, 6}},
      {"a small piece joins", {"##..##", "##..##", "......"}, 8, {8}},
      // Below the merge limit of 12 with nothing else to join: kept, and the merge ends.
      {"whole mask below the limit", {"###.", "###.", "...."}, 8, {6}},
      {"block 2 keeps small pieces", {"###", "###", "..."}, 2, {4, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RegionMotionEngine e;
    e.Segment(mask_from(c.mask), c.block);
    EXPECT_EQ(pixel_counts(e), c.counts);
    for (const RegionRecord& r : e.Regions) EXPECT_NE(r.Label, 0);
  }
}

TEST(RegionSegmentation, SliverMergesIntoTheNearestRegion) {
  // One cell of 8 x 8 plus a 2 x 1 sliver across the cell border, below the limit of 12.
  std::vector<std::string> rows(8, std::string(8, '#') + "..");
  rows[0] = std::string(10, '#');
  RegionMotionEngine e;
  e.Segment(mask_from(rows), 8);
  ASSERT_EQ(e.RegionCount(), 1);
  EXPECT_EQ(e.Regions[0].PixelCount, 66);
  // The merged region touched the sliver, so it lists itself among its neighbours.
  EXPECT_EQ(e.Regions[0].Neighbours.count(e.Regions[0].Label), 1u);
}

TEST(RegionSegmentation, MergingEndsWhenNothingIsLeftToJoin) {
  // Two one-pixel pieces join each other; the result is still below the limit and alone.
  RegionMotionEngine e;
  e.Segment(mask_from({"#.#", "...", "..."}), 8);
  EXPECT_EQ(e.RegionCount(), 1);
  EXPECT_EQ(e.Regions[0].PixelCount, 2);
}

}  // namespace
