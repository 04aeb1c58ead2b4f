#include "trackline/internal/trackline_state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tests/trackline/fake_composition.h"
#include "tests/model/recording_listeners.h"
#include "tests/trackline/recording_state.h"
#include "trackline/internal/zoom_mapping.h"

namespace {

using trackline::kNavigator;
using trackline::kThumbLine;
using trackline::kWholeControl;

// A control whose time strips are `visible` pixels wide between their margins and whose graph
// shows `graph` pixels of segment rows.
void Size(test::recording_state& state, int visible, int graph = 100) {
  state.Resize(visible + 42, graph + 67);
}

// A control showing a composition of `frames` frames with `segments` segments.
struct attached {
  attached(int frames, int visible, int graph = 100, int segments = 0) : comp(frames, segments) {
    Size(state, visible, graph);
    state.SetComposition(&comp);
  }
  test::fake_composition comp;
  test::recording_state state;
};

bool Logged(const test::fake_composition& c, const std::string& entry) {
  return std::find(c.log.begin(), c.log.end(), entry) != c.log.end();
}

TEST(TracklineScale, FitZoomAndLimits) {
  struct Case {
    const char* name;
    int frames;
    double start;       // the scale set first
    double requested;   // then asked for
    double expected;
    bool at_min;
    bool at_max;
  };
  const Case cases[] = {
      // 10 frames in 1000 pixels: the fit scale, 100, beats the greatest scale.
      {"fit above the greatest", 10, 100.0, 50.0, 100.0, true, true},
      {"zoom in past the greatest stops there", 1000, 40.0, 80.0, 50.0, false, true},
      {"below the fit scale stops there", 500, 4.0, 0.5, 2.0, true, false},
      {"in range", 1000, 4.0, 8.0, 8.0, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    attached t(c.frames, 1000);
    auto& [comp, state] = t;
    state.SetScale(c.start);
    state.SetScale(c.requested);
    EXPECT_EQ(state.scale(), c.expected);
    EXPECT_EQ(state.IsAtMinScale(), c.at_min);
    EXPECT_EQ(state.IsAtMaxScale(), c.at_max);
  }
}

TEST(TracklineScale, ZoomButtonsAndUnchangedScale) {
  attached t(10, 1000);
  auto& [comp, state] = t;
  state.ZoomIn();
  EXPECT_EQ(state.scale(), 100.0);

  comp.Load(1000);
  state.SetScale(40.0);
  state.ZoomIn();
  EXPECT_EQ(state.scale(), 50.0);
  state.Forget();
  const double first = state.first_visible_frame();
  state.ZoomIn();
  state.SetScale(50.0);
  EXPECT_EQ(state.repaints, 0);
  EXPECT_EQ(state.first_visible_frame(), first);
  state.ZoomOut();
  EXPECT_EQ(state.scale(), 25.0);
  state.ZoomToFit();
  EXPECT_EQ(state.scale(), 1.0);
}

TEST(TracklineScale, WideningRaisesTheScaleToTheFit) {
  attached t(100, 400);
  auto& [comp, state] = t;
  EXPECT_EQ(state.scale(), 4.0);
  Size(state, 800);
  EXPECT_EQ(state.scale(), 8.0);
  EXPECT_EQ(state.visible_frame_count(), 100.0);
}

TEST(TracklineScale, CurrentFrameKeepsItsPlaceUnlessTheScrollIsClamped) {
  std::mt19937 random(27);
  attached t(5000, 958);
  auto& [comp, state] = t;
  int kept = 0;
  for (int i = 0; i < 300; ++i) {
    comp.current = std::uniform_int_distribution<int>(0, 4999)(random);
    const double s = std::exp(std::uniform_real_distribution<double>(std::log(0.19), std::log(50.0))(random));
    const int before = state.TimeMapping().X(comp.current);
    state.SetScale(s);
    const double max = state.frame_count() - state.visible_frame_count();
    if (state.first_visible_frame() > 0.0 && state.first_visible_frame() < max) {
      EXPECT_EQ(state.TimeMapping().X(comp.current), before) << "scale " << s << " frame " << comp.current;
      ++kept;
    }
  }
  EXPECT_GT(kept, 100);  // most zooms did not need clamping
}

// The slider follows every scale change and reports a value that maps back to the scale only
// up to rounding; taking that back would change the scale again and again.
TEST(TracklineScale, SliderFeedbackEndsTheChain) {
  attached t(5000, 1000);
  auto& state = t.state;  // a reference, not a binding: the lambda below captures it
  int depth = 0;
  int deepest = 0;
  state.on_follow = [&] {
    const auto value = trackline::ZoomSliderValue(state.scale(), state.GetFitScale(), 50.0);
    if (!value) return;
    ++depth;
    deepest = std::max(depth, deepest);
    if (depth < 50) state.SetScale(*trackline::ZoomScale(*value, state.GetFitScale(), 50.0) * 1.0000001);
    --depth;
  };
  std::mt19937 random(5);
  for (int i = 0; i < 200; ++i) {
    const double s = std::uniform_real_distribution<double>(0.2, 50.0)(random);
    state.SetScale(s);
    EXPECT_EQ(state.scale(), s);
  }
  EXPECT_EQ(deepest, 1);
}

TEST(TracklineScroll, PositionIsClamped) {
  struct Case {
    const char* name;
    int frames;
    double scale;
    double requested;
    double expected;
  };
  // 400 pixels: 40 frames at 10 pixels per frame.
  const Case cases[] = {
      {"before the start", 100, 10.0, -5.0, 0.0},
      {"past the end", 100, 10.0, 80.0, 60.0},
      {"inside", 100, 10.0, 25.5, 25.5},
      {"everything fits", 30, 0.0, 12.0, 0.0},
      {"everything fits, before the start", 30, 0.0, -1.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    attached t(c.frames, 400);
    auto& [comp, state] = t;
    state.SetScale(c.scale);
    state.SetScrollPosition(c.requested);
    EXPECT_EQ(state.first_visible_frame(), c.expected);
    EXPECT_EQ(state.horz_offset(), static_cast<int>(c.expected * state.scale()));
  }
}

TEST(TracklineScroll, BarRecordsOfferNoScrollingWhenEverythingFits) {
  attached t(10, 1000, 100, 3);
  auto& [comp, state] = t;
  EXPECT_EQ(state.horz.nMax, 1000);
  EXPECT_EQ(state.horz.nPage, 1001u);
  EXPECT_EQ(state.horz.fMask, ui::SIF_ALL | ui::SIF_DISABLENOSCROLL);
  EXPECT_EQ(state.graph_content_height(), 58);
  EXPECT_EQ(state.vert.nMax, 58);
  EXPECT_EQ(state.vert.nPage, 100u);
  state.SetVertScrollPosition(30);
  EXPECT_EQ(state.vert_offset(), 0);

  Size(state, 1000, 20);
  state.SetVertScrollPosition(100);
  EXPECT_EQ(state.vert_offset(), 38);
  EXPECT_EQ(state.vert.nPos, 38);
}

TEST(TracklineScroll, NotificationTable) {
  struct Case {
    unsigned code;
    int horz_position;
    int vert_position;
    int horz;  // the offsets that result, from 50000 and 100
    int vert;
  };
  // 2000 frames at 50 pixels per frame: 100,000 pixels, past what 16 bits can carry.
  const Case cases[] = {
      {ui::SB_LINEUP, 0, 0, 49950, 86},
      {ui::SB_LINEDOWN, 0, 0, 50050, 114},
      {ui::SB_PAGEUP, 0, 0, 49000, 0},
      {ui::SB_PAGEDOWN, 0, 0, 51000, 196},
      {ui::SB_THUMBPOSITION, 70000, 250, 70000, 196},
      {ui::SB_THUMBTRACK, 65550, 150, 65550, 150},
      {ui::SB_TOP, 7, 7, 0, 0},
      {ui::SB_BOTTOM, 7, 7, 99000, 196},
      {ui::SB_ENDSCROLL, 7, 7, 50000, 100},
      {9, 7, 7, 50000, 100},
      {0xFFFF, 7, 7, 50000, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    attached t(2000, 1000, 100, 20);
    auto& [comp, state] = t;
    state.SetScale(50.0);
    state.ScrollToPixel(50000);
    state.SetVertScrollPosition(100);
    state.OnHorzScroll(c.code, c.horz_position);
    state.OnVertScroll(c.code, c.vert_position);
    EXPECT_EQ(state.horz_offset(), c.horz);
    EXPECT_EQ(state.horz.nPos, c.horz);
    EXPECT_EQ(state.vert_offset(), c.vert);
    EXPECT_EQ(state.vert.nPos, c.vert);
  }
}

TEST(TracklineTime, TimePositionClampsAndIgnoresRepeats) {
  attached t(100, 1000);
  auto& [comp, state] = t;
  struct Case {
    int requested;
    int expected;
  };
  for (const Case& c : {Case{-3, 0}, Case{105, 99}, Case{42, 42}}) {
    state.SetTimePosition(c.requested);
    EXPECT_EQ(state.TimePosition(), c.expected);
    EXPECT_EQ(comp.log.back(), "SetShownFrame " + std::to_string(c.expected));
    EXPECT_EQ(comp.shown, c.expected);
    const std::size_t calls = comp.log.size();
    state.Forget();
    state.SetTimePosition(c.requested);
    EXPECT_EQ(comp.log.size(), calls);
    EXPECT_EQ(state.repaints, 0);
  }
  // The time position moves what the view shows, not the current frame.
  EXPECT_EQ(comp.current, 0);
}

TEST(TracklineTime, WorkAreaIsShownUntilCommitted) {
  attached t(100, 1000);
  auto& [comp, state] = t;
  state.Forget();
  state.SetWorkAreaPosition(10, 20);
  EXPECT_EQ(state.repainted, kThumbLine | kNavigator);
  EXPECT_EQ(comp.work_area, (Span{0, 100}));
  state.CommitWorkArea();
  EXPECT_EQ(comp.log.back(), "SetWorkArea 10 20");
  EXPECT_EQ(comp.work_area, (Span{10, 20}));
  state.Forget();
  state.SetWorkAreaPosition(10, 20);
  EXPECT_EQ(state.repaints, 0);
}

TEST(TracklineBinding, EmptyCompositionWaitsForReset) {
  test::fake_composition comp;
  test::recording_state state;
  Size(state, 1000);
  state.SetComposition(&comp);
  EXPECT_TRUE(state.IsEmpty());
  EXPECT_EQ(comp.listener, &state);
  EXPECT_EQ(comp.log, (std::vector<std::string>{"SetEventListener"}));
  EXPECT_EQ(state.TimePosition(), -1);
  EXPECT_EQ(state.WorkArea(), (Span{0, 0}));
  EXPECT_EQ(state.GetFitScale(), 1.0);
  // The ruler shows the start frame's labels also while empty.
  state.Forget();
  comp.SetStartFrame(5);
  EXPECT_EQ(state.ruler_steps, 1);
  EXPECT_EQ(state.repainted, trackline::kTimeRuler);

  comp.Load(100, 3);
  EXPECT_FALSE(state.IsEmpty());
  EXPECT_EQ(state.scale(), 10.0);
  EXPECT_EQ(state.content_width(), 1000);
  EXPECT_EQ(state.graph_content_height(), 58);
  EXPECT_EQ(state.vert_offset(), 0);
  EXPECT_EQ(state.TimePosition(), 0);
  EXPECT_EQ(state.WorkArea(), (Span{0, 100}));
  EXPECT_EQ(state.refreshes, 1);
  EXPECT_TRUE(Logged(comp, "SetShownFrame 0"));
}

TEST(TracklineBinding, ResetAndClosedStates) {
  test::fake_composition comp(200, 2);
  comp.work_area = {20, 80};
  comp.current = 50;
  test::recording_state state;
  std::vector<std::string> overlay_events;
  test::recording_overlay_listener overlay_row(overlay_events);
  state.overlay_listener = &overlay_row;
  Size(state, 1000);
  state.SetComposition(&comp);
  EXPECT_EQ(comp.overlay.listener, &overlay_row);
  EXPECT_EQ(state.scale(), 5.0);
  EXPECT_EQ(state.first_visible_frame(), 0.0);
  EXPECT_EQ(state.horz_offset(), 0);
  EXPECT_EQ(state.visible_frame_count(), 200.0);
  EXPECT_EQ(state.frame_count(), 200.0);
  EXPECT_EQ(state.WorkArea(), (Span{20, 80}));
  EXPECT_EQ(state.TimePosition(), 50);
  EXPECT_EQ(state.FrameRange(), (Span{0, 200}));

  state.Forget();
  comp.Close();
  EXPECT_TRUE(state.IsEmpty());
  EXPECT_EQ(state.scale(), 1.0);
  EXPECT_EQ(state.horz_offset(), -1);
  EXPECT_EQ(state.vert_offset(), -1);
  EXPECT_EQ(state.TimePosition(), -1);
  EXPECT_EQ(state.WorkArea(), (Span{0, 0}));
  EXPECT_EQ(state.FrameRange(), (Span{0, 0}));
  EXPECT_EQ(state.content_width(), 0);
  EXPECT_EQ(state.graph_content_height(), 0);
  EXPECT_EQ(state.horz.nMax, 0);
  EXPECT_EQ(state.refreshes, 2);
  EXPECT_NE(state.repainted & kWholeControl, 0u);
  // Nothing reaches the model while empty.
  const std::size_t calls = comp.log.size();
  state.SetTimePosition(3);
  state.SetCurrentFrame(3);
  state.CommitWorkArea();
  state.SetScale(7.0);
  state.ScrollToPixel(40);
  EXPECT_EQ(comp.log.size(), calls);
  EXPECT_EQ(state.scale(), 1.0);
}

TEST(TracklineBinding, ReplacingACompositionDetachesTheOldOne) {
  test::fake_composition first(100);
  test::fake_composition second(300);
  test::recording_state state;
  std::vector<std::string> overlay_events;
  test::recording_overlay_listener overlay_row(overlay_events);
  state.overlay_listener = &overlay_row;
  Size(state, 1000);
  state.SetComposition(&first);
  state.SetComposition(&second);
  EXPECT_EQ(first.listener, nullptr);
  EXPECT_EQ(first.overlay.listener, nullptr);
  EXPECT_EQ(second.listener, &state);
  EXPECT_EQ(second.overlay.listener, &overlay_row);
  EXPECT_EQ(state.frame_count(), 300.0);
  state.SetComposition(nullptr);
  EXPECT_EQ(second.listener, nullptr);
  EXPECT_TRUE(state.IsEmpty());
}

TEST(TracklineBinding, EventsWhileFilled) {
  attached t(100, 1000, 100, 1);
  auto& [comp, state] = t;

  state.Forget();
  comp.SetCurrentFrame(30);
  EXPECT_EQ(state.TimePosition(), 30);
  EXPECT_EQ(state.repainted, trackline::kNavigator | trackline::kThumbLine | trackline::kTimeRuler |
                                 trackline::kTimeGraph | trackline::kOverlayRow);

  comp.work_area = {5, 50};
  comp.listener->WorkAreaChanged();
  EXPECT_EQ(state.WorkArea(), (Span{5, 50}));

  comp.SetSegmentCount(4);
  const int refreshes = state.refreshes;
  comp.listener->SegmentsChanged();
  EXPECT_EQ(state.graph_content_height(), 72);
  EXPECT_EQ(state.refreshes, refreshes + 1);

  const int steps = state.ruler_steps;
  comp.SetStartFrame(1000);
  EXPECT_EQ(state.ruler_steps, steps + 1);
}

TEST(TracklineAutoScroll, StepsScrollAndResend) {
  attached t(1000, 1000, 100, 20);
  auto& [comp, state] = t;
  state.SetScale(10.0);
  state.ScrollToPixel(500);
  state.SetHorzAutoScroll(-7);
  EXPECT_TRUE(state.timer_enabled);
  state.AutoScroll(true);
  EXPECT_EQ(state.horz_offset(), 493);
  EXPECT_EQ(state.resends, 1);
  state.AutoScroll(false);
  EXPECT_EQ(state.horz_offset(), 486);
  EXPECT_EQ(state.resends, 1);
  state.SetHorzAutoScroll(0);
  EXPECT_FALSE(state.timer_enabled);

  // A row dragged at the top of a graph scrolled 40 pixels down lowers the offset by 13 a tick.
  state.SetVertScrollPosition(40);
  state.SetVertAutoScroll(-13);
  std::vector<int> offsets;
  for (int i = 0; i < 5; ++i) {
    state.AutoScroll(true);
    offsets.push_back(state.vert_offset());
  }
  EXPECT_EQ(offsets, (std::vector<int>{27, 14, 1, 0, 0}));
}

}  // namespace
