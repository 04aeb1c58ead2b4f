// The frame and pixel mappings of the strips and what dragging their marks asks of the control.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "tests/trackline/fake_composition.h"
#include "tests/trackline/recording_state.h"
#include "trackline/internal/auto_scroll_step.h"
#include "trackline/internal/frame_mapping.h"
#include "trackline/internal/strip_marks.h"
#include "trackline/internal/mark_drag.h"
#include "trackline/internal/navigator_drag.h"
#include "trackline/internal/work_area_drag.h"

namespace {

using trackline::StripMapping;

TEST(FrameMapping, StripFramesBetweenTheMargins) {
  const StripMapping map{100.0, 50.0, 20.0, 1030};
  EXPECT_EQ(map.X(100.0), 15);
  EXPECT_EQ(map.X(150.0), 1015);
  EXPECT_EQ(map.X(99.0), -5);
  EXPECT_EQ(map.F(15), 100.0);
  EXPECT_EQ(map.FrameAt(25), 100);   // half a frame: halves go to even
  EXPECT_EQ(map.FrameAt(45), 102);   // 101.5
  EXPECT_EQ(map.FrameAt(26), 101);
}

// An empty control has no visible frames, and a strip 30 pixels wide has no room: X stays
// finite and defined, and nothing undefined is converted.
TEST(FrameMapping, DefinedWithoutVisibleFrames) {
  struct Case {
    const char* name;
    StripMapping map;
  };
  const Case cases[] = {
      {"empty control", {0.0, 0.0, 1.0, 988}},
      {"30 pixels wide", {0.0, 0.0, 2.0, 30}},
      {"narrower than the margins", {3.0, -0.5, 1.0, 20}},
      {"no scale", {0.0, 0.0, 0.0, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (double f : {0.0, 1.0, 1e9, -1e9}) {
      const int x = c.map.X(f);
      EXPECT_TRUE(std::isfinite(c.map.F(x)));
      EXPECT_NE(x, INT_MIN);
    }
    EXPECT_EQ(c.map.X(c.map.first_visible), 15);
  }
  EXPECT_EQ((StripMapping{0.0, 0.0, 2.0, 30}).X(10.0), 35);
}

TEST(FrameMapping, NavigatorSpreadsTheWholeComposition) {
  const trackline::NavigatorMapping map{1000.0, 1030};
  EXPECT_EQ(map.N(0.0), 15);
  EXPECT_EQ(map.N(1000.0), 1015);
  EXPECT_EQ(map.M(515), 500.0);
  const trackline::NavigatorMapping empty{0.0, 1030};
  EXPECT_EQ(empty.N(5.0), 15);
  EXPECT_EQ(empty.M(500), 0.0);
  EXPECT_EQ((trackline::NavigatorMapping{100.0, 30}).M(40), 0.0);
}

TEST(AutoScrollStep, PastTheMarginsOnly) {
  struct Case {
    int x;
    int step;
  };
  for (const Case& c : {Case{-20, -35}, Case{14, -1}, Case{15, 0}, Case{500, 0}, Case{985, 0}, Case{986, 1},
                        Case{987, 2}, Case{1010, 25}}) {
    EXPECT_EQ(trackline::AutoScrollStep(c.x, 1000), c.step) << c.x;
  }
}

// 5000 frames in a control 1000 pixels wide: 0.1916 pixels per frame.
StripMapping Dense() { return {0.0, 5000.0, 958.0 / 5000.0, 988}; }

TEST(WorkAreaDrag, BracketsKeepOneFrameInsideTheComposition) {
  const StripMapping map{0.0, 100.0, 9.58, 988};  // 100 frames over the strip
  struct Case {
    const char* name;
    bool start;
    int x;
    Span area;
    Span expected;
  };
  const Case cases[] = {
      {"start moves", true, map.X(10), {20, 60}, {10, 60}},
      {"start stops a frame before the end", true, map.X(90), {20, 60}, {59, 60}},
      {"start stops at 0", true, -200, {20, 60}, {0, 60}},
      {"end moves", false, map.X(70), {20, 60}, {20, 70}},
      {"end stops a frame after the start", false, map.X(3), {20, 60}, {20, 21}},
      {"end stops at n", false, 5000, {20, 60}, {20, 100}},
      {"start at 0 of a one-frame area", true, map.X(0), {0, 1}, {0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Span got = c.start ? trackline::DragStartBracket(map, c.x, c.area)
                             : trackline::DragEndBracket(map, c.x, c.area, 100);
    EXPECT_EQ(got, c.expected);
  }
}

TEST(WorkAreaDrag, GripKeepsItsLengthBelowOnePixelPerFrame) {
  const StripMapping map = Dense();
  // The pixel clamp alone: X(4900) = 954 maps back to 4901.
  ASSERT_EQ(map.X(4900), 954);
  ASSERT_EQ(map.FrameAt(954), 4901);
  struct Case {
    int x;
    Span expected;
  };
  for (const Case& c : {Case{954, {4900, 5000}}, Case{2000, {4900, 5000}}, Case{-40, {0, 100}},
                        Case{map.X(0), {0, 100}}, Case{map.X(2500), {2500, 2600}}}) {
    SCOPED_TRACE(c.x);
    const trackline::GripPlace place = trackline::DragGrip(map, c.x, 100, 5000);
    EXPECT_EQ(place.area, c.expected);
    EXPECT_EQ(place.area.last - place.area.first, 100);
    EXPECT_GE(place.area.first, 0);
    EXPECT_LE(place.area.last, 5000);
  }
  // The pointer's x for the auto-scroll rule is that of the clamped mark.
  EXPECT_EQ(trackline::DragGrip(map, 2000, 100, 5000).x, 954);
}

TEST(WorkAreaDrag, GripLengthAcrossTheStrip) {
  const StripMapping map{0.0, 5000.0, 0.19, 988};
  for (int x = -20; x <= 1000; ++x) {
    const Span a = trackline::DragGrip(map, x, 137, 5000).area;
    ASSERT_EQ(a.last - a.first, 137) << x;
    ASSERT_GE(a.first, 0) << x;
    ASSERT_LE(a.last, 5000) << x;
  }
}

// A control 1042 pixels wide: 1000 visible pixels, strips 1030 pixels wide.
class StripDrag : public ::testing::Test {
 protected:
  void Attach(int frames) {
    comp.Load(frames);
    state.Resize(1042, 167);
    state.SetComposition(&comp);
    comp.log.clear();
  }
  // A press on the mark itself, moves to each x, then the release.
  void DragMark(trackline::Mark mark, std::initializer_list<int> xs) {
    trackline::MarkDrag drag(state, mark);
    const trackline::ThumbLineMarks marks = trackline::ThumbLineMarksOf(state);
    const gdi::rect r = mark == trackline::Mark::thumb           ? marks.thumb
                        : mark == trackline::Mark::grip          ? marks.grip
                        : mark == trackline::Mark::start_bracket ? marks.start_bracket
                                                                 : marks.end_bracket;
    const int press = mark == trackline::Mark::start_bracket ? r.right
                      : mark == trackline::Mark::end_bracket ? r.left
                                                             : (r.left + r.right) / 2;
    ASSERT_TRUE(drag.Begin(press));
    for (int x : xs) drag.Drag(x);
    drag.Drop();
  }
  int Commits() const {
    return static_cast<int>(std::count_if(comp.log.begin(), comp.log.end(),
                                          [](const std::string& e) { return e.rfind("SetWorkArea", 0) == 0; }));
  }

  test::fake_composition comp;
  test::recording_state state;
};

TEST_F(StripDrag, WorkAreaMarksCommitOncePerDrop) {
  struct Case {
    const char* name;
    int frames;
    Span area;
    trackline::Mark mark;
    std::initializer_list<int> xs;
    Span expected;
  };
  const Case cases[] = {
      {"start bracket to frame 10", 100, {20, 60}, trackline::Mark::start_bracket, {300, 115}, {10, 60}},
      {"start bracket past the end", 100, {20, 60}, trackline::Mark::start_bracket, {900}, {59, 60}},
      {"end bracket before the start", 100, {20, 60}, trackline::Mark::end_bracket, {10}, {20, 21}},
      {"end bracket past n", 100, {20, 60}, trackline::Mark::end_bracket, {1029}, {20, 100}},
      {"grip to the end at 0.19 pixels per frame", 5000, {1000, 1100}, trackline::Mark::grip,
       {400, 1020}, {4900, 5000}},
      {"grip to the start", 5000, {1000, 1100}, trackline::Mark::grip, {-30}, {0, 100}},
      {"moved and back: unchanged, still one commit", 100, {20, 60}, trackline::Mark::end_bracket,
       {700, 615}, {20, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Attach(c.frames);
    comp.work_area = c.area;
    comp.listener->WorkAreaChanged();
    comp.log.clear();
    DragMark(c.mark, c.xs);
    EXPECT_EQ(comp.work_area, c.expected);
    EXPECT_EQ(Commits(), 1);
    EXPECT_EQ(state.horz_auto_scroll(), 0);
    EXPECT_FALSE(state.timer_enabled);
  }
}

TEST_F(StripDrag, ThumbShowsFramesAndMakesTheLastCurrent) {
  Attach(100);
  DragMark(trackline::Mark::thumb, {215, 315, 2000});
  EXPECT_EQ(comp.log, (std::vector<std::string>{"SetShownFrame 20", "SetShownFrame 30", "SetShownFrame 99",
                                                "SetCurrentFrame 99"}));
  EXPECT_EQ(comp.current, 99);
}

// A drag step repaints the strips that show what moved, however long the composition: the
// work-area marks the thumb line and the navigator; the thumb those two, and with the frame the
// view shows, the five strips that mark it.
TEST_F(StripDrag, AStepRepaintsOnlyTheStripsThatShowTheChange) {
  Attach(1000000);
  state.SetScale(10.0);
  state.ScrollToPixel(5000000);
  comp.work_area = {500100, 500200};
  comp.listener->WorkAreaChanged();
  state.SetTimePosition(500050);
  const unsigned marks = trackline::kThumbLine | trackline::kNavigator;
  const unsigned time = marks | trackline::kTimeRuler | trackline::kTimeGraph | trackline::kOverlayRow;
  struct Case {
    trackline::Mark mark;
    unsigned strips;
    int repaints;
  };
  for (const Case& c : {Case{trackline::Mark::start_bracket, marks, 1}, Case{trackline::Mark::end_bracket, marks, 1},
                        Case{trackline::Mark::grip, marks, 1}, Case{trackline::Mark::thumb, time, 2}}) {
    SCOPED_TRACE(static_cast<int>(c.mark));
    trackline::MarkDrag drag(state, c.mark);
    ASSERT_TRUE(drag.Begin(500));
    state.Forget();
    drag.Drag(520);
    EXPECT_EQ(state.repainted, c.strips);
    EXPECT_EQ(state.repaints, c.repaints);
    drag.Drop();
  }
}

TEST_F(StripDrag, NearTheEdgeTheDragScrolls) {
  Attach(1000);
  state.SetScale(10.0);
  state.ScrollToPixel(3000);
  trackline::MarkDrag drag(state, trackline::Mark::thumb);
  ASSERT_TRUE(drag.Begin(trackline::ThumbLineMarksOf(state).thumb.left + 5));
  drag.Drag(5);
  EXPECT_EQ(state.horz_auto_scroll(), -10);
  EXPECT_TRUE(state.timer_enabled);
  state.AutoScroll(true);
  EXPECT_EQ(state.horz_offset(), 2990);
  drag.Drag(500);
  EXPECT_EQ(state.horz_auto_scroll(), 0);
}

TEST_F(StripDrag, NothingStartsWhileEmpty) {
  state.Resize(1042, 167);
  state.SetComposition(&comp);
  for (trackline::Mark m : {trackline::Mark::start_bracket, trackline::Mark::end_bracket, trackline::Mark::grip,
                            trackline::Mark::thumb}) {
    EXPECT_FALSE(trackline::MarkDrag(state, m).Begin(100));
  }
  for (trackline::NavigatorMark m : {trackline::NavigatorMark::start_handle, trackline::NavigatorMark::end_handle,
                                     trackline::NavigatorMark::bar, trackline::NavigatorMark::thumb}) {
    EXPECT_FALSE(trackline::NavigatorDrag(state, m).Begin(100));
  }
  EXPECT_EQ(comp.log, (std::vector<std::string>{"SetEventListener"}));
}

TEST_F(StripDrag, StartHandleToTheLeftEdgeShowsFromFrameZero) {
  Attach(1000);
  state.SetScale(4.0);
  state.SetScrollPosition(500.0);
  const double end = state.first_visible_frame() + state.visible_frame_count();
  trackline::NavigatorDrag drag(state, trackline::NavigatorMark::start_handle);
  ASSERT_TRUE(drag.Begin(state.OverviewMapping().N(500.0)));
  EXPECT_EQ(drag.fixed_end(), end);
  drag.Drag(15);
  EXPECT_NEAR(state.first_visible_frame(), 0.0, 1e-9);
  EXPECT_NEAR(state.first_visible_frame() + state.visible_frame_count(), end, 1e-9);
  drag.Drag(-100);  // stops at the margin
  EXPECT_NEAR(state.first_visible_frame(), 0.0, 1e-9);
}

TEST_F(StripDrag, HandleAtItsLimitGivesTheGreatestScale) {
  Attach(1000);
  struct Case {
    const char* name;
    trackline::NavigatorMark mark;
    int x;
  };
  for (const Case& c : {Case{"start", trackline::NavigatorMark::start_handle, 2000},
                        Case{"end", trackline::NavigatorMark::end_handle, -2000}}) {
    SCOPED_TRACE(c.name);
    state.SetScale(2.0);
    state.SetScrollPosition(200.0);
    trackline::NavigatorDrag drag(state, c.mark);
    ASSERT_TRUE(drag.Begin(0));
    drag.Drag(c.x);
    EXPECT_NEAR(state.scale(), 50.0, 1.0);
    const bool start = c.mark == trackline::NavigatorMark::start_handle;
    const double kept = start ? state.first_visible_frame() + state.visible_frame_count() : state.first_visible_frame();
    EXPECT_NEAR(kept, drag.fixed_end(), 1e-9);
  }
}

TEST_F(StripDrag, BarAndThumbOfTheNavigator) {
  Attach(1000);
  // At the fit scale the bar spans the strip and cannot move.
  const trackline::NavigatorMarks marks = trackline::NavigatorMarksOf(state);
  EXPECT_EQ(marks.bar, (gdi::rect{15, 0, 1015, 8}));
  trackline::NavigatorDrag bar(state, trackline::NavigatorMark::bar);
  ASSERT_TRUE(bar.Begin(500));
  bar.Drag(800);
  EXPECT_EQ(state.first_visible_frame(), 0.0);
  // Zoomed in, it scrolls and stops at the scroll limits.
  state.SetScale(4.0);
  ASSERT_TRUE(bar.Begin(100));
  bar.Drag(400);
  EXPECT_EQ(state.first_visible_frame(), 300.0);
  bar.Drag(5000);
  EXPECT_EQ(state.first_visible_frame(), 750.0);
  bar.Drop();

  trackline::NavigatorDrag thumb(state, trackline::NavigatorMark::thumb);
  ASSERT_TRUE(thumb.Begin(15));
  thumb.Drag(515);
  EXPECT_EQ(state.TimePosition(), 500);
  thumb.Drop();
  EXPECT_EQ(comp.current, 500);
}

TEST(StripMarks, NothingToHitWhileEmpty) {
  test::fake_composition comp;
  test::recording_state state;
  state.Resize(1000, 200);
  state.SetComposition(&comp);
  const trackline::ThumbLineMarks line = trackline::ThumbLineMarksOf(state);
  const trackline::NavigatorMarks nav = trackline::NavigatorMarksOf(state);
  for (const gdi::rect& r : {line.start_bracket, line.end_bracket, line.grip, line.thumb,
                             trackline::RulerThumbOf(state), nav.start_handle, nav.end_handle, nav.bar,
                             nav.thumb}) {
    EXPECT_TRUE(r.empty());
  }
}

TEST(StripMarks, GlyphsAroundTheMappedFrames) {
  test::fake_composition comp(100);
  test::recording_state state;
  state.Resize(1042, 200);  // 10 pixels per frame
  state.SetComposition(&comp);
  state.SetWorkAreaPosition(10, 20);
  state.SetTimePosition(50);
  const trackline::ThumbLineMarks line = trackline::ThumbLineMarksOf(state);
  EXPECT_EQ(line.start_bracket, (gdi::rect{108, 3, 115, 13}));
  EXPECT_EQ(line.end_bracket, (gdi::rect{215, 3, 222, 13}));
  EXPECT_EQ(line.grip, (gdi::rect{159, 4, 172, 13}));
  EXPECT_EQ(line.thumb, (gdi::rect{510, -1, 521, 13}));
  EXPECT_EQ(trackline::RulerThumbOf(state), line.thumb);
  // 17 pixels or less: no grip.
  state.SetWorkAreaPosition(10, 11);
  EXPECT_TRUE(trackline::ThumbLineMarksOf(state).grip.empty());
  const trackline::NavigatorMarks nav = trackline::NavigatorMarksOf(state);
  EXPECT_EQ(nav.bar, (gdi::rect{15, 0, 1015, 8}));
  EXPECT_EQ(nav.start_handle, (gdi::rect{8, 0, 15, 9}));
  EXPECT_EQ(nav.end_handle, (gdi::rect{1015, 0, 1022, 9}));
  EXPECT_EQ(nav.thumb, (gdi::rect{512, 0, 519, 9}));
}

}  // namespace
