// The time graph in a window: its rows, their geometry, the drop line of a row drag, its
// background and markers.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "tests/trackline/window_fixture.h"


namespace {

using test::kGraphTop;

class TimeGraphWindow : public test::trackline_window {
 protected:
  // 1000 pixels of time, `rows` pixels of segment rows.
  void Show(int frames, int segments, int rows = 100) {
    comp.Load(frames, segments);
    Open(1042, rows + 67);
  }
  trackline::TimeGraph& Graph() { return control->time_graph(); }
  [[nodiscard]] gdi::surface Shot() const { return ui::test::Snapshot(root.id()); }
};

TEST_F(TimeGraphWindow, RowsFollowTheSegmentList) {
  Show(100, 5);
  trackline::TimeGraph& graph = Graph();
  ASSERT_EQ(graph.rows().size(), 5u);
  comp.SetSegmentCount(3);
  comp.listener->SegmentsChanged();
  ASSERT_EQ(graph.rows().size(), 5u);  // kept, unbound
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const trackline::SegmentControl& row = *graph.rows()[i];
    EXPECT_EQ(row.index(), i < 3 ? i : -1);
    EXPECT_EQ(row.IsVisible(), i < 3);
    EXPECT_EQ(row.GetBounds().empty(), i >= 3);
  }
  // Where row 3 stood, the background is hit.
  EXPECT_EQ(graph.ChildAt({500, 20 + 14 * 3 + 5}), nullptr);
  EXPECT_EQ(graph.ChildAt({500, 20 + 14 * 2 + 5}), graph.rows()[2].get());
}

TEST_F(TimeGraphWindow, RowsScrollUnderTheOverlayRow) {
  Show(100, 10, 50);
  control->SetVertScrollPosition(30);
  const auto& rows = Graph().rows();
  EXPECT_EQ(rows[2]->GetBounds(), (gdi::rect{0, 18, 1030, 32}));
  EXPECT_EQ(rows[0]->GetBounds().top, -10);
  // The overlay row's band is never covered by a row.
  EXPECT_NE(Graph().ChildAt({500, 5}), rows[0].get());
}

TEST_F(TimeGraphWindow, RowTellsItsSpan) {
  Show(100, 1);
  comp.segments[0]->SetTimeSpan({5, 12});
  EXPECT_EQ(Graph().rows()[0]->span(), (Span{5, 12}));
  EXPECT_EQ(Graph().rows()[0]->GetToolTipText(), "Segment [5-12]");
  comp.SetSegmentCount(0);
  comp.listener->SegmentsChanged();
  EXPECT_EQ(Graph().rows()[0]->GetToolTipText(), "Segment");
}

TEST_F(TimeGraphWindow, DropIndexNextToTheDraggedRowShowsNothing) {
  Show(100, 5);
  trackline::TimeGraph& graph = Graph();
  graph.EnableDropLine(true, 2);
  struct Case {
    int k;
    int drop;
  };
  for (const Case& c : {Case{1, 1}, Case{2, -1}, Case{3, -1}, Case{4, 4}, Case{9, 5}, Case{-4, 0}}) {
    graph.SetDropIndex(c.k);
    EXPECT_EQ(graph.drop_index(), c.drop) << c.k;
  }
}

// The picture with the drop line at y (graph coordinates) drawn over `base`.
gdi::surface WithLine(const gdi::surface& base, int y, const gdi::rect& band_on_window) {
  gdi::surface s = base;
  gdi::device_context dc(s);
  const gdi::region band(band_on_window);
  gdi::SelectClipRgn(dc, &band);
  gdi::SetWindowOrgEx(dc, 0, -kGraphTop);
  gdi::SelectObject(dc, gdi::CreatePen(gdi::PS_SOLID, 4, gdi::RGB(0, 0, 0)));
  gdi::SetROP2(dc, gdi::R2_NOTXORPEN);
  gdi::MoveToEx(dc, 0, y);
  gdi::LineTo(dc, 1030, y);
  return s;
}

