// Choosing one displacement per region so that each region matches well and neighbouring
// regions move alike: maximizing F = Fc + mu Fd, Fc the chosen scores, Fd minus the squared
// differences between neighbours' displacements.
#pragma once

#include <utility>
#include <vector>

#include "tracking/region_motion_engine.h"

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
void initial_displacements(RegionMotionEngine& engine, float weight);
// row_max: the largest score of each row of each region's window.
void improve_displacements(RegionMotionEngine& engine, float mu, const std::vector<std::vector<double>>& row_max);
void maximize_functional(RegionMotionEngine& engine, const CoherentMotionParams& params);
