// Border profiles: rings of pixels just outside the mask, each assigned to the region nearest to
// it, whose scores against the next frame sharpen the regions' windows (matching methods 2, 3).
#include <algorithm>
#include <cmath>

#include "tracking/internal/mask_ops.h"
#include "tracking/internal/point_tree.h"
#include "tracking/internal/region_motion_engine.h"
#include "tracking/internal/score_windows.h"

void RegionMotionEngine::BuildProfiles(const img::bitmask& mask, unsigned count) {
  img::bitmask ring;
  dilate_mask(ring, mask, count);
  bitmask_clear_blit(ring, 0, 0, static_cast<int>(ring.width), static_cast<int>(ring.height), mask, 0, 0);
  AddProfiles(ring);
}

void RegionMotionEngine::AddProfiles(const img::bitmask& ring) {
  for (RegionRecord& r : Regions) r.ProfileFlag = false;
  const auto has_region = [&](int x, int y) { return RegionAt(x, y) >= 0; };
  std::vector<TreePoint<int>> border;
  for (int y = MapTop; y < MapBottom(); ++y)
    for (int x = MapLeft; x < MapRight(); ++x)
      if (MapAt(x, y) >= 0 && !(has_region(x - 1, y) && has_region(x + 1, y) &&
                                has_region(x, y - 1) && has_region(x, y + 1)))
        border.push_back({x, y, MapAt(x, y)});
  PointTree2D<int, true> tree;
  tree.Build(border);
  std::map<int, int> profile_of;  // owner index -> profile index
  const MaskBox box = mask_box(ring);
  CoverMap(box.left, box.top, box.right, box.bottom);
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      if (!ring.get(x, y)) continue;
      const TreePoint<int>* nearest = tree.Nearest({x, y, -1});
      if (!nearest) continue;
      const int owner = nearest->index;
      auto [it, fresh] = profile_of.try_emplace(owner, static_cast<int>(Regions.size()));
      if (fresh) {
        RegionRecord& p = Regions.emplace_back();
        p.Label = Regions[owner].Label;
        p.ProfileFlag = true;
      }
      MapAt(x, y) = it->second;
      ++Regions[it->second].PixelCount;
    }
  RegionsChanged();
}

void RegionMotionEngine::RemoveProfiles() {
  int first = static_cast<int>(Regions.size());
  for (int& cell : RegionMap)
    if (cell >= 0 && Regions[cell].ProfileFlag) {
      first = std::min(first, cell);
      cell = -1;
    }
  Regions.resize(first);
  RegionsChanged();
}

void RegionMotionEngine::MatchWithProfiles(const FloatImage& next, const ScoreParams& params) {
  if (params.ScoreKind < 0 || params.ScoreKind > 2) return;
  std::vector<IntPoint> seeds;
  std::vector<int> owner(Regions.size(), -1);
  for (std::size_t i = 0; i < Regions.size(); ++i) {
    RegionRecord& r = Regions[i];
    if (!r.ProfileFlag) {
      seeds.push_back(r.Seed);
      continue;
    }
    owner[i] = LabelIndex.at(r.Label);
    const RegionRecord& o = Regions[owner[i]];
    seeds.push_back(o.Seed);
    std::copy(std::begin(o.MeanColour), std::end(o.MeanColour), r.MeanColour);
    r.Variance = o.Variance;
  }
  for (RegionRecord& r : Regions) r.Seed = {};
  score_windows(1, params.ScoreKind, *this, *KeyImage, *KeyImage, 0);
  std::vector<double> self(Regions.size());
  for (std::size_t i = 0; i < Regions.size(); ++i) {
    self[i] = Regions[i].Scores[0][0];
    Regions[i].Seed = seeds[i];
  }
  const int radius = params.SearchRadius;
  if (params.KeyColorMode == 1) {
    score_windows(1, params.ScoreKind, *this, *KeyImage, next, radius);
  } else {
    // The mean colours need full floats: the copy is of singles.
    img::image<img::bgra_float> copy(KeyImage->width, KeyImage->height);
    for (std::uint32_t y = 0; y < copy.height; ++y)
      for (std::uint32_t x = 0; x < copy.width; ++x) copy.rows[y][x] = KeyImage->rows[y][x];
    for (int y = MapTop; y < MapBottom(); ++y)
      for (int x = MapLeft; x < MapRight(); ++x) {
        const int i = MapAt(x, y);
        if (i < 0 || !Regions[i].ProfileFlag) continue;
        const float* m = Regions[i].MeanColour;
        copy.rows[y][x] = {m[0], m[1], m[2], 0.0f};
      }
    score_windows(params.KeyColorMode, params.ScoreKind, *this, copy, next, radius);
  }
  for (std::size_t i = 0; i < Regions.size(); ++i) {
    if (owner[i] < 0) continue;
    RegionRecord& o = Regions[owner[i]];
    const RegionRecord& p = Regions[i];
    double a = 1.0, b = params.ProfileWeight;
    if (params.ProfileWeight < 0) {
      const double total = static_cast<double>(o.PixelCount) + p.PixelCount;
      a = 2.0 * o.PixelCount / total;
      b = 2.0 * p.PixelCount / total;
    }
    std::vector<double>& os = o.Scores.Cells();
    const std::vector<double>& ps = p.Scores.Cells();
    for (std::size_t c = 0; c < os.size(); ++c)
      os[c] = params.MatchingMethod == 2 ? a * os[c] - b * std::fabs(ps[c] - self[i])
                                         : a * os[c] + b * std::min(self[i] - ps[c], 0.0);
  }
}
