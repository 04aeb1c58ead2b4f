#include "platform/gdi/region.h"

#include <climits>

namespace gdi {
namespace {

// The parts of `from` outside `cut`: at most four rectangles, none overlapping.
void append_difference(const rect& from, const rect& cut, std::vector<rect>& out) {
  const rect common = intersect(from, cut);
  if (common.empty()) {
    out.push_back(from);
    return;
  }
  const rect pieces[] = {
      {from.left, from.top, from.right, common.top},
      {from.left, common.bottom, from.right, from.bottom},
      {from.left, common.top, common.left, common.bottom},
      {common.right, common.top, from.right, common.bottom},
  };
  for (const rect& piece : pieces)
    if (!piece.empty()) out.push_back(piece);
}

std::vector<rect> minus(std::vector<rect> pieces, const std::vector<rect>& cuts) {
  for (const rect& cut : cuts) {
    std::vector<rect> kept;
    for (const rect& piece : pieces) append_difference(piece, cut, kept);
    pieces.swap(kept);
  }
  return pieces;
}

}  // namespace

region::region(const rect& r) {
  if (!r.empty()) rects_.push_back(r);
}

bool region::contains(point p) const {
  for (const rect& r : rects_)
    if (r.contains(p)) return true;
  return false;
}

rect region::bounds() const {
  if (rects_.empty()) return {};
  rect box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
  for (const rect& r : rects_) {
    box.left = std::min(box.left, r.left);
    box.top = std::min(box.top, r.top);
    box.right = std::max(box.right, r.right);
    box.bottom = std::max(box.bottom, r.bottom);
  }
  return box;
}

int region::kind() const {
  if (rects_.empty()) return NULLREGION;
  const rect box = bounds();
  long long area = 0;
  for (const rect& r : rects_) area += static_cast<long long>(r.width()) * r.height();
  return area == static_cast<long long>(box.width()) * box.height() ? SIMPLEREGION : COMPLEXREGION;
}

void region::unite(const region& other) {
  const std::vector<rect> added = minus(other.rects_, rects_);
  rects_.insert(rects_.end(), added.begin(), added.end());
}

void region::subtract(const region& other) { rects_ = minus(std::move(rects_), other.rects_); }

void region::intersect_with(const region& other) {
  std::vector<rect> common;
  for (const rect& a : rects_)
    for (const rect& b : other.rects_) {
      const rect r = intersect(a, b);
      if (!r.empty()) common.push_back(r);
    }
  rects_.swap(common);
}

void region::offset(int dx, int dy) {
  for (rect& r : rects_) r = r.offset(dx, dy);
}

region CreateRectRgn(int left, int top, int right, int bottom) { return region({left, top, right, bottom}); }

int CombineRgn(region& dest, const region& a, const region& b, int mode) {
  region result = a;
  switch (mode) {
    case RGN_AND:
      result.intersect_with(b);
      break;
    case RGN_OR:
      result.unite(b);
      break;
    case RGN_DIFF:
      result.subtract(b);
      break;
    case RGN_COPY:
      break;
    default:
      return ERROR_REGION;
  }
  dest = std::move(result);
  return dest.kind();
}

int GetRgnBox(const region& r, rect* box) {
  if (box != nullptr) *box = r.bounds();
  return r.kind();
}

bool PtInRegion(const region& r, int x, int y) { return r.contains({x, y}); }

bool RectInRegion(const region& r, const rect& area) {
  for (const rect& piece : r.rects())
    if (!intersect(piece, area).empty()) return true;
  return false;
}

int OffsetRgn(region& r, int dx, int dy) {
  r.offset(dx, dy);
  return r.kind();
}

}  // namespace gdi
