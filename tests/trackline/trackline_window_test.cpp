// The trackline control in a window, driven by injected input on the manual clock, as the
// application's panel holds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/sys_color.h"
#include "tests/trackline/window_fixture.h"
#include "widgets/colors.h"

namespace {

using trackline::StripMapping;

class TracklineWindow : public test::trackline_window {
 protected:
  // A control 1042 x 167: 1000 visible pixels of time, 100 of segment rows.
  void Show(int frames, int width = 1042, int height = 167) {
    if (frames > 0) comp.Load(frames);
    Open(width, height);
  }
  [[nodiscard]] int Commits() const {
    return static_cast<int>(std::count_if(comp.log.begin(), comp.log.end(),
                                          [](const std::string& e) { return e.rfind("SetWorkArea", 0) == 0; }));
  }
};

using test::kRulerTop;
using test::kThumbLineTop;

TEST_F(TracklineWindow, ThumbLineDrags) {
  struct Case {
    const char* name;
    int frames;
    Span area;
    int time;        // the time position before the press
    double press_frame;  // the press lands at the x of that frame, moved by press_dx
    int press_dx;
    int press_y;
    std::vector<int> moves_to_frames;
    Span expected_area;
    int commits;
    int expected_current;
  };
  const Case cases[] = {
      {"end bracket", 100, {20, 60}, 90, 60, 0, 5, {65, 70}, {20, 70}, 1, 0},
      {"end bracket stops after the start", 100, {20, 60}, 90, 60, 0, 5, {5}, {20, 21}, 1, 0},
      {"start bracket stops at 0", 100, {20, 60}, 90, 20, -2, 5, {-10}, {0, 60}, 1, 0},
      {"press and release without a move", 100, {20, 60}, 90, 60, 0, 5, {}, {20, 60}, 0, 0},
      {"the thumb wins over a bracket", 100, {20, 60}, 20, 20, -2, 5, {30}, {20, 60}, 0, 30},
      {"grip keeps its length at 0.19 pixels per frame", 5000, {1000, 1100}, 4000, 1050, 0, 8, {4999},
       {4900, 5000}, 1, 0},
      {"a press on the groove grabs the thumb", 100, {20, 60}, 90, 80, 0, 1, {85}, {20, 60}, 0, 85},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui::test::Advance(1000);  // no double click with the last case's release
    if (!root.exists()) Show(c.frames);
    comp.Load(c.frames);
    comp.work_area = c.area;
    comp.listener->WorkAreaChanged();
    control->SetTimePosition(c.time);
    comp.current = 0;
    comp.log.clear();
    const int press_x = X(c.press_frame) + c.press_dx;
    std::vector<gdi::point> moves;
    for (int f : c.moves_to_frames) moves.push_back({X(f), kThumbLineTop + c.press_y});
    ui::test::MouseDown(root.id(), {press_x, kThumbLineTop + c.press_y});
    for (gdi::point p : moves) ui::test::MouseMove(root.id(), p, ui::MK_LBUTTON);
    ui::test::MouseUp(root.id(), moves.empty() ? gdi::point{press_x, kThumbLineTop + c.press_y} : moves.back());
    EXPECT_EQ(comp.work_area, c.expected_area);
    EXPECT_EQ(Commits(), c.commits);
    EXPECT_EQ(comp.current, c.expected_current);
  }
}

TEST_F(TracklineWindow, RulerPressAndReleaseShowsThenMakesCurrent) {
  Show(100);
  ui::test::Click(root.id(), {X(42), kRulerTop + 8});
  EXPECT_EQ(comp.log, (std::vector<std::string>{"SetShownFrame 42", "SetCurrentFrame 42"}));
  EXPECT_EQ(comp.current, 42);
}

TEST_F(TracklineWindow, NavigatorDrags) {
  Show(1000);
  // At the fit scale the bar spans 15 to w - 15 and cannot move.
  Drag({500, 4}, {{700, 4}});
  EXPECT_EQ(control->first_visible_frame(), 0.0);
  // The start handle dragged to x = 15 from a zoomed view: frame 0 first, the end kept.
  control->SetScale(4.0);
  control->SetScrollPosition(500.0);
  const double end = control->first_visible_frame() + control->visible_frame_count();
  const int start_x = control->OverviewMapping().N(500.0);
  Drag({start_x - 3, 4}, {{start_x - 60, 4}, {15 - 3, 4}});
  EXPECT_NEAR(control->first_visible_frame(), 0.0, 1e-9);
  EXPECT_NEAR(control->first_visible_frame() + control->visible_frame_count(), end, 1e-9);
  // The end handle pushed against the start: about the greatest scale.
  const int end_x = control->OverviewMapping().N(end);
  Drag({end_x + 3, 4}, {{end_x - 100, 4}, {0, 4}});
  EXPECT_NEAR(control->scale(), 50.0, 1.0);
  EXPECT_NEAR(control->first_visible_frame(), 0.0, 1e-9);
  // The thumb scrubs through the whole composition.
  control->ZoomToFit();
  const int thumb_x = control->OverviewMapping().N(control->TimePosition());
  Drag({thumb_x, 4}, {{515, 4}});
  EXPECT_EQ(comp.current, 500);
}

TEST_F(TracklineWindow, EmptyControlIgnoresTheMouse) {
  Show(0);
  for (int y : {2, 10, 14, 18, 25, 30, 60, 150}) {
    for (int x : {0, 14, 15, 16, 500, 1015, 1029}) {
      SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
      Drag({x, y}, {{x + 40, y}, {x - 40, y}});
      ui::test::Advance(200);
    }
  }
  EXPECT_TRUE(comp.log.empty());
  EXPECT_TRUE(control->IsEmpty());
  EXPECT_EQ(control->horz_auto_scroll(), 0);
}

TEST_F(TracklineWindow, AutoScrollKeepsAThumbDragGoing) {
  Show(1000);
  control->SetScale(10.0);
  control->ScrollToPixel(3000);
  control->SetTimePosition(320);
  ui::test::Flush();
  ui::test::MouseDown(root.id(), {X(320), kThumbLineTop + 4});
  ui::test::MouseMove(root.id(), {5, kThumbLineTop + 4}, ui::MK_LBUTTON);
  EXPECT_EQ(control->horz_auto_scroll(), -10);
  const int shown = comp.shown;
  ui::test::Advance(100);
  EXPECT_EQ(control->horz_offset(), 2990);
  EXPECT_EQ(comp.shown, shown - 1);  // the resent move follows the scroll
  ui::test::Advance(300);
  EXPECT_EQ(control->horz_offset(), 2960);
  EXPECT_EQ(comp.shown, shown - 4);
  ui::test::MouseUp(root.id(), {5, kThumbLineTop + 4});
  EXPECT_EQ(control->horz_auto_scroll(), 0);
  ui::test::Advance(300);
  EXPECT_EQ(control->horz_offset(), 2950);  // the drop scrolls once more, then stops
  EXPECT_EQ(comp.current, comp.shown);
}

// Held near either edge of the strip, every mark of the graph's rows scrolls the time tick by
// tick, and the drop stops the scrolling.
TEST_F(TracklineWindow, RowMarksHeldNearAnEdgeScroll) {
  comp.Load(1000, 1);
  Show(0);
  auto& segment = *comp.segments[0];
  const auto reset = [&] {
    segment.span = {400, 440};
    segment.key = 420;
    segment.listener->TimeSpanChanged();
    comp.overlay.Load(100, 380, {10, 80});  // trimmed to the frames 390 to 460
    comp.overlay.match = 350;
    comp.overlay.listener->MatchFrameChanged();
    control->SetScale(5.0);
    control->ScrollToPixel(1500);  // frames 300 to 500 in view
    ui::test::Flush();
  };
  reset();
  const int overlay_y = test::kGraphTop + 6;
  const int segment_y = test::kGraphTop + 20 + 7;
  struct Mark {
    const char* name;
    gdi::point press;
  };
  const Mark marks[] = {
      {"overlay start bracket", {X(390) - 3, overlay_y}}, {"overlay end bracket", {X(460) + 3, overlay_y}},
      {"match thumb", {X(350), overlay_y}},               {"overlay bar", {X(420), overlay_y}},
      {"segment start bracket", {X(400) - 3, segment_y}}, {"segment end bracket", {X(440) + 3, segment_y}},
  };
  for (const Mark& m : marks) {
    for (const auto& [x, step] : {std::pair{5, -10}, std::pair{1025, 10}}) {
      SCOPED_TRACE(std::string(m.name) + " to " + std::to_string(x));
      reset();
      ui::test::Advance(1000);
      ui::test::MouseDown(root.id(), m.press);
      ui::test::MouseMove(root.id(), {m.press.x + 2, m.press.y}, ui::MK_LBUTTON);
      ui::test::MouseMove(root.id(), {x, m.press.y}, ui::MK_LBUTTON);
      EXPECT_EQ(control->horz_auto_scroll(), step);
      ui::test::Advance(100);
      EXPECT_EQ(control->horz_offset(), 1500 + step);
      ui::test::MouseUp(root.id(), {x, m.press.y});
      EXPECT_EQ(control->horz_auto_scroll(), 0);
    }
  }
}

TEST_F(TracklineWindow, ScrollBarsShowTheRecordsAndScrollTheControl) {
  comp.Load(2000, 20);
  control->SetBounds({0, 0, 1042, 167});
  control->SetComposition(&comp);
  control->SetScale(50.0);  // 100,000 pixels: past what 16 bits carry
  root.AddChild(control.get());
  ASSERT_TRUE(root.Open(1042, 167));
  const ui::window_id horz = ui::test::ShownScrollBar(root.id(), false);
  const ui::window_id vert = ui::test::ShownScrollBar(root.id(), true);
  ASSERT_NE(horz, 0u);
  ASSERT_NE(vert, 0u);
  // Set before the window existed, shown once it was made.
  EXPECT_TRUE(ui::test::ScrollBarEnabled(horz));
  EXPECT_TRUE(ui::test::ScrollBarEnabled(vert));

  const int before = control->horz_offset();
  ui::test::ScrollLine(horz);
  ui::test::Flush();
  EXPECT_EQ(control->horz_offset(), before + 50);
  ui::test::ScrollLine(vert);
  ui::test::Flush();
  EXPECT_EQ(control->vert_offset(), 14);

  ui::test::DragThumb(horz, 70000);
  ui::test::Flush();
  EXPECT_EQ(control->horz_offset(), 70000);
  ui::test::ReleaseThumb(horz);
  ui::test::Flush();
  EXPECT_EQ(control->horz_offset(), 70000);
}

TEST_F(TracklineWindow, ZoomSliderMapsOntoTheScales) {
  struct Case {
    int frames;
    double value;
    double scale;
  };
  // 500 frames in 1000 pixels: the fit scale is 2.
  const Case cases[] = {{500, 0.0, 2.0}, {500, 0.5, 10.0}, {500, 1.0, 50.0}, {10, 0.5, 100.0}, {10, 1.0, 100.0}};
  Show(500);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    comp.Load(c.frames);
    control->SetScale(5.0);
    ui::test::Flush();
    // The slider spans 25 to 85 along the bottom; its track 6 pixels in from either end.
    ui::test::Click(root.id(), {25 + 6 + static_cast<int>(std::lround(48 * c.value)), 167 - 6});
    EXPECT_NEAR(control->scale(), c.scale, 1e-9);
  }
}

