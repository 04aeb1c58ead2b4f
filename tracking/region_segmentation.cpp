// Cutting the key frame's mask into regions and merging the small ones.
#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tracking/internal/mask_ops.h"
#include "tracking/internal/point_tree.h"
#include "tracking/internal/region_motion_engine.h"
#include "tracking/internal/tracking_threads.h"

struct RegionMotionEngine::MergeEntry {
  int parent = -1;
  int rank = 0;
  unsigned size = 0;
  int target = -1;
  double cx = 0.0;
  double cy = 0.0;
};

void RegionRecord::ClampChoiceTo(int dx, int dy) {
  const int col = std::clamp(dx - Seed.x + WindowOffset.x, 0, std::max(0, Scores.Cols() - 1));
  const int row = std::clamp(dy - Seed.y + WindowOffset.y, 0, std::max(0, Scores.Rows() - 1));
  Choice = {col - WindowOffset.x, row - WindowOffset.y};
}

void union_find_join(std::vector<UnionFindEntry>& entries, int x, int y) {
  if (entries[y].rank < entries[x].rank) {
    entries[y].parent = x;
  } else {
    entries[x].parent = y;
    if (entries[x].rank == entries[y].rank) ++entries[y].rank;
  }
}

int union_find_root(std::vector<UnionFindEntry>& entries, int i) {
  int root = i;
  while (entries[root].parent != -1) root = entries[root].parent;
  while (entries[i].parent != -1) {
    const int next = entries[i].parent;
    entries[i].parent = root;
    i = next;
  }
  return root;
}

namespace {

// One row of cells, rows first..end-1 of the mask: with `label`, labels its pixels and joins
// their entries, handing out entries from `next` on; without, only counts the entries it hands
// out. A cell never reaches into the next row of cells, so each row of cells is labelled on its
// own; only the entries of the pixels off the mask look at the row above.
template <bool label>
std::size_t label_cell_row(const img::bitmask& mask, const std::vector<std::uint32_t>& cell_x, std::uint32_t first,
                           std::uint32_t end, std::size_t next, std::vector<UnionFindEntry>* entries,
                           img::image<int>* labels) {
  const std::size_t start = next;
  std::vector<unsigned char> bits(mask.width), above(mask.width);
  if (first > 0)
    for (std::uint32_t x = 0; x < mask.width; ++x) above[x] = mask.get(x, first - 1);
  for (std::uint32_t y = first; y < end; ++y) {
    for (std::uint32_t x = 0; x < mask.width; ++x) bits[x] = mask.get(x, y);
    const bool cell_row_above = y > first;
    for (std::uint32_t x = 0; x < mask.width; ++x) {
      if (!bits[x]) {
        // Off the mask a pixel with no visited neighbour off it takes an entry, as when the
        // background is joined too, so that the mask's pieces keep their numbers.
        if (!(y > 0 && !above[x]) && !(x > 0 && !bits[x - 1])) ++next;
        if constexpr (label) labels->rows[y][x] = 0;
        continue;
      }
      const bool joins_up = cell_row_above && above[x];
      const bool joins_left = x > 0 && bits[x - 1] && cell_x[x] == cell_x[x - 1];
      if (!joins_up && !joins_left) {
        if constexpr (label) labels->rows[y][x] = static_cast<int>(next);
        ++next;
        continue;
      }
      if constexpr (label) {
        const int up = joins_up ? labels->rows[y - 1][x] : -1;
        const int candidate = joins_left ? labels->rows[y][x - 1] : up;
        if (up >= 0 && up != candidate) {
          const int rc = union_find_root(*entries, candidate);
          const int ru = union_find_root(*entries, up);
          if (rc != ru) union_find_join(*entries, rc, ru);
        }
        labels->rows[y][x] = union_find_root(*entries, candidate);
      }
    }
    bits.swap(above);
  }
  return next - start;
}

}  // namespace

