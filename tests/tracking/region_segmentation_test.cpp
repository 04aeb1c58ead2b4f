#include <gtest/gtest.h>

#include <array>
#include <map>
#include <set>
#include <utility>

#include "tests/tracking/synthetic_sequence.h"
#include "tracking/internal/region_motion_engine.h"
#include "tracking/internal/tracking_threads.h"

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

// The regions as a plain definition makes them: pixels joined one by one through a union-find
// with a root per pixel; regions numbered in the order a scan down each column, the columns from
// the left, meets a pixel, then its right and its lower neighbour; sums and boxes pixel by pixel.
struct PlainRegions {
  std::vector<RegionRecord> regions;
  std::vector<int> map;  // of every pixel, row-major
  int width = 0;
};

// The engine's region of every pixel of a frame, row-major.
std::vector<int> whole_map(const RegionMotionEngine& e, int width, int height) {
  std::vector<int> map;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) map.push_back(e.RegionAt(x, y));
  return map;
}

img::image<int> plain_labels(const img::bitmask& mask, unsigned block) {
  img::image<int> labels(mask.width, mask.height, 4);
  std::vector<UnionFindEntry> entries(1);
  const auto joinable = [&](unsigned x, unsigned y, unsigned qx, unsigned qy) {
    const bool bit = mask.get(x, y);
    return bit == mask.get(qx, qy) && (!bit || (x / block == qx / block && y / block == qy / block));
  };
  for (unsigned y = 0; y < mask.height; ++y)
    for (unsigned x = 0; x < mask.width; ++x) {
      int candidate = -1, up = -1;
      if (y > 0 && joinable(x, y, x, y - 1)) candidate = up = labels.rows[y - 1][x];
      if (x > 0 && joinable(x, y, x - 1, y)) candidate = labels.rows[y][x - 1];
      if (candidate < 0) {
        labels.rows[y][x] = static_cast<int>(entries.size());
        entries.push_back({});
        continue;
      }
      if (up >= 0) {
        const int rc = union_find_root(entries, candidate), ru = union_find_root(entries, up);
        if (rc != ru) union_find_join(entries, rc, ru);
      }
      labels.rows[y][x] = union_find_root(entries, candidate);
    }
  for (unsigned y = 0; y < mask.height; ++y)
    for (unsigned x = 0; x < mask.width; ++x)
      labels.rows[y][x] = mask.get(x, y) ? union_find_root(entries, labels.rows[y][x]) : 0;
  return labels;
}

PlainRegions plain_regions(const img::image<int>& labels) {
  const int w = static_cast<int>(labels.width), h = static_cast<int>(labels.height);
  PlainRegions p;
  p.width = w;
  p.map.assign(static_cast<std::size_t>(w) * h, -1);
  std::map<int, int> index;
  const auto region_of = [&](int label) {
    const auto [it, fresh] = index.try_emplace(label, static_cast<int>(p.regions.size()));
    if (fresh) p.regions.emplace_back().Label = label;
    return it->second;
  };
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y) {
      const int u = labels.rows[y][x];
      if (u == 0) continue;
      const int e = region_of(u);
      p.map[static_cast<std::size_t>(y) * w + x] = e;
      ++p.regions[e].PixelCount;
      for (const auto& [qx, qy] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
        if (qx >= w || qy >= h) continue;
        const int m = labels.rows[qy][qx];
        if (m == 0 || m == u) continue;
        const int other = region_of(m);
        p.regions[e].Neighbours[m] = other;
        p.regions[other].Neighbours[u] = e;
      }
    }
  std::vector<bool> seen(p.regions.size(), false);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int i = p.map[static_cast<std::size_t>(y) * w + x];
      if (i < 0) continue;
      RegionRecord& r = p.regions[i];
      r.Centroid.x += x, r.Centroid.y += y;
      auto& b = r.BoundingBox;
      b = seen[i] ? decltype(r.BoundingBox){std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1),
                                            std::max(b.bottom, y + 1)}
                  : decltype(r.BoundingBox){x, y, x + 1, y + 1};
      seen[i] = true;
    }
  for (RegionRecord& r : p.regions) r.Centroid.x /= r.PixelCount, r.Centroid.y /= r.PixelCount;
  return p;
}

