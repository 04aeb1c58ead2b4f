// One region of the key frame's mask, as the segmentation makes it and the motion stages use it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "tracking/internal/table2d.h"

struct IntPoint {
  int x = 0;
  int y = 0;
  friend bool operator==(const IntPoint&, const IntPoint&) = default;
};

struct RegionRecord {
  // The region's label in the label map, never 0 (0 is off the mask). 32 bits, so that masks of
  // more than 2^24 pixels keep their pieces apart.
  std::int32_t Label = 0;
  int PixelCount = 0;
  bool ProfileFlag = false;  // a border-profile record rather than an ordinary region
  std::map<int, int> Neighbours;  // label of a touching region -> its index
  // Score window over the candidate displacements: cell (row j, column k) is the displacement
  // (k - WindowOffset.x + Seed.x, j - WindowOffset.y + Seed.y).
  Table2D<double> Scores;
  Table2D<int> Counts;  // pixels that contributed to each cell
  float MeanColour[3] = {0.0f, 0.0f, 0.0f};
  double Variance = 0.0;
  struct {
    int left = 0, top = 0, right = 0, bottom = 0;  // right and bottom exclusive
  } BoundingBox;
  struct {
    double x = 0.0, y = 0.0;
  } Centroid;
  IntPoint WindowOffset;  // window cell of the displacement Seed
  IntPoint Choice;        // chosen displacement relative to Seed
  IntPoint Seed;          // displacement the window is laid around

  void SetSeed(int dx, int dy) { Seed = {dx, dy}; }
  // Choice := the displacement (dx, dy), or the nearest one the window holds.
  void ClampChoiceTo(int dx, int dy);
  void ReleaseCounts() { Counts.Release(); }
};

// The score of the region's choice, +0 while it has no window (a ScoreKind or MatchingMethod
// outside the known ones on the first frame): +0 leaves a sum begun at +0 as it is.
inline double chosen_score(const RegionRecord& r) {
  if (r.Scores.Empty()) return 0.0;
  const std::size_t row = static_cast<std::size_t>(r.WindowOffset.y + r.Choice.y);
  return r.Scores.Cells()[row * static_cast<std::size_t>(r.Scores.Cols()) + (r.WindowOffset.x + r.Choice.x)];
}

// Calls f(i, chosen_score(regions[i])) for every region, in order, on the calling thread. The
// windows lie all over the memory, and reading one cell of each is too little work to hand to
// other threads: the cells some regions ahead are fetched while this one is read, so that the
// fetches overlap.
template <class F>
void for_chosen_scores(const std::vector<RegionRecord>& regions, const F& f) {
  constexpr std::size_t ahead = 16;
  const std::size_t count = regions.size();
  const auto fetch = [&](std::size_t i) {
    const RegionRecord& r = regions[i];
    if (r.Scores.Empty()) return;
    const std::size_t row = static_cast<std::size_t>(r.WindowOffset.y + r.Choice.y);
    __builtin_prefetch(r.Scores.Cells().data() + row * static_cast<std::size_t>(r.Scores.Cols()) +
                       (r.WindowOffset.x + r.Choice.x));
  };
  for (std::size_t i = 0; i < std::min(ahead, count); ++i) fetch(i);
  for (std::size_t i = 0; i < count; ++i) {
    if (i + ahead < count) fetch(i + ahead);
    f(i, chosen_score(regions[i]));
  }
}