std::vector<UnionFindEntry> label_mask_blocks(const img::bitmask& mask, unsigned block,
                                              img::image<int>& labels) {
  std::vector<std::uint32_t> cell_x(mask.width);
  for (std::uint32_t x = 0; x < mask.width; ++x) cell_x[x] = x / block;
  const std::uint32_t cell_rows = (mask.height + block - 1) / block;
  const auto rows_of = [&](std::size_t c) {
    return std::pair{static_cast<std::uint32_t>(c * block), std::min<std::uint32_t>(mask.height, (c + 1) * block)};
  };
  // The rows of cells are counted first, so that each knows where its entries start and all are
  // labelled at once; entry 0 is never handed out, so no mask piece can be mistaken for the
  // background label.
  std::vector<std::size_t> starts(cell_rows + 1, 0);
  for_region_bands(cell_rows, [&](std::size_t first, std::size_t end) {
    for (std::size_t c = first; c < end; ++c) {
      const auto [top, bottom] = rows_of(c);
      starts[c + 1] = label_cell_row<false>(mask, cell_x, top, bottom, 0, nullptr, nullptr);
    }
  });
  starts[0] = 1;
  for (std::uint32_t c = 0; c < cell_rows; ++c) starts[c + 1] += starts[c];
  std::vector<UnionFindEntry> entries(starts[cell_rows]);
  for_region_bands(cell_rows, [&](std::size_t first, std::size_t end) {
    for (std::size_t c = first; c < end; ++c) {
      const auto [top, bottom] = rows_of(c);
      label_cell_row<true>(mask, cell_x, top, bottom, starts[c], &entries, &labels);
    }
  });
  return entries;
}

void RegionMotionEngine::Clear() {
  LabelIndex.clear();
  Regions.clear();
  RegionMap.clear();
  RegionMap.shrink_to_fit();
  MapLeft = MapTop = MapWidth = MapHeight = 0;
  KeyImage = nullptr;
  CentroidsValid = StatsValid = StatsWithFactor = false;
  SelfWindowCache = {};
}

void RegionMotionEngine::RegionsChanged() {
  CentroidsValid = StatsValid = false;
  SelfWindowCache = {};
}

void RegionMotionEngine::Segment(const img::bitmask& mask, unsigned block) {
  block = std::max(1u, block);  // a cell of no pixels would divide by zero
  img::image<int> labels(mask.width, mask.height, 4);
  std::vector<UnionFindEntry> entries = label_mask_blocks(mask, block, labels);
  std::vector<int> roots(entries.size());
  for (std::size_t i = 0; i < entries.size(); ++i) roots[i] = union_find_root(entries, static_cast<int>(i));
  for_region_bands(mask.height, [&](std::size_t first, std::size_t end) {
    for (auto y = static_cast<std::uint32_t>(first); y < end; ++y)
      for (std::uint32_t x = 0; x < mask.width; ++x)
        labels.rows[y][x] = mask.get(x, y) ? roots[labels.rows[y][x]] : 0;
  });
  BuildRegions(labels);
  MergeSmallRegions(block * block / 5);
}

namespace {

// The index a label map gives a label, remembered for the next pixel, which mostly has the same
// label.
class LastIndex {
 public:
  explicit LastIndex(const std::map<int, int>& index) : index_(index) {}
  int operator()(int label) {
    if (label != label_) label_ = label, region_ = index_.find(label)->second;
    return region_;
  }

 private:
  const std::map<int, int>& index_;
  int label_ = 0;
  int region_ = -1;
};

// The slots of recently met labels, one slot per hash of the label; a slot that holds another
// label is taken over. Label 0, the background, is never asked for.
class RecentLabels {
 public:
  // The cached index of label, or a slot set to -1 for the caller to fill.
  int& IndexOf(int label) {
    Slot& slot = slots_[(static_cast<std::uint32_t>(label) * 2654435761u) >> (32 - bits)];
    if (slot.label != label) slot = {label, -1};
    return slot.index;
  }

