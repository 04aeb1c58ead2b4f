// The segment rows through injected input on the recording fake.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "tests/trackline/window_fixture.h"


namespace {

using test::kGraphTop;

class SegmentRows : public test::trackline_window {
 protected:
  // 100 frames at 10 pixels per frame; three segments spanning [20, 60) keyed at 40.
  void Show(int rows_height = 100) {
    comp.Load(100, 3);
    for (auto& s : comp.segments) {
      s->span = {20, 60};
      s->key = 40;
    }
    Open(1042, rows_height + 67);
  }
  // The window point of frame f in row i.
  [[nodiscard]] gdi::point At(int row, double f, int dx = 0) const {
    return {X(f) + dx, kGraphTop + 20 + 14 * row - control->vert_offset() + 7};
  }
};

TEST_F(SegmentRows, PressesAndDoubleClicks) {
  struct Case {
    const char* name;
    bool queued;
    bool edited;
    double frame;  // where row 1 is pressed
    bool twice;    // a double click
    std::vector<std::string> log;
  };
  const Case cases[] = {
      {"on the span: active", false, false, 25, false, {"SetActiveSegment 1"}},
      {"on the key: mask editing", false, false, 40, false,
       {"SetActiveSegment 1", "SetCurrentFrame 40", "SetShownFrame 40", "BeginMaskEditing"}},
      {"on the key while editing: ends it", false, true, 40, false, {"EndMaskEditing"}},
      {"on a queued segment's key: only active", true, false, 40, false, {"SetActiveSegment 1"}},
      {"beside the segment: nothing selected", false, false, 90, false, {"SelectOverlay false", "SetActiveSegment -1"}},
      {"double click starts tracking", false, false, 30, true, {"StartProcessing"}},
      {"double click on a queued one cancels", true, false, 30, true, {"CancelProcessing"}},
  };
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    comp.segments[1]->queued = c.queued;
    comp.segments[1]->mask_edited = c.edited;
    ui::test::Advance(1000);
    comp.log.clear();
    ui::test::Click(root.id(), At(1, c.frame));
    if (c.twice) {  // what the second click does
      comp.log.clear();
      ui::test::Click(root.id(), At(1, c.frame));
    }
    EXPECT_EQ(comp.log, c.log);
  }
}

TEST_F(SegmentRows, BracketsStopAtTheKeyFrameAndCommitOnce) {
  struct Case {
    const char* name;
    bool start;
    bool queued;
    double to;
    Span expected;
    int commits;
  };
  const Case cases[] = {
      {"start to 30", true, false, 30, {30, 60}, 1},
      {"start past the key", true, false, 55, {40, 60}, 1},
      {"start before 0", true, false, -20, {0, 60}, 1},
      {"end before the key", false, false, 10, {20, 41}, 1},
      {"end past n", false, false, 150, {20, 100}, 1},
      {"a queued segment's bracket stays", false, true, 80, {20, 60}, 0},
  };
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& segment = *comp.segments[1];
    segment.span = {20, 60};
    segment.queued = c.queued;
    segment.listener->TimeSpanChanged();
    comp.current = 70;
    comp.log.clear();
    // The start bracket lies left of X(20), the end bracket right of X(60).
    const gdi::point press = c.start ? At(1, 20, -3) : At(1, 60, 3);
    Drag(press, {{press.x + 5, press.y}, {At(1, c.to).x + (c.start ? -3 : 3), press.y}});
    EXPECT_EQ(segment.span, c.expected);
    const auto commits = std::count_if(comp.log.begin(), comp.log.end(),
                                       [](const std::string& e) { return e.rfind("SetTimeSpan", 0) == 0; });
    EXPECT_EQ(commits, c.commits);
    if (c.commits > 0) {
      EXPECT_EQ(comp.shown, 70);  // the view back at the current frame
    }
  }
}

TEST_F(SegmentRows, DraggingARowMovesItsSegment) {
  struct Case {
    int k;
    bool moved;
  };
  for (const Case& c : {Case{1, true}, Case{2, false}, Case{3, false}, Case{0, true}}) {
    SCOPED_TRACE(c.k);
    if (!root.exists()) Show();
    comp.SetSegmentCount(0);
    comp.SetSegmentCount(3);
    comp.listener->SegmentsChanged();
    auto* second = comp.segments[2].get();
    const gdi::point press = At(2, 30);
    Drag(press, {{press.x, press.y - 3}, {press.x, kGraphTop + 20 + 14 * c.k}});
    EXPECT_EQ(comp.segments[c.moved ? c.k : 2].get(), second);
  }
}

TEST_F(SegmentRows, HoldingARowDragAtTheTopScrollsUp) {
  comp.Load(100, 20);
  Open(1042, 167);
  control->SetVertScrollPosition(40);
  ui::test::Flush();
  const gdi::point press = At(5, 50);
  ui::test::MouseDown(root.id(), press);
  ui::test::MouseMove(root.id(), {press.x, press.y - 2}, ui::MK_LBUTTON);
  ui::test::MouseMove(root.id(), {press.x, kGraphTop + 20}, ui::MK_LBUTTON);
  std::vector<int> offsets{control->vert_offset()};
  for (int i = 0; i < 4; ++i) {
    ui::test::Advance(100);
    offsets.push_back(control->vert_offset());
  }
  EXPECT_EQ(offsets, (std::vector<int>{40, 27, 14, 1, 0}));
  ui::test::MouseUp(root.id(), {press.x, kGraphTop + 20});
}

TEST_F(SegmentRows, SpanAndComputedFramesInTheBrushesOfTheState) {
  struct Case {
    const char* name;
    bool queued;
    bool selected;
    const char* span_pattern;  // null: solid
    gdi::colorref span;
    gdi::colorref computed;
  };
  const Case cases[] = {
      {"idle", false, false, nullptr, gdi::RGB(255, 240, 192), gdi::RGB(255, 192, 0)},
      {"queued", true, false, nullptr, gdi::RGB(224, 224, 255), gdi::RGB(192, 192, 255)},
      {"selected", false, true, "LightOrangeRipple", 0, 0},
      {"queued and selected", true, true, "LightBlueRipple", 0, 0},
  };
  Show();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& segment = *comp.segments[1];
    segment.queued = c.queued;
    segment.active = c.selected;
    segment.data = {22, 30};
    segment.listener->StateChanged();
    ui::test::Flush();
    const gdi::surface shot = ui::test::Snapshot(root.id());
    const gdi::point in_span = At(1, 50, 0);  // right of the key glyph, outside the computed frames
    if (c.span_pattern == nullptr) {
      EXPECT_EQ(test::Pixel(shot, in_span.x, in_span.y), c.span);
      EXPECT_EQ(test::Pixel(shot, At(1, 26).x, At(1, 26).y), c.computed);
    } else {
      // The pattern's first pixel stands at the key frame's x.
      const gdi::surface& tile = trackline::TracklineResources().LoadBitmap(c.span_pattern)->image;
      const int row_top = kGraphTop + 20 + 14;
      const gdi::point p{control->TimeMapping().X(40) + 10, row_top + 5};
      const gdi::surface_pixel t = tile.pixel(10, 5);
      EXPECT_EQ(test::Pixel(shot, p.x, p.y), gdi::RGB(t.r, t.g, t.b));
    }
  }
}

}  // namespace