TEST_F(TimeGraphWindow, ExactlyOneDropLineThroughMovesAndRepaints) {
  Show(100, 6);
  trackline::TimeGraph& graph = Graph();
  const gdi::surface base = Shot();
  const gdi::rect band{0, kGraphTop + 18, 1030, 167 - 12};
  auto line_at = [&](int k) { return WithLine(base, 20 + 14 * k, band); };
  graph.EnableDropLine(true, 0);
  graph.ShowDropLine();  // no index yet: nothing
  EXPECT_EQ(ui::test::Compare(Shot(), base, "drop-none"), "");
  for (int k : {3, 5, 2}) {
    SCOPED_TRACE(k);
    graph.ShowDropLine();
    graph.SetDropIndex(k);
    graph.ShowDropLine();
    EXPECT_EQ(ui::test::Compare(Shot(), line_at(k), "drop-move"), "");
  }
  control->Invalidate();
  ui::test::Flush();
  EXPECT_EQ(ui::test::Compare(Shot(), line_at(2), "drop-repaint"), "");
  graph.SetDropIndex(4);
  EXPECT_EQ(ui::test::Compare(Shot(), line_at(4), "drop-after-repaint"), "");
  graph.HideDropLine();
  graph.EnableDropLine(false, -1);
  EXPECT_EQ(ui::test::Compare(Shot(), base, "drop-hidden"), "");
}

TEST_F(TimeGraphWindow, PressOnTheBackgroundDeselects) {
  Show(100, 2);
  comp.SetActiveSegment(1);
  comp.SelectOverlay(true);
  comp.log.clear();
  ui::test::Click(root.id(), {500, kGraphTop + 20 + 14 * 2 + 30});
  EXPECT_EQ(comp.log, (std::vector<std::string>{"SetActiveSegment -1", "SelectOverlay false"}));
}

TEST_F(TimeGraphWindow, CurrentFrameInRedShownFrameDottedOnlyWhenApart) {
  Show(100, 2);
  comp.SetCurrentFrame(30);
  ui::test::Flush();
  const int xc = control->TimeMapping().X(30);
  const int xs = control->TimeMapping().X(60);
  const gdi::surface same = Shot();
  EXPECT_EQ(test::Pixel(same, xc, kGraphTop + 50), gdi::RGB(255, 0, 0));
  comp.SetShownFrame(60);
  ui::test::Flush();
  const gdi::surface apart = Shot();
  EXPECT_EQ(test::Pixel(apart, xc, kGraphTop + 50), gdi::RGB(255, 0, 0));
  int changed = 0;
  for (int y = kGraphTop; y < 167 - 12; ++y) changed += test::Pixel(apart, xs, y) != test::Pixel(same, xs, y);
  EXPECT_GT(changed, 20);  // every second pixel of the column
  EXPECT_LT(changed, 167 - 12 - kGraphTop);
}

// With 10,000 segments, a repaint and a row drag's step paint the visible rows only.
TEST_F(TimeGraphWindow, OnlyTheVisibleRowsArePainted) {
  Show(100, 10000);
  control->SetVertScrollPosition(14 * 5000);
  auto reads = [&] {
    int total = 0;
    for (auto& s : comp.segments) total += std::exchange(s->data_reads, 0);
    return total;
  };
  control->Invalidate();
  ui::test::Flush();
  const int painted = reads();
  EXPECT_GT(painted, 0);
  EXPECT_LE(painted, 3 * 8);  // a few reads for each of the 8 rows in 100 pixels
  EXPECT_EQ(comp.segments[0]->data_reads, 0);
  const gdi::point row{500, kGraphTop + 20 + 14 * 5002 - control->vert_offset() + 7};
  ui::test::MouseDown(root.id(), row);
  ui::test::MouseMove(root.id(), {row.x, row.y + 20}, ui::MK_LBUTTON);
  ui::test::Flush();
  EXPECT_LE(reads(), painted);
  ui::test::MouseUp(root.id(), {row.x, row.y + 20});
}

// A deleted segment waiting in the undo queue still has its old row as listener; its events
// make that row read its current segment, and change nothing.
TEST_F(TimeGraphWindow, StaleRowsReadTheirSegmentsByIndex) {
  Show(100, 3);
  for (int i = 0; i < 3; ++i) comp.segments[i]->span = {10 * i, 10 * i + 5};
  comp.listener->SegmentsChanged();
  const auto& rows = Graph().rows();
  std::unique_ptr<test::fake_segment> deleted = std::move(comp.segments[1]);
  comp.segments.erase(comp.segments.begin() + 1);
  comp.listener->SegmentsChanged();
  ASSERT_EQ(deleted->listener, rows[1].get());
  deleted->span = {70, 80};
  deleted->listener->TimeSpanChanged();
  EXPECT_EQ(rows[1]->span(), (Span{20, 25}));  // still the segment now at index 1
  // Undone: back at index 1, and each segment's events reach its own row.
  comp.segments.insert(comp.segments.begin() + 1, std::move(deleted));
  comp.listener->SegmentsChanged();
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    comp.segments[i]->SetTimeSpan({50 + i, 60 + i});
    EXPECT_EQ(rows[i]->span(), (Span{50 + i, 60 + i}));
  }
}

}  // namespace
