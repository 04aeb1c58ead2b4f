// The frame-to-segment map of the composition document: per frame the top-most segment whose
// time span covers it, the change points between runs of equal entries, and the chains of
// segments that carry the overlay from one run to the next.
#include <algorithm>
#include <cstddef>

#include "model/composition_document.h"

int CompositionDocument::MapValue(int b) const {
  if (b < 0 || b >= static_cast<int>(segmentMap_.size())) return -1;
  return segmentMap_[static_cast<std::size_t>(b)];
}

// The segments on both sides of the change point share a frame at it.
bool CompositionDocument::Linked(int x) const {
  const int l = MapValue(x - 1);
  const int r = MapValue(x);
  if (l == -1 || r == -1) return false;
  const Span ls = SegmentAt(l).TimeSpan();
  const Span rs = SegmentAt(r).TimeSpan();
  return (ls.first <= x && x < ls.last) || (rs.first <= x - 1 && x - 1 < rs.last);
}

void CompositionDocument::UpdateSegmentMap() {
  const int n = FrameCount();
  segmentMap_.assign(static_cast<std::size_t>(n), -1);
  for (int i = SegmentCount() - 1; i >= 0; --i) {
    const Span span = SegmentAt(i).TimeSpan();
    for (int f = std::max(span.first, 0); f < std::min(span.last, n); ++f) segmentMap_[static_cast<std::size_t>(f)] = i;
  }
  changePoints_.clear();
  int c = -1;
  for (int b = 0; b <= n; ++b) {
    const int v = MapValue(b);
    if (v != c) changePoints_.push_back(b);
    c = v;
  }
  UpdateOverlayRange();
  shell_->UpdateFrame(false);
}

void CompositionDocument::UpdateOverlayRange() {
  const int m = overlay_.matchFrame;
  const auto above = std::upper_bound(changePoints_.begin(), changePoints_.end(), m);
  if (above == changePoints_.end() || above == changePoints_.begin() || MapValue(*above - 1) == -1) {
    overlay_.SetActiveRange(0, 0);
    return;
  }
  auto d = above - 1;
  while (d != changePoints_.begin() && Linked(*d)) --d;
  auto e = above;
  while (e + 1 != changePoints_.end() && Linked(*e)) ++e;
  overlay_.SetActiveRange(*d, *e);
}

void CompositionDocument::TransformBetween(int from, int to, Affine& out) {
  out = types::identity<double>();
  if (from == to) return;
  const int lo = std::min(from, to);
  const int hi = std::max(from, to);
  const auto motion = [this](int segment, int frame) { return SegmentAt(segment).TransformAt(frame); };
  Affine acc;
  bool started = false;
  for (std::size_t p = 0; p + 1 < changePoints_.size(); ++p) {
    const int c = changePoints_[p];
    const int next = changePoints_[p + 1];
    const int s = MapValue(c);
    if (s == -1 || next <= lo) continue;
    if (started && c > hi) break;
    if (!started) {
      acc = types::inverse(motion(s, std::max(lo, c)));
      started = true;
    } else {
      const int l = MapValue(c - 1);
      acc = types::compose(types::inverse(motion(s, l == -1 || l > s ? c : c - 1)), acc);
    }
    if (hi < next) {
      acc = types::compose(motion(s, hi), acc);
      break;
    }
    const int r = MapValue(next);
    acc = types::compose(motion(s, r == -1 || s < r ? next - 1 : next), acc);
  }
  out = from > to ? types::inverse(acc) : acc;
}

bool CompositionDocument::RenderRangeHitsProcessing() const {
  const int a = settings_.workArea.first;
  const int b = settings_.workArea.last;
  if (b <= a) return false;
  std::vector<int> v(static_cast<std::size_t>(b - a), -1);
  const auto fill = [&](Span span, int value) {
    for (int f = std::max(span.first, a); f < std::min(span.last, b); ++f) v[static_cast<std::size_t>(f - a)] = value;
  };
  for (int i = SegmentCount() - 1; i >= 0; --i) {
    const TWSegment& s = SegmentAt(i);
    if (s.IsQueued()) fill(s.TimeSpan(), i);
    fill(s.DataSpan(), -1);
  }
  return std::any_of(v.begin(), v.end(), [](int entry) { return entry != -1; });
}
