// Choosing one displacement per region so that each region matches well and neighbouring
// regions move alike: maximizing F = Fc + mu Fd, Fc the chosen scores, Fd minus the squared
// differences between neighbours' displacements.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "tracking/internal/region_motion_engine.h"

// (column, row) of a greatest cell; equal maxima are chosen between at random (tie_rand).
IntPoint argmax_random_tie(const Table2D<double>& table);

// What argmax_random_tie finds in a table before it draws, in two steps: the scan reads the
// table alone (any thread), the choice makes the scan's draws in its order.
struct TieScan {
  IntPoint largest;       // first cell of the last new largest value met
  long draws_before = 0;  // ties met before it, each a draw
  std::vector<std::pair<IntPoint, long>> ties;  // after it: the cell and the tie count there
};
TieScan scan_ties(const Table2D<double>& table);
IntPoint choose_tie(const TieScan& scan);
// table[y][x] += weight * window[y - shift_y][x - shift_x], or weight * fill outside the window.
void add_shifted_window(Table2D<double>& table, double weight, const Table2D<double>& window,
                        int shift_x, int shift_y, double fill);

// What every maximization over one set of windows reads and none changes: each region's
// smallest score and the largest of each window row (NaNs left out), and its neighbours as
// indices in the order of their labels, region after region in one block each. The maps keep
// their nodes all over the memory, and the windows stay as they are through a coherent
// motion's rounds: made once for them, on the threads.
class WindowLayout {
 public:
  explicit WindowLayout(const RegionMotionEngine& engine);

  double Smallest(std::size_t region) const { return smallest_[region]; }
  const double* RowMax(std::size_t region) const { return row_max_.data() + rows_first_[region]; }
  const int* Neighbours(std::size_t region) const { return neighbours_.data() + neighbours_first_[region]; }
  std::size_t NeighbourCount(std::size_t region) const {
    return neighbours_first_[region + 1] - neighbours_first_[region];
  }

 private:
  std::vector<double> smallest_;
  std::vector<std::size_t> rows_first_, neighbours_first_;  // per region; one more entry for the end
  std::vector<double> row_max_;
  std::vector<int> neighbours_;
};

void initial_displacements(RegionMotionEngine& engine, const WindowLayout& layout, float weight);
void improve_displacements(RegionMotionEngine& engine, const WindowLayout& layout, float mu);
void maximize_functional(RegionMotionEngine& engine, const WindowLayout& layout, const CoherentMotionParams& params);
