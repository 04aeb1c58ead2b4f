#pragma once
// The paint bucket's region fill: the 4-connected region (left, right, up, down; no diagonals)
// around a pixel of a 1-bit mask, found run by run.
#include "image/bitmask.h"

// Spreads from (x, y) over the pixels whose bit differs from `stop` and are not marked in
// `visited`, writes `fill` into every run it reaches and marks the runs in `visited` (a mask of
// the same size). A start pixel that already holds `stop` gets `fill` and nothing spreads. A
// start outside the mask changes nothing. Pending runs wait on a heap-allocated stack, so a
// winding region costs memory, not call depth.
void scanline_fill(img::bitmask& mask, int x, int y, bool stop, bool fill, img::bitmask& visited);
