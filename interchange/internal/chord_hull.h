#pragma once
// How far a run of keys strays from a straight line, found without visiting every key.
#include <vector>

// One component of a track's keys (a coordinate, a value, an axis) seen from a kept key: the
// points (frame offset, value offset) of the keys after it, with their upper and lower convex
// hulls, grown one key at a time in frame order. LargestOffset answers, for a line through the
// kept key with a given slope, the largest distance along the value axis of any point from it,
// in exact arithmetic; callers add a margin for the rounding of the hulls and of their own
// interpolation.
class ChordHull {
 public:
  void Reset(double origin_frame, double origin_value);
  // Frames must increase from call to call.
  void Add(double frame, double value);
  double LargestOffset(double slope) const;

 private:
  struct Point {
    double u, g;
  };
  static void Push(std::vector<Point>& hull, const Point& p, bool upper);
  static double Extreme(const std::vector<Point>& hull, double slope, bool upper);

  double origin_frame_ = 0;
  double origin_value_ = 0;
  std::vector<Point> upper_;
  std::vector<Point> lower_;
};