 private:
  static constexpr int bits = 10;
  struct Slot {
    int label = 0, index = -1;
  };
  std::vector<Slot> slots_ = std::vector<Slot>(std::size_t{1} << bits);
};

// The labels with the map's columns as rows, copied in tiles on the tracker's threads: the scan
// down the columns then reads the memory in its order.
img::image<int> labels_by_column(const img::image<int>& labels) {
  constexpr std::uint32_t tile = 64;
  img::image<int> columns(labels.height, labels.width, 4);
  const std::uint32_t tiles = (labels.width + tile - 1) / tile;
  for_region_bands(tiles, [&](std::size_t first, std::size_t end) {
    for (std::size_t t = first; t < end; ++t) {
      const auto left = static_cast<std::uint32_t>(t * tile);
      const std::uint32_t right = std::min(labels.width, left + tile);
      for (std::uint32_t y = 0; y < labels.height; ++y)
        for (std::uint32_t x = left; x < right; ++x) columns.rows[x][y] = labels.rows[y][x];
    }
  });
  return columns;
}

// What the scan down a band of columns meets: its labels in the order it first meets them (a
// pixel before its right and lower neighbours), the pixels of each, and the pairs that touch,
// as indices into the band's labels.
struct ColumnScan {
  std::vector<int> labels;
  std::vector<int> pixels;
  std::vector<std::pair<int, int>> touching;
  std::vector<int> regions;  // the region of each label, once numbered
};

ColumnScan scan_columns(const img::image<int>& columns, std::uint32_t first, std::uint32_t end) {
  ColumnScan scan;
  std::unordered_map<int, int> index;
  RecentLabels recent;
  const auto index_of = [&](int label) {
    int& cached = recent.IndexOf(label);
    if (cached >= 0) return cached;
    const auto [it, fresh] = index.try_emplace(label, static_cast<int>(scan.labels.size()));
    if (fresh) scan.labels.push_back(label), scan.pixels.push_back(0);
    return cached = it->second;
  };
  // Down a column the same two labels touch pixel after pixel: each side remembers the last
  // pair it recorded.
  struct Side {
    int label = 0, index = -1, from = -1;
  };
  const auto touch = [&](Side& side, int e, int u, int m) {
    if (m == 0 || m == u) return;
    if (m != side.label) side.label = m, side.index = index_of(m), side.from = -1;
    if (side.from == e) return;
    side.from = e;
    scan.touching.emplace_back(e, side.index);
  };
  Side right, below;
  int last_label = 0, last = -1;
  const auto height = static_cast<int>(columns.width);
  for (std::uint32_t x = first; x < end; ++x) {
    const int* column = columns.rows[x];
    const int* next_column = x + 1 < columns.height ? columns.rows[x + 1] : nullptr;
    for (int y = 0; y < height; ++y) {
      const int u = column[y];
      if (u == 0) continue;
      if (u != last_label) last_label = u, last = index_of(u);
      ++scan.pixels[last];
      if (next_column) touch(right, last, u, next_column[y]);
      if (y + 1 < height) touch(below, last, u, column[y + 1]);
    }
  }
  return scan;
}

// Each pair that touches lists either region among the other's neighbours. The pairs are sorted
// by the region whose list they add to, and the lists filled on the threads: a map's entries do
// not depend on the order they were added in.
void add_neighbours(const std::vector<ColumnScan>& scans, std::vector<RegionRecord>& regions) {
  std::vector<std::size_t> starts(regions.size() + 1, 0);
  for (const ColumnScan& scan : scans)
    for (const auto& [a, b] : scan.touching) ++starts[scan.regions[a] + 1], ++starts[scan.regions[b] + 1];
  for (std::size_t r = 0; r < regions.size(); ++r) starts[r + 1] += starts[r];
  std::vector<int> others(starts.back());
  std::vector<std::size_t> filled(starts.begin(), starts.end() - 1);
  for (const ColumnScan& scan : scans)
    for (const auto& [a, b] : scan.touching) {
      const int ra = scan.regions[a], rb = scan.regions[b];
      others[filled[ra]++] = rb;
      others[filled[rb]++] = ra;
    }
  for_region_bands(regions.size(), [&](std::size_t first, std::size_t end) {
    for (std::size_t r = first; r < end; ++r)
      for (std::size_t k = starts[r]; k < starts[r + 1]; ++k)
        regions[r].Neighbours[regions[others[k]].Label] = others[k];
  });
}

// The bounding box of the labelled (non-zero) pixels.
MaskBox labelled_box(const img::image<int>& labels) {
  const auto height = static_cast<int>(labels.height), width = static_cast<int>(labels.width);
  // Each row's first and last labelled column, the rows shared out over the threads.
  std::vector<std::pair<int, int>> rows(labels.height, {width, -1});
  for_region_bands(labels.height, [&](std::size_t first, std::size_t end) {
    for (std::size_t y = first; y < end; ++y) {
      const int* row = labels.rows[y];
      int left = 0, right = width - 1;
      while (left < width && row[left] == 0) ++left;
      while (right > left && row[right] == 0) --right;
      if (left < width) rows[y] = {left, right};
    }
  });
  MaskBox box{width, height, -1, -1};
  for (int y = 0; y < height; ++y) {
    if (rows[y].second < 0) continue;
    box = {std::min(box.left, rows[y].first), std::min(box.top, y), std::max(box.right, rows[y].second + 1),
           std::max(box.bottom, y + 1)};
  }
  return box.right < 0 ? MaskBox{} : box;
}

}  // namespace

