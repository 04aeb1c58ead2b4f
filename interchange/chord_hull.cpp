#include "interchange/internal/chord_hull.h"

#include <algorithm>
#include <cmath>

void ChordHull::Reset(double origin_frame, double origin_value) {
  origin_frame_ = origin_frame;
  origin_value_ = origin_value;
  upper_.clear();
  lower_.clear();
}

void ChordHull::Add(double frame, double value) {
  const Point p{frame - origin_frame_, value - origin_value_};
  Push(upper_, p, true);
  Push(lower_, p, false);
}

// Andrew's monotone chain: drop the last vertex while it does not make a strict turn the hull's
// way.
void ChordHull::Push(std::vector<Point>& hull, const Point& p, bool upper) {
  while (hull.size() >= 2) {
    const Point& a = hull[hull.size() - 2];
    const Point& b = hull.back();
    const double cross = (b.u - a.u) * (p.g - a.g) - (b.g - a.g) * (p.u - a.u);
    if (upper ? cross < 0 : cross > 0) break;
    hull.pop_back();
  }
  hull.push_back(p);
}

// The vertex value of g - slope * u that is largest (upper hull) or smallest (lower hull): along
// a hull it rises and then falls (or the reverse), so the turning edge is found by bisection.
double ChordHull::Extreme(const std::vector<Point>& hull, double slope, bool upper) {
  std::size_t lo = 0, hi = hull.size() - 1;
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    const double rise = (hull[mid + 1].g - hull[mid].g) - slope * (hull[mid + 1].u - hull[mid].u);
    if (upper ? rise > 0 : rise < 0) {
      lo = mid + 1;
    } else {
      hi = mid;
    }
  }
  return hull[lo].g - slope * hull[lo].u;
}

double ChordHull::LargestOffset(double slope) const {
  if (upper_.empty()) return 0;
  return std::max(std::abs(Extreme(upper_, slope, true)), std::abs(Extreme(lower_, slope, false)));
}
