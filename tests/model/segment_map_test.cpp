#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/model/affine_near.h"
#include "tests/model/document_fixture.h"

namespace {

using test::document_fixture;
using Affine = types::basic_affine<double>;

struct MapCase {
  const char* name;
  std::vector<Span> spans;  // list order, index 0 on top
  int match;
  std::vector<int> map;
  std::vector<int> change_points;
  Span range;
};

TEST(SegmentMap, MapChangePointsAndOverlayRange) {
  const MapCase cases[] = {
      {"no segments", {}, 3, std::vector<int>(10, -1), {}, {0, 0}},
      {"one segment", {{3, 8}}, 5, {-1, -1, -1, 0, 0, 0, 0, 0, -1, -1}, {3, 8}, {3, 8}},
      {"match before it", {{3, 8}}, 1, {-1, -1, -1, 0, 0, 0, 0, 0, -1, -1}, {3, 8}, {0, 0}},
      {"match after it", {{3, 8}}, 9, {-1, -1, -1, 0, 0, 0, 0, 0, -1, -1}, {3, 8}, {0, 0}},
      {"to the last frame", {{6, 10}}, 7, {-1, -1, -1, -1, -1, -1, 0, 0, 0, 0}, {6, 10}, {6, 10}},
      {"overlapping, linked", {{2, 5}, {4, 8}}, 3, {-1, -1, 0, 0, 0, 1, 1, 1, -1, -1}, {2, 5, 8}, {2, 8}},
      {"touching, not linked", {{2, 5}, {5, 8}}, 3, {-1, -1, 0, 0, 0, 1, 1, 1, -1, -1}, {2, 5, 8}, {2, 5}},
      {"moved to the top", {{4, 8}, {2, 5}}, 3, {-1, -1, 1, 1, 0, 0, 0, 0, -1, -1}, {2, 4, 8}, {2, 8}},
  };
  for (const MapCase& c : cases) {
    SCOPED_TRACE(c.name);
    document_fixture f;
    f.set_frames(10);
    for (const Span& s : c.spans) f.add_segment(s.first, s.first, s.last);
    f.document.Overlay().frameFiles = {"still.png"};
    f.document.Overlay().matchFrame = c.match;
    f.document.UpdateSegmentMap();
    EXPECT_EQ(f.document.SegmentMap(), c.map);
    EXPECT_EQ(f.document.ChangePoints(), c.change_points);
    EXPECT_EQ(f.document.Overlay().ActiveRange(), c.range);
  }
}

Affine random_affine(std::mt19937& rng) {
  std::uniform_real_distribution<double> t(-3, 3), m(-0.1, 0.1);
  return {t(rng), t(rng), 1 + m(rng), m(rng), m(rng), 1 + m(rng)};
}

void fill_motion(TWSegment& s, std::mt19937& rng) {
  auto data = std::make_shared<TWSegmentData>();
  const Span t = s.TimeSpan();
  for (int f = s.KeyFrame() - 1; f >= t.first; --f) data->backward.push_back(random_affine(rng));
  for (int f = s.KeyFrame() + 1; f < t.last; ++f) data->forward.push_back(random_affine(rng));
  s.SetData(data);
}

// Frame by frame: inside a segment the step f -> f+1 is S(f+1)·S(f)⁻¹; across a linked
// boundary x from L to R over the transfer frame t it is R(x)·R(t)⁻¹·L(t)·L(x-1)⁻¹.
Affine brute_force_chain(CompositionDocument& d, int lo, int hi) {
  Affine acc;
  const auto& map = d.SegmentMap();
  for (int f = lo; f < hi; ++f) {
    TWSegment& l = d.SegmentAt(map[f]);
    TWSegment& r = d.SegmentAt(map[f + 1]);
    const int t = map[f] < map[f + 1] ? f : f + 1;
    const Affine step = types::compose(types::compose(r.TransformAt(f + 1), types::inverse(r.TransformAt(t))),
                                       types::compose(l.TransformAt(t), types::inverse(l.TransformAt(f))));
    acc = types::compose(step, acc);
  }
  return acc;
}

void expect_near(const Affine& a, const Affine& b) { test::expect_affine_near(a, b, 1e-7); }

TEST(SegmentMap, TransformBetweenFollowsTheChainOfSegments) {
  std::mt19937 rng(7);
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    document_fixture f;
    const int n = 60;
    f.set_frames(n);
    // Overlapping segments that cover [0, n) in a chain, in a shuffled list order.
    std::vector<Span> spans;
    for (int first = 0; first < n - 1;) {
      const int last = std::min(n, first + 4 + static_cast<int>(rng() % 10));
      spans.push_back({first, last});
      first = last - 1 - static_cast<int>(rng() % 3);
      if (last == n) break;
    }
    std::shuffle(spans.begin(), spans.end(), rng);
    for (const Span& s : spans) {
      const int key = s.first + static_cast<int>(rng() % static_cast<unsigned>(s.last - s.first));
      fill_motion(f.add_segment(key, s.first, s.last), rng);
    }
    for (int pair = 0; pair < 10; ++pair) {
      const int a = static_cast<int>(rng() % n), b = static_cast<int>(rng() % n);
      const int lo = std::min(a, b), hi = std::max(a, b);
      Affine forward, backward;
      f.document.TransformBetween(lo, hi, forward);
      f.document.TransformBetween(hi, lo, backward);
      expect_near(forward, brute_force_chain(f.document, lo, hi));
      expect_near(types::compose(forward, backward), Affine{});
    }
  }
}