void RegionMotionEngine::CoverMap(int left, int top, int right, int bottom) {
  if (right <= left || bottom <= top) return;
  if (MapWidth > 0 && MapHeight > 0) {
    left = std::min(left, MapLeft), top = std::min(top, MapTop);
    right = std::max(right, MapRight()), bottom = std::max(bottom, MapBottom());
  }
  if (left == MapLeft && top == MapTop && right == MapRight() && bottom == MapBottom()) return;
  std::vector<int> map(static_cast<std::size_t>(right - left) * static_cast<std::size_t>(bottom - top), -1);
  for (int y = MapTop; y < MapBottom(); ++y)
    std::copy_n(&MapAt(MapLeft, y), MapWidth, &map[static_cast<std::size_t>(y - top) * (right - left) + (MapLeft - left)]);
  RegionMap = std::move(map);
  MapLeft = left, MapTop = top, MapWidth = right - left, MapHeight = bottom - top;
}

void RegionMotionEngine::BuildRegions(const img::image<int>& labels) {
  const MaskBox box = labelled_box(labels);
  MapLeft = box.left, MapTop = box.top;
  MapWidth = box.right - box.left, MapHeight = box.bottom - box.top;
  LabelIndex.clear();
  Regions.clear();
  // Regions are numbered in the order a scan down each column, the columns from the left, meets
  // their labels, a pixel before its right and lower neighbours. Bands of columns are scanned at
  // once; a label is numbered where the first band that meets it first met it.
  const img::image<int> columns = labels_by_column(labels);
  const std::uint32_t bands = std::min<std::uint32_t>(labels.width, 64);
  std::vector<ColumnScan> scans(bands);
  core::for_bands(bands, tracking_thread_count(), [&](std::uint32_t b) {
    scans[b] = scan_columns(columns, core::band_start(labels.width, bands, b),
                            core::band_start(labels.width, bands, b + 1));
  });
  for (ColumnScan& scan : scans) {
    scan.regions.resize(scan.labels.size());
    for (std::size_t i = 0; i < scan.labels.size(); ++i) {
      const int label = scan.labels[i];
      const auto [it, fresh] = LabelIndex.try_emplace(label, static_cast<int>(Regions.size()));
      if (fresh) Regions.emplace_back().Label = label;
      Regions[it->second].PixelCount += scan.pixels[i];
      scan.regions[i] = it->second;
    }
  }
  add_neighbours(scans, Regions);
  RegionMap.assign(static_cast<std::size_t>(MapWidth) * MapHeight, -1);
  for_region_bands(static_cast<std::size_t>(MapHeight), [&](std::size_t first, std::size_t end) {
    LastIndex index(LabelIndex);
    for (int y = MapTop + static_cast<int>(first); y < MapTop + static_cast<int>(end); ++y)
      for (int x = MapLeft; x < MapRight(); ++x)
        if (const int label = labels.rows[y][x]; label != 0) MapAt(x, y) = index(label);
  });
  RegionsChanged();
}

