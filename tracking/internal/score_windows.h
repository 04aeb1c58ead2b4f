// The per-pixel accumulation of the score windows, shared by the matching methods.
#pragma once

#include "tracking/internal/region_motion_engine.h"

// The cost of the worst possible match under a ScoreKind: the score of a window cell that no
// pixel reaches, so that a displacement without evidence never outranks a real match.
double worst_error(int score_kind);

// Fills every region's window of radius r with minus the mean error of its key pixels against
// the next image displaced by (cell - r + Seed). ScoreKinds other than 0 to 2 change nothing.
void score_windows(int key_colour_mode, int score_kind, RegionMotionEngine& engine,
                   const FloatImage& key, const FloatImage& next, int radius);
// The same for a key of colours that need full floats (the border profiles' mean colours).
void score_windows(int key_colour_mode, int score_kind, RegionMotionEngine& engine,
                   const img::image<img::bgra_float>& key, const FloatImage& next, int radius);