TEST(SegmentMap, TransformBetweenAFrameAndItselfIsTheIdentity) {
  document_fixture f;
  f.set_frames(10);
  std::mt19937 rng(1);
  fill_motion(f.add_segment(4, 0, 10), rng);
  Affine out = random_affine(rng);
  f.document.TransformBetween(6, 6, out);
  EXPECT_EQ(out, Affine{});
}

TEST(SegmentMap, RenderRangeHitsFramesAQueuedSegmentHasNotComputed) {
  struct Case {
    Span data;
    bool hits;
  };
  for (const Case& c : {Case{{5, 10}, true}, Case{{0, 10}, false}}) {
    document_fixture f;
    f.set_frames(30);
    TWSegment& s = f.add_segment(5, 0, 20);
    s.SetDataSpan(c.data.first, c.data.last);
    f.document.SetWorkArea(0, 10);
    EXPECT_FALSE(f.document.RenderRangeHitsProcessing());
    s.SetQueued(SegmentState::Queued);
    EXPECT_EQ(f.document.RenderRangeHitsProcessing(), c.hits);
  }
}

TEST(SegmentMap, OnlyTheTopMostTouchingSegmentDecides) {
  document_fixture f;
  f.set_frames(20);
  TWSegment& top = f.add_segment(5, 0, 10);
  TWSegment& below = f.add_segment(5, 0, 10);
  f.document.SetWorkArea(0, 10);
  // The top one has every frame; the queued one below lacks them: nothing is flagged.
  top.SetDataSpan(0, 10);
  below.SetQueued(SegmentState::Queued);
  EXPECT_FALSE(f.document.RenderRangeHitsProcessing());
  // The top one is queued and lacks frames the one below has: flagged.
  top.SetDataSpan(5, 6);
  below.SetDataSpan(0, 10);
  below.SetQueued(SegmentState::Idle);
  top.SetQueued(SegmentState::Queued);
  EXPECT_TRUE(f.document.RenderRangeHitsProcessing());
}

// A data-span change leaves the map alone, which depends on time spans only, but the overlay's
// cached motion must go.
TEST(SegmentMap, ADataSpanChangeEmptiesTheOverlayCacheAndKeepsTheMap) {
  document_fixture f;
  f.set_frames(10);
  std::mt19937 rng(3);
  TWSegment& s = f.add_segment(2, 0, 10);
  OverlayData& overlay = f.document.Overlay();
  overlay.frameFiles = {"still.png"};
  overlay.matchFrame = 2;
  f.document.UpdateSegmentMap();
  ASSERT_EQ(overlay.ActiveRange(), (Span{0, 10}));
  EXPECT_EQ(overlay.TransformAt(5), Affine{});  // nothing computed yet
  f.shell.forget_calls();
  f.notified.clear();
  fill_motion(s, rng);  // a new record, and with it a new data span
  EXPECT_EQ(s.DataSpan(), (Span{0, 10}));
  EXPECT_TRUE(f.notified.empty());  // no new active range
  EXPECT_EQ(f.shell.calls, std::vector<std::string>{"UpdateFrame(false)"});
  expect_near(overlay.TransformAt(5), types::compose(s.TransformAt(5), types::inverse(s.TransformAt(2))));
}

}  // namespace