void RegionMotionEngine::UpdateCentroids() {
  if (CentroidsValid) return;
  std::vector<bool> seen(Regions.size(), false);
  for (RegionRecord& r : Regions) r.Centroid = {};
  // A run of one region's pixels along a row adds its coordinates at once: the sums are whole
  // numbers, exact in doubles, so they come out as pixel by pixel.
  for (int y = MapTop; y < MapBottom(); ++y) {
    for (int x = MapLeft; x < MapRight();) {
      const int i = MapAt(x, y);
      int end = x + 1;
      while (end < MapRight() && MapAt(end, y) == i) ++end;
      if (i >= 0) {
        RegionRecord& r = Regions[i];
        const double length = end - x;
        r.Centroid.x += (x + (end - 1.0)) * length / 2.0;
        r.Centroid.y += y * length;
        auto& box = r.BoundingBox;
        if (!seen[i]) {
          box = {x, y, end, y + 1};
          seen[i] = true;
        } else {
          box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, end), std::max(box.bottom, y + 1)};
        }
      }
      x = end;
    }
  }
  for (RegionRecord& r : Regions) {
    r.Centroid.x /= r.PixelCount;
    r.Centroid.y /= r.PixelCount;
  }
  CentroidsValid = true;
}

namespace {

template <class Entry>
int merge_root(std::vector<Entry>& entries, int i) {
  while (entries[i].parent != -1) i = entries[i].parent;
  return i;
}

}  // namespace

void RegionMotionEngine::MergeSmallRegions(unsigned limit) {
  UpdateCentroids();
  std::vector<MergeEntry> entries(Regions.size());
  for (std::size_t i = 0; i < Regions.size(); ++i) {
    entries[i].size = static_cast<unsigned>(Regions[i].PixelCount);
    entries[i].cx = Regions[i].Centroid.x;
    entries[i].cy = Regions[i].Centroid.y;
  }
  const auto small_root = [&](const MergeEntry& e) { return e.parent == -1 && e.size < limit; };
  while (std::any_of(entries.begin(), entries.end(), small_root)) {
    std::vector<TreePoint<double>> roots;
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (entries[i].parent == -1) roots.push_back({entries[i].cx, entries[i].cy, static_cast<int>(i)});
    PointTree2D<double, false> tree;
    tree.Build(roots);
    for (MergeEntry& e : entries) {
      e.target = -1;
      if (!small_root(e)) continue;
      const TreePoint<double>* nearest = tree.Nearest({e.cx, e.cy, -1});
      if (nearest) e.target = nearest->index;
    }
    bool merged = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].target < 0) continue;
      const int ri = merge_root(entries, static_cast<int>(i));
      const int rt = merge_root(entries, entries[i].target);
      if (entries[ri].size >= limit || ri == rt) continue;
      MergeEntry& a = entries[ri];
      MergeEntry& b = entries[rt];
      const unsigned size = a.size + b.size;
      const double cx = (a.cx * a.size + b.cx * b.size) / size;
      const double cy = (a.cy * a.size + b.cy * b.size) / size;
      MergeEntry* survivor = &b;
      if (b.rank < a.rank) {
        b.parent = ri;
        survivor = &a;
      } else {
        a.parent = rt;
        if (a.rank == b.rank) ++b.rank;
      }
      survivor->size = size;
      survivor->cx = cx;
      survivor->cy = cy;
      merged = true;
    }
    // A small region with no other region to join (the whole mask below the limit, or every
    // other root at the same centroid) stays as it is; without this the passes never end.
    if (!merged) break;
  }
  ApplyRegionMerge(entries);
}