TEST_F(TracklineWindow, ScaleAndSliderFollowEachOtherWithoutEnd) {
  Show(5000);
  std::mt19937 random(12);
  for (int i = 0; i < 300; ++i) {
    const double s = std::exp(std::uniform_real_distribution<double>(std::log(0.2), std::log(50.0))(random));
    control->SetScale(s);
    EXPECT_EQ(control->scale(), std::max(s, control->GetFitScale()));
  }
}

TEST_F(TracklineWindow, ZoomButtons) {
  Show(1000);
  ASSERT_EQ(control->scale(), 1.0);
  ui::test::Click(root.id(), {97, 167 - 6});
  EXPECT_EQ(control->scale(), 2.0);
  ui::test::Advance(1000);
  ui::test::Click(root.id(), {12, 167 - 6});
  EXPECT_EQ(control->scale(), 1.0);
}


TEST_F(TracklineWindow, PaintsGrooveWorkAreaThumbAndShownFrame) {
  Show(100);
  comp.work_area = {20, 60};
  comp.listener->WorkAreaChanged();
  comp.SetCurrentFrame(50);
  control->SetTimePosition(7);
  ui::test::Flush();
  const gdi::surface shot = ui::test::Snapshot(root.id());
  const gdi::colorref black = gdi::RGB(0, 0, 0);
  const gdi::colorref highlight = ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT);
  const gdi::colorref light = MyFC::BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNHIGHLIGHT);
  // The groove from X(0) to X(n): black, highlight, mid, black.
  EXPECT_EQ(test::Pixel(shot, X(90), kThumbLineTop + 0), black);
  EXPECT_EQ(test::Pixel(shot, X(90), kThumbLineTop + 1), highlight);
  EXPECT_EQ(test::Pixel(shot, X(90), kThumbLineTop + 2), MyFC::BlendSysColors(ui::COLOR_BTNFACE, ui::COLOR_BTNSHADOW));
  EXPECT_EQ(test::Pixel(shot, X(0), kThumbLineTop + 1), highlight);
  EXPECT_NE(test::Pixel(shot, X(0) - 1, kThumbLineTop + 1), highlight);
  // The work area's band, and the composition outside it.
  EXPECT_EQ(test::Pixel(shot, X(25), kThumbLineTop + 11), light);
  EXPECT_EQ(test::Pixel(shot, X(80), kThumbLineTop + 11), highlight);
  // The ruler's column of the shown frame.
  EXPECT_EQ(test::Pixel(shot, X(7) + 5, kRulerTop + 15), gdi::RGB(242, 242, 255));
  EXPECT_NE(test::Pixel(shot, X(9) + 5, kRulerTop + 15), gdi::RGB(242, 242, 255));
  // The thumb's outline at the time position.
  EXPECT_EQ(test::Pixel(shot, X(7) - 5, kThumbLineTop + 3), black);
}

TEST_F(TracklineWindow, HiddenSizeGripLeavesPlainFace) {
  Show(100);
  const gdi::colorref face = ui::GetSysColor(ui::COLOR_BTNFACE);
  auto grip_pixels = [&] {
    const gdi::surface shot = ui::test::Snapshot(root.id());
    int not_face = 0;
    for (int y = 167 - 12; y < 167; ++y)
      for (int x = 1042 - 12; x < 1042; ++x) not_face += test::Pixel(shot, x, y) != face;
    return not_face;
  };
  EXPECT_GT(grip_pixels(), 0);
  control->ShowSizeGrip(false);
  ui::test::Flush();
  EXPECT_EQ(grip_pixels(), 0);
}

}  // namespace
