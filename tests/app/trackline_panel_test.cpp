// The bottom bar's trackline panel with the real trackline library, in the started application.
#include <gtest/gtest.h>

#include <array>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/trackline_panel.h"
#include "image/bmp_codec.h"
#include "model/composition_document.h"
#include "platform/ui/application.h"
#include "platform/ui/command.h"
#include "platform/ui/input.h"
#include "platform/ui/message_box.h"
#include "tests/platform/ui/harness/test.h"
#include "platform/ui/sys_color.h"
#include "platform/ui/tool_tip.h"
#include "tests/app/app_runner.h"
#include "tests/trackline/fake_composition.h"
#include "trackline/tw_trackline.h"

namespace {

using namespace app_testing;

struct TracklinePanelTest : footage_fixture {
  // `count` frames of 64 by 48 pixels in one colour.
  void load(Tarnwick& app, int count, img::bgra colour = {0, 0, 255, 255}) const {
    img::image<img::bgra> image(64, 48);
    for (std::uint32_t y = 0; y < image.height; ++y)
      for (std::uint32_t x = 0; x < image.width; ++x) image.rows[y][x] = colour;
    for (int i = 1; i <= count; ++i) write_bmp(folder() + "/plate" + std::to_string(1000 + i) + ".bmp", image, write_bmp32);
    app.LoadSequence(folder() + "/plate1001.bmp");
    ui::test::Flush();
  }
  static TW::Trackline& trackline(Tarnwick& app) { return *app.GetMainFrame()->trackline_panel().trackline(); }
};

TEST_F(TracklinePanelTest, TheControlFillsThePanelBelowItsCaptionAfterEachResizeOfTheBottomBar) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    MainFrame& frame = *running.GetMainFrame();
    TracklinePanel& panel = frame.trackline_panel();
    ASSERT_NE(panel.trackline(), nullptr);
    ASSERT_EQ(panel.GetChildren(), std::vector<MyFC::Control*>{panel.trackline()});
    for (const int bottom : {200, 112, 300, 150}) {
      SCOPED_TRACE(bottom);
      frame.SetBarSizes(frame.GetRightBarSize(), bottom, true, true);
      ui::test::Flush();
      const gdi::size s = panel.GetSize();
      EXPECT_EQ(s.cy, frame.GetBottomBarSize());
      EXPECT_EQ(panel.trackline()->GetBounds(), (gdi::rect{0, Panel::caption_height, s.cx, s.cy}));
    }
  });
}

TEST_F(TracklinePanelTest, TheTimeScaleCommandsAreEnabledByTheTracklinesScaleLimits) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    const auto states = [&] {
      return std::vector<bool>{enabled(running, ID_TRACKLINE_ZOOM_IN), enabled(running, ID_TRACKLINE_ZOOM_OUT),
                               enabled(running, ID_TRACKLINE_FIT)};
    };
    const auto by_limits = [&] {
      TW::Trackline& t = trackline(running);
      return std::vector<bool>{!t.IsAtMaxScale(), !t.IsAtMinScale(), !t.IsAtMinScale()};
    };
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false})) << "no frames";
    load(running, 200);
    TW::Trackline& t = trackline(running);
    ASSERT_TRUE(t.IsAtMinScale()) << "a new sequence is fitted";
    EXPECT_EQ(states(), by_limits());
    command(running, ID_TRACKLINE_ZOOM_IN);
    ASSERT_FALSE(t.IsAtMinScale());
    EXPECT_EQ(states(), by_limits());
    for (int i = 0; i < 40 && !t.IsAtMaxScale(); ++i) command(running, ID_TRACKLINE_ZOOM_IN);
    ASSERT_TRUE(t.IsAtMaxScale());
    EXPECT_EQ(states(), by_limits());
    EXPECT_EQ(states(), (std::vector<bool>{false, true, true}));
    command(running, ID_TRACKLINE_ZOOM_OUT);
    EXPECT_FALSE(t.IsAtMaxScale());
    command(running, ID_TRACKLINE_FIT);
    EXPECT_TRUE(t.IsAtMinScale());
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
  });
}

// The keys as the user presses them over the main window, through its accelerator table.
TEST_F(TracklinePanelTest, KeypadPlusAndMinusAndCtrlAltHomeZoomTheTrackline) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running, 200);
    TW::Trackline& t = trackline(running);
    const auto press = [](std::initializer_list<unsigned> keys) {
      for (unsigned key : keys) ui::test::KeyDown(key);
      for (auto key = std::rbegin(keys); key != std::rend(keys); ++key) ui::test::KeyUp(*key);
      ui::test::Flush();
    };
    running.GetMainFrame()->SetFocus();
    press({ui::VK_ADD});
    press({ui::VK_ADD});
    EXPECT_FALSE(t.IsAtMinScale());
    press({ui::VK_SUBTRACT});
    EXPECT_FALSE(t.IsAtMinScale());
    press({ui::VK_SUBTRACT});
    EXPECT_TRUE(t.IsAtMinScale());
    press({ui::VK_ADD});
    press({ui::VK_CONTROL, ui::VK_MENU, ui::VK_HOME});
    EXPECT_TRUE(t.IsAtMinScale());
  });
}