void RegionMotionEngine::ApplyRegionMerge(std::vector<MergeEntry>& entries) {
  const std::size_t old_count = Regions.size();
  std::vector<RegionRecord> regions;
  // Held for the key frame's life: made at its size, not grown by doubling.
  regions.reserve(static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(old_count),
                    [](const MergeEntry& e) { return e.parent == -1; })));
  std::map<int, int> label_index;
  std::vector<int> new_index(old_count, -1);
  for (std::size_t i = 0; i < old_count; ++i) {
    if (entries[i].parent != -1) continue;
    new_index[i] = static_cast<int>(regions.size());
    RegionRecord& r = regions.emplace_back();
    r.Label = Regions[i].Label;
    r.PixelCount = static_cast<int>(entries[i].size);
    label_index[r.Label] = new_index[i];
  }
  for (std::size_t i = 0; i < old_count; ++i)
    if (new_index[i] < 0) new_index[i] = new_index[merge_root(entries, static_cast<int>(i))];
  for_region_bands(RegionMap.size(), [&](std::size_t first, std::size_t end) {
    for (std::size_t c = first; c < end; ++c)
      if (int& cell = RegionMap[c]; cell >= 0) cell = new_index[cell];
  });
  // Each merged region gathers its parts' neighbours on its own, the merged regions shared out
  // over the threads: a map's entries do not depend on the order they were added in.
  std::vector<std::size_t> part_starts(regions.size() + 1, 0);
  for (std::size_t d = 0; d < old_count; ++d) ++part_starts[new_index[d] + 1];
  for (std::size_t r = 0; r < regions.size(); ++r) part_starts[r + 1] += part_starts[r];
  std::vector<std::size_t> parts(old_count);
  std::vector<std::size_t> filled(part_starts.begin(), part_starts.end() - 1);
  for (std::size_t d = 0; d < old_count; ++d) parts[filled[new_index[d]]++] = d;
  for_region_bands(regions.size(), [&](std::size_t first, std::size_t end) {
    for (std::size_t r = first; r < end; ++r)
      for (std::size_t k = part_starts[r]; k < part_starts[r + 1]; ++k)
        for (const auto& [label, e] : Regions[parts[k]].Neighbours) {
          const int ne = new_index[e];
          regions[r].Neighbours[regions[ne].Label] = ne;
        }
  });
  Regions = std::move(regions);
  LabelIndex = std::move(label_index);
  RegionsChanged();
}

void RegionMotionEngine::PrepareWindows(int radius) {
  const int side = 2 * radius + 1;
  for_region_bands(Regions.size(), [&](std::size_t first, std::size_t end) {
    for (std::size_t i = first; i < end; ++i) {
      RegionRecord& r = Regions[i];
      r.Scores.Make(side, side, 0.0);
      r.Counts.Make(side, side, 0);
      r.WindowOffset = {radius, radius};
    }
  });
}

double RegionMotionEngine::MotionQuality() const {
  double sum = 0.0;
  for_chosen_scores(Regions, [&](std::size_t, double cell) { sum += cell; });
  return sum;
}

const RegionRecord* RegionMotionEngine::FindRegionByLabel(int label) const {
  for (const RegionRecord& r : Regions)
    if (!r.ProfileFlag && r.Label == label) return &r;
  return nullptr;
}
