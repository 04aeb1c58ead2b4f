// The region engine of a key frame: the mask cut into small regions along a grid of cells, a
// score window per region over its candidate displacements into the next frame, one coherent
// displacement per region chosen by maximizing a functional, and a motion model fitted to them.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "image/bitmask.h"
#include "image/image.h"
#include "model/types/affine.h"
#include "model/types/enumerations.h"
#include "tracking/internal/float_image.h"
#include "tracking/internal/region_record.h"

// The seven score-window settings of a segment, with the search radius chosen for this frame.
struct ScoreParams {
  int KeyColorMode = 0;
  int ScoreKind = 0;
  int MatchingMethod = 1;
  int SearchRadius = 15;
  int FirstPassRadius = 2;
  float VarianceFactor = 2.0f;
  float ProfileWeight = -1.0f;
};

// The settings of the maximization and the model fitting.
struct CoherentMotionParams {
  float InitialWeight = 1.0f;
  int MaxIterations = 30;
  float RelativeTolerance = 0.01f;
  int MuMode = 2;
  float InitialMu = 1000.0f;
  float ScoreShare = 0.8f;
  TransformClass MotionModel = TransformClass::Affine;
  unsigned FitRounds = 3;
  bool FinalReseed = false;
};

class RegionMotionEngine {
 public:
  RegionMotionEngine() { Clear(); }

  void Clear();
  // Cuts the mask into regions of at most block x block pixels and merges the small ones.
  void Segment(const img::bitmask& mask, unsigned block);
  void BuildRegions(const img::image<int>& labels);
  void MergeSmallRegions(unsigned limit);
  void UpdateCentroids();
  void PrepareWindows(int radius);
  double MotionQuality() const;
  int RegionCount() const { return static_cast<int>(Regions.size()); }
  const RegionRecord* FindRegionByLabel(int label) const;

  // Score windows (one per region) over the next frame.
  void ComputeScoreWindows(const FloatImage& next, const ScoreParams& params);
  void ComputeStatistics(bool with_factor, float factor);
  void MatchScoreSurfaces(const FloatImage& next, const ScoreParams& params);
  void MatchWithProfiles(const FloatImage& next, const ScoreParams& params);
  void BuildProfiles(const img::bitmask& mask, unsigned count);
  void AddProfiles(const img::bitmask& ring);
  void RemoveProfiles();

  // One transformation of the motion model from the regions' windows.
  void CoherentMotion(types::basic_affine<double>& out, const CoherentMotionParams& params);
  void FitModel(types::basic_affine<double>& out, TransformClass model);
  void SeedDisplacements(const types::basic_affine<double>& a);
  void SetDisplacementsFromAffine(const types::basic_affine<double>& a);
  template <class Step>
  void ForEachAffineDisplacement(Step step, const types::basic_affine<double>& a);

  std::map<int, int> LabelIndex;  // label -> index in Regions
  std::vector<RegionRecord> Regions;
  // The region index of every key-frame pixel of the map's box, row-major, -1 for none: the box
  // is that of the mask's pixels, grown to take in the border profiles; off it no pixel has a
  // region.
  std::vector<int> RegionMap;
  int MapLeft = 0;
  int MapTop = 0;
  int MapWidth = 0;
  int MapHeight = 0;
  const FloatImage* KeyImage = nullptr;  // not owned
  bool CentroidsValid = false;
  bool StatsValid = false;
  bool StatsWithFactor = false;

  // The regions' windows against the key image itself, which surface matching compares with
  // every next frame: made once per key and settings, dropped with the statistics (whoever
  // changes the key image marks them invalid).
  struct SelfWindows {
    std::vector<Table2D<double>> windows;
    int radius = -1, key_colour_mode = -1, score_kind = -1;
  };
  SelfWindows SelfWindowCache;

  // The key pixels of every region, region by region, each region's in raster order, as the
  // statistics group them, and their colours as bytes (three a pixel) once a byte window has
  // read them: every next frame's windows read them again. Good while the statistics are.
  struct KeyPixels {
    std::vector<int> first;  // per region, into pixels; one more entry for the end
    std::vector<IntPoint> pixels;
    std::vector<std::uint8_t> bytes;
    bool bytes_made = false, key_in_bytes = false;
  };
  KeyPixels KeyPixelCache;

  // (x, y) in key-frame coordinates, inside the map's box.
  int& MapAt(int x, int y) { return RegionMap[MapCell(x, y)]; }
  int MapAt(int x, int y) const { return RegionMap[MapCell(x, y)]; }
  // The region of any key-frame pixel; -1 for one off the map's box.
  int RegionAt(int x, int y) const {
    return x >= MapLeft && y >= MapTop && x < MapRight() && y < MapBottom() ? MapAt(x, y) : -1;
  }
  int MapRight() const { return MapLeft + MapWidth; }
  int MapBottom() const { return MapTop + MapHeight; }
  // Grows the map's box to take in [left, right) x [top, bottom); the new pixels have no region.
  void CoverMap(int left, int top, int right, int bottom);

 private:
  struct MergeEntry;
  std::size_t MapCell(int x, int y) const {
    return static_cast<std::size_t>(y - MapTop) * MapWidth + static_cast<std::size_t>(x - MapLeft);
  }
  void RegionsChanged();
  const std::vector<Table2D<double>>& KeySelfWindows(const ScoreParams& params);
  void ApplyRegionMerge(std::vector<MergeEntry>& entries);
};

// Union-find over the pixels of a mask: pixels on it join a visited 4-neighbour on it inside the
// same block x block cell. Returns the parent table; labels[y][x] receives each mask pixel's
// entry index, which is never 0, and 0 off the mask. Entries are numbered as when the pixels
// off the mask join each other too: such a pixel with no visited neighbour off the mask takes
// one, but is neither joined nor labelled.
struct UnionFindEntry {
  int parent = -1;
  int rank = 0;
};
std::vector<UnionFindEntry> label_mask_blocks(const img::bitmask& mask, unsigned block,
                                              img::image<int>& labels);
void union_find_join(std::vector<UnionFindEntry>& entries, int x, int y);
int union_find_root(std::vector<UnionFindEntry>& entries, int i);
