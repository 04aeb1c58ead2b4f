#pragma once
// Thinning of key tracks: a key is dropped when the straight line between the kept keys on
// either side of it reproduces it within the tolerance. Among the candidates for the next kept
// key that keep every key between within the tolerance, the one with the smallest
// (largest deviation) / (keys between)² is kept, the nearer one on a tie; the scan of
// candidates ends at the first one that leaves a key outside.
#include <vector>

#include "interchange/internal/keyframe_keys.h"

// How far key q lies from the chord between the kept key k and the candidate n, at q's frame.
double scalar_deviation(const ScalarKey& k, const ScalarKey& n, const ScalarKey& q);
// 1 - cos of the angle difference; angles are interpolated as plain numbers, never wrapped.
double angle_deviation(const ScalarKey& k, const ScalarKey& n, const ScalarKey& q);
double position_deviation(const PositionKey& k, const PositionKey& n, const PositionKey& q);
// Compares the shear matrices that the keys stand for.
double skew_deviation(const SkewKey& k, const SkewKey& n, const SkewKey& q);

// Each replaces the track with its thinned form; a tolerance that is not above 0 (zero,
// negative or not a number) leaves the track unchanged. The first and last keys always stay.
void reduce_scalar_keys(std::vector<ScalarKey>& keys, float tolerance);
void reduce_angle_keys(std::vector<ScalarKey>& keys, float tolerance);
void reduce_position_keys(std::vector<PositionKey>& keys, float tolerance);
void reduce_skew_keys(std::vector<SkewKey>& keys, float tolerance);
