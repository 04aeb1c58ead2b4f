// The paint bucket's region fill against a plain breadth-first fill, and the shapes where a run
// fill goes wrong: diagonal gaps, the rows above the click, the row ends, very winding regions.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/view/scanline_fill.h"
#include "tests/small_stack.h"

namespace {

void fill_region(img::bitmask& mask, int x, int y, bool value) {
  img::bitmask visited(mask.width, mask.height);
  visited.fill(false);
  scanline_fill(mask, x, y, value, value, visited);
}

// The reference: pixel by pixel, breadth first, over the 4-connected pixels not holding value.
void reference_fill(img::bitmask& mask, int x, int y, bool value) {
  const int w = static_cast<int>(mask.width);
  const int h = static_cast<int>(mask.height);
  auto at = [&](int px, int py) { return mask.get(static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(py)); };
  auto put = [&](int px, int py) { mask.set(static_cast<std::uint32_t>(px), static_cast<std::uint32_t>(py), value); };
  if (at(x, y) == value) return;
  std::deque<std::pair<int, int>> queue{{x, y}};
  put(x, y);
  while (!queue.empty()) {
    const auto [px, py] = queue.front();
    queue.pop_front();
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const int nx = px + dx;
      const int ny = py + dy;
      if (nx < 0 || ny < 0 || nx >= w || ny >= h || at(nx, ny) == value) continue;
      put(nx, ny);
      queue.emplace_back(nx, ny);
    }
  }
}

// A mask drawn from rows of '#' (set) and '.' (clear).
img::bitmask picture(const std::vector<std::string>& rows) {
  img::bitmask mask(static_cast<std::uint32_t>(rows[0].size()), static_cast<std::uint32_t>(rows.size()));
  mask.fill(false);
  for (std::uint32_t y = 0; y < mask.height; ++y) {
    for (std::uint32_t x = 0; x < mask.width; ++x) mask.set(x, y, rows[y][x] == '#');
  }
  return mask;
}

std::vector<std::string> rows_of(const img::bitmask& mask) {
  std::vector<std::string> rows(mask.height, std::string(mask.width, '.'));
  for (std::uint32_t y = 0; y < mask.height; ++y) {
    for (std::uint32_t x = 0; x < mask.width; ++x) {
      if (mask.get(x, y)) rows[y][x] = '#';
    }
  }
  return rows;
}

bool same_buffer(const img::bitmask& a, const img::bitmask& b) {
  return a.size == b.size && std::memcmp(a.data, b.data, static_cast<std::size_t>(a.size)) == 0;
}

// Random masks, padding bytes included, so that a write past a row's end shows in the buffer.
TEST(ScanlineFill, EqualsABreadthFirstFillOnRandomMasks) {
  std::mt19937 random(20261227);
  std::uniform_int_distribution<int> side(1, 70);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  for (int round = 0; round < 400; ++round) {
    const auto w = static_cast<std::uint32_t>(side(random));
    const auto h = static_cast<std::uint32_t>(side(random) / 2 + 1);
    img::bitmask mask(w, h);
    for (std::int32_t i = 0; i < mask.size; ++i) mask.data[i] = static_cast<unsigned char>(byte(random));
    const double density = unit(random);
    for (std::uint32_t y = 0; y < h; ++y) {
      for (std::uint32_t x = 0; x < w; ++x) mask.set(x, y, unit(random) < density);
    }
    const int x = static_cast<int>(random() % w);
    const int y = static_cast<int>(random() % h);
    const bool value = (round & 1) != 0;
    img::bitmask expected;
    expected.assign(mask);
    reference_fill(expected, x, y, value);
    fill_region(mask, x, y, value);
    ASSERT_TRUE(same_buffer(mask, expected)) << "round " << round << ", " << w << " x " << h << " at ("
                                             << x << ", " << y << ") with " << value;
  }
}

TEST(ScanlineFill, ShapesFillExactlyTheirRegion) {
  struct shape {
    const char* name;
    std::vector<std::string> before;
    int x, y;
    bool value;
    std::vector<std::string> after;
  };
  const std::vector<shape> shapes = {
      {"a ring whose corner is only a diagonal gap keeps the fill inside",
       {"........", ".#####..", "#....#..", "#....#..", "#....#..", "######..", "........"}, 2, 3, true,
       {"........", ".#####..", "######..", "######..", "######..", "######..", "........"}},
      {"a click in row 1 of an empty mask fills row 0 too",
       {"......", "......", "......", "......"}, 3, 1, true,
       {"######", "######", "######", "######"}},
      {"a right click on a full mask clears it",
       {"######", "######", "######"}, 0, 2, false,
       {"......", "......", "......"}},
      {"a click on a pixel that has the value changes nothing",
       {"......", "..#...", "......"}, 2, 1, true,
       {"......", "..#...", "......"}},
      {"a region at the right edge does not wrap into the next row (width 8)",
       {"####....", "...#####", "########"}, 7, 0, true,
       {"########", "...#####", "########"}},
      {"a region at the left edge does not wrap into the row above (width 13)",
       {"#########....", "...##########"}, 0, 1, true,
       {"#########....", "#############"}},
      {"a region reached back through the row it came from is filled",
       {"#.#.#", "#.#.#", "#...#", "#####"}, 1, 0, true,
       {"#####", "#####", "#####", "#####"}},
  };
  for (const shape& s : shapes) {
    SCOPED_TRACE(s.name);
    img::bitmask mask = picture(s.before);
    fill_region(mask, s.x, s.y, s.value);
    EXPECT_EQ(rows_of(mask), s.after);
  }
}

TEST(ScanlineFill, AStartOutsideTheMaskChangesNothing) {
  const std::vector<std::string> rows = {"....", "...."};
  for (const auto& [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 2}}) {
    img::bitmask mask = picture(rows);
    fill_region(mask, x, y, true);
    EXPECT_EQ(rows_of(mask), rows) << x << ", " << y;
  }
}

// Walls in the odd columns, open at the bottom and the top in turn: one path of a million
// one-pixel runs through the whole frame.
TEST(ScanlineFill, AFullHdSerpentineFillsOnASmallStack) {
  img::bitmask mask(1920, 1080);
  mask.fill(false);
  for (std::uint32_t x = 1; x < mask.width; x += 2) {
    const std::uint32_t gap = (x / 2) % 2 == 0 ? mask.height - 1 : 0;
    for (std::uint32_t y = 0; y < mask.height; ++y) mask.set(x, y, y != gap);
  }
  const unsigned walls = mask.count();
  on_small_stack([&] { fill_region(mask, 0, 0, true); });
  EXPECT_EQ(walls, 960u * 1079u);
  EXPECT_EQ(mask.count(), 1920u * 1080u);
}

}  // namespace