// The first segment row lies 20 pixels into the time graph, which starts 37 pixels into the
// control: the line through its middle, in the frame's client coordinates.
std::vector<gdi::surface_pixel> row_line(MainFrame& frame, int row) {
  TracklinePanel& panel = frame.trackline_panel();
  panel.GetHostWindow()->Invalidate();
  ui::test::Flush();
  const gdi::surface shown = ui::test::Snapshot(frame.id());
  const gdi::point origin = panel.GetOrigin();
  const int y = origin.y + Panel::caption_height + 37 + 20 + 14 * row + 7;
  std::vector<gdi::surface_pixel> line;
  for (int x = origin.x; x < origin.x + panel.GetSize().cx - 12; ++x) line.push_back(shown.pixel(x, y));
  return line;
}

TEST_F(TracklinePanelTest, NewSegmentAddsARowToTheTrackline) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running, 20);
    MainFrame& frame = *running.GetMainFrame();
    const std::vector<gdi::surface_pixel> first = row_line(frame, 0), second = row_line(frame, 1);
    EXPECT_EQ(first, second) << "two empty rows";
    command(running, ID_NEW_SEGMENT);
    ASSERT_EQ(running.document()->SegmentCount(), 1);
    EXPECT_NE(row_line(frame, 0), first);
    EXPECT_EQ(row_line(frame, 1), second);
  });
}

TEST_F(TracklinePanelTest, ALoadedSequenceShowsItsFirstFrameInTheView) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running, 3, {0, 0, 255, 255});
    CompositionDocument& document = *running.document();
    EXPECT_EQ(document.ShownFrame(), 0);
    EXPECT_EQ(view_centre(running.GetMainFrame()->view()), (std::array<int, 3>{255, 0, 0}));
  });
}

// Shut-down with segments and an overlay: the window goes first and the trackline lets go of
// the composition with it; under AddressSanitizer a listener left behind, or one detached from
// a composition already gone, is a use after free.
TEST_F(TracklinePanelTest, ShutDownWithSegmentsLeavesNoListenerBehind) {
  for (const bool close_window : {true, false}) {
    SCOPED_TRACE(close_window ? "window closed" : "loop left with the window open");
    ui::test::Reset();
    ui::test::ExpectPrompt(ui::test::TextIs("Still overlay imported."), ui::IDOK);
    Tarnwick app(cache);
    app.SetCommandLine({});
    AppServices services(app);
    PostToMainWindow(new script_message([&] {
      PostToMainWindow(new script_message([&] {
        load(app, 5);
        command(app, ID_NEW_SEGMENT);
        command(app, ID_NEW_SEGMENT);
        app.ImportOverlayFiles({folder() + "/plate1001.bmp"});
        if (close_window) {
          app.document()->Reset();
          ui::PostClose(ui::MainWindowId());
        } else {
          ui::PostQuitMessage(0);
        }
      }));
    }));
    EXPECT_EQ(ui::AppMain(0, nullptr, app), 0);
    EXPECT_EQ(app.document(), nullptr);
  }
}

// The panel's side of the protocol, against a composition that shows its listeners: bound
// while the window exists, and nothing of the control left on the composition when the panel
// frees it.
TEST(TracklinePanelBinding, TheControlListensWhileTheWindowExistsAndLetsGoBeforeItIsFreed) {
  test::fake_composition composition(50, 2);
  {
    TracklinePanel panel(nullptr, composition);
    ASSERT_NE(panel.trackline(), nullptr);
    EXPECT_EQ(composition.listener, nullptr) << "nothing before the window";
    MyFC::Event created(MyFC::EventKind::window_create);
    panel.HandleEvent(created);
    EXPECT_NE(composition.listener, nullptr);
    EXPECT_NE(composition.overlay.listener, nullptr);
    EXPECT_NE(composition.segments[1]->listener, nullptr) << "a row per segment";
    MyFC::Event destroyed(MyFC::EventKind::window_destroy);
    panel.HandleEvent(destroyed);
    EXPECT_EQ(composition.listener, nullptr);
    EXPECT_EQ(composition.overlay.listener, nullptr);
    panel.HandleEvent(created);
    ASSERT_NE(composition.listener, nullptr);
  }
  // Freed while still bound: the panel detaches first.
  EXPECT_EQ(composition.listener, nullptr);
  EXPECT_EQ(composition.overlay.listener, nullptr);
  for (const auto& segment : composition.segments) EXPECT_EQ(segment->listener, nullptr);
}

// The time ruler's tip goes when the pointer leaves the main window for the view, however far
// it jumped: the window hears of the leave, not only of moves inside it.
TEST_F(TracklinePanelTest, TheTimeRulersTipGoesWhenThePointerLeavesForTheView) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load(running, 5);
    MainFrame& frame = *running.GetMainFrame();
    const gdi::rect panel = frame.trackline_panel().GetBounds();
    const gdi::point origin = frame.trackline_panel().GetOrigin();
    std::string text;
    gdi::rect area;
    gdi::point ruler{origin.x + panel.width() / 2, origin.y};
    while (ruler.y < origin.y + panel.height() && !(frame.OnToolTipText(ruler, text, area) && text == "Time Ruler")) ++ruler.y;
    ASSERT_EQ(text, "Time Ruler");
    ui::test::MouseMove(frame.id(), ruler);
    ui::test::Advance(ui::tool_tip_delay_ms);
    ASSERT_TRUE(frame.GetToolTip()->shown());
    ui::test::MouseMove(frame.view().id(), {20, 20});
    ui::test::Flush();
    EXPECT_FALSE(frame.GetToolTip()->shown());
  });
}

}  // namespace