void expect_regions(const RegionMotionEngine& e, const PlainRegions& p) {
  ASSERT_EQ(e.Regions.size(), p.regions.size());
  EXPECT_EQ(whole_map(e, p.width, static_cast<int>(p.map.size()) / p.width), p.map);
  for (std::size_t i = 0; i < p.regions.size(); ++i) {
    const RegionRecord &a = e.Regions[i], &b = p.regions[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(a.Label, b.Label);
    EXPECT_EQ(e.LabelIndex.at(a.Label), static_cast<int>(i));
    EXPECT_EQ(a.PixelCount, b.PixelCount);
    EXPECT_EQ(a.Neighbours, b.Neighbours);
    EXPECT_EQ(a.Centroid.x, b.Centroid.x);
    EXPECT_EQ(a.Centroid.y, b.Centroid.y);
    EXPECT_EQ((std::array{a.BoundingBox.left, a.BoundingBox.top, a.BoundingBox.right, a.BoundingBox.bottom}),
              (std::array{b.BoundingBox.left, b.BoundingBox.top, b.BoundingBox.right, b.BoundingBox.bottom}));
  }
}

// Random discs on and off the mask, so that pieces have holes, ragged edges and many neighbours.
img::bitmask random_mask(unsigned w, unsigned h, unsigned seed) {
  img::bitmask m(w, h);
  m.fill(false);
  unsigned state = seed;
  const auto next = [&](unsigned n) { return (state = state * 1103515245u + 12345u) / 65536u % n; };
  for (int k = 0; k < 40; ++k) {
    const int cx = static_cast<int>(next(w)), cy = static_cast<int>(next(h)), r = 1 + static_cast<int>(next(12));
    const bool on = k % 4 != 3;
    for (int y = std::max(0, cy - r); y < std::min(static_cast<int>(h), cy + r + 1); ++y)
      for (int x = std::max(0, cx - r); x < std::min(static_cast<int>(w), cx + r + 1); ++x)
        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r) m.set(x, y, on);
  }
  return m;
}

// Cells of at most three pixels on a side are never merged (the limit is below one pixel), so
// the regions are the segmentation's own, whose rows of cells are labelled on any number of
// threads.
TEST(RegionSegmentation, SegmentIsThePlainPixelByPixelDefinition) {
  for (unsigned threads : {1u, 4u, 15u})
    for (unsigned block : {1u, 2u, 3u})
      for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(testing::Message() << threads << " threads, block " << block << ", seed " << seed);
        set_tracking_threads(threads);
        const img::bitmask mask = random_mask(67, 45, seed);
        RegionMotionEngine e;
        e.Segment(mask, block);
        e.UpdateCentroids();
        expect_regions(e, plain_regions(plain_labels(mask, block)));
      }
  set_tracking_threads(0);
}

// Mask pixels side by side in two cells belong to two pieces that touch: after merging, each
// region lists the region of every such neighbour of its pixels (itself too, where two of its
// own pieces touch).
std::vector<std::map<int, int>> plain_merged_neighbours(const RegionMotionEngine& e, const img::bitmask& mask,
                                                        unsigned block) {
  std::vector<std::map<int, int>> neighbours(e.Regions.size());
  const auto region = [&](unsigned x, unsigned y) { return e.RegionAt(int(x), int(y)); };
  for (unsigned y = 0; y < mask.height; ++y)
    for (unsigned x = 0; x < mask.width; ++x)
      for (const auto& [qx, qy] : {std::pair{x + 1, y}, std::pair{x, y + 1}}) {
        if (qx >= mask.width || qy >= mask.height || !mask.get(x, y) || !mask.get(qx, qy)) continue;
        if (x / block == qx / block && y / block == qy / block) continue;
        const int a = region(x, y), b = region(qx, qy);
        neighbours[a][e.Regions[b].Label] = b;
        neighbours[b][e.Regions[a].Label] = a;
      }
  return neighbours;
}

// Cells of 8 pixels leave many small pieces along the discs' edges to merge; the merged regions
// gather their neighbours on several threads and come out the same on any number of them.
TEST(RegionSegmentation, MergedRegionsAreTheSameOnAnyNumberOfThreads) {
  const img::bitmask mask = random_mask(240, 180, 7);
  RegionMotionEngine one;
  set_tracking_threads(1);
  one.Segment(mask, 8);
  one.UpdateCentroids();
  ASSERT_GT(one.RegionCount(), 100);
  const std::vector<std::map<int, int>> neighbours = plain_merged_neighbours(one, mask, 8);
  for (std::size_t i = 0; i < neighbours.size(); ++i) EXPECT_EQ(one.Regions[i].Neighbours, neighbours[i]) << i;
  PlainRegions expected;
  expected.width = static_cast<int>(mask.width);
  expected.map = whole_map(one, expected.width, static_cast<int>(mask.height));
  expected.regions = std::move(one.Regions);
  for (unsigned threads : {4u, 15u}) {
    SCOPED_TRACE(threads);
    set_tracking_threads(threads);
    RegionMotionEngine e;
    e.Segment(mask, 8);
    e.UpdateCentroids();
    expect_regions(e, expected);
  }
  set_tracking_threads(0);
}

TEST(RegionSegmentation, BuildRegionsIsThePlainColumnScanForAnyLabels) {
  // Labels far apart and negative, stripes and blocks that alternate along rows and columns.
  img::image<int> labels(23, 17, 4);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 23; ++x) {
      const int v = (x / 3 * 7 + y / 2 * 13) % 9;
      labels.rows[y][x] = v == 0 ? 0 : (v % 2 ? 1 : -1) * v * 100003;
    }
  RegionMotionEngine e;
  e.BuildRegions(labels);
  e.UpdateCentroids();
  expect_regions(e, plain_regions(labels));
}

}  // namespace
