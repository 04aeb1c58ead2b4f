// A user's road through time: the work area set from the keyboard and played on the manual
// clock until it loops, paused from the time controls, Go to Frame, a segment's span set from
// the current frame and tracked with the view following, and the trackline zoomed from the
// keypad. The processing threads are the program's own.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/resources/app_resources.h"
#include "app/time_controls_panel.h"
#include "app/trackline_panel.h"
#include "app/view/tw_view.h"
#include "compositor/image_cache.h"
#include "image/bmp_codec.h"
#include "model/composition_document.h"
#include "trackline/tw_trackline.h"
#include "tests/platform/ui/harness/dialog_input.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/input.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/prompter.h"
#include "tests/app/time_fixture.h"
#include "tests/tracking/log_capture.h"
#include "tests/tracking/synthetic_sequence.h"
#include "tracking/processing_threads.h"

namespace {

using namespace app_testing;

constexpr unsigned width = 96, height = 80;
constexpr int frames = 60;

struct TimeRoad : time_fixture {
  // Frames numbered from 1 that move a texture by (0.7, -0.4) a frame.
  std::string write_sequence() const {
    std::map<int, synthetic::Affine> truth;
    for (int f = 0; f < frames; ++f) truth[f] = {0.7 * f, -0.4 * f, 1, 0, 0, 1};
    synthetic::Sequence sequence(width, height, truth);
    std::string first;
    for (int f = 0; f < frames; ++f) {
      char name[32];
      std::snprintf(name, sizeof name, "/road%04d.bmp", f + 1);
      write_bmp(folder() + name, *sequence.Load(f), write_bmp24);
      if (f == 0) first = folder() + name;
    }
    return first;
  }
  static void key(const MainFrame& frame, unsigned vk, unsigned flags = 0) {
    ui::test::PressKey(frame.id(), vk, flags);
    ui::test::Flush();
  }
  static void click_button(MainFrame& frame, unsigned id) {
    const gdi::point at = tool_button(frame.time_controls().tool_bar(), id).GetOrigin();
    ui::test::Click(frame.id(), {at.x + 9, at.y + 7});
    ui::test::Flush();
  }
};

TEST_F(TimeRoad, PlayLoopPauseGoToFrameFollowTrackingAndZoomTheTrackline) {
  const CaptureLog progress;  // the engine's lines, kept out of the test's output
  ProcessingThreads workers(global_image_cache());
  const std::string first = write_sequence();
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    running.LoadSequence(first);
    CompositionDocument& document = *running.document();
    MainFrame& frame = *running.GetMainFrame();
    TWView& view = frame.view();
    ASSERT_EQ(document.FrameCount(), frames);
    ASSERT_EQ(document.StartFrame(), 1);
    frame.SetFocus();

    // The work area [1, 4) from the keyboard, then back to the first frame.
    key(frame, ui::VK_RIGHT, ui::FCONTROL);
    key(frame, 'B');
    key(frame, ui::VK_RIGHT, ui::FCONTROL);
    key(frame, ui::VK_RIGHT, ui::FCONTROL);
    key(frame, 'N');
    EXPECT_EQ(document.WorkArea(), (Span{1, 4}));
    key(frame, ui::VK_HOME);
    EXPECT_EQ(document.CurrentFrame(), 0);

    // Space plays through the work area and round again; the current frame waits.
    key(frame, ui::VK_SPACE);
    ASSERT_EQ(view.GetPlayMode(), TWView::Forward);
    std::vector<int> shown;
    for (int tick = 0; tick < 7; ++tick) {
      settle(view);
      ui::test::Advance(view.PlayTimerDelay());
      shown.push_back(document.ShownFrame());
    }
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2, 3, 1}));
    EXPECT_EQ(document.CurrentFrame(), 0);
    running.OnIdle(0);
    std::string text;
    frame.time_controls().time_edit().FormatValue(text);
    EXPECT_EQ(text, "2");  // frame 1, counted from 1

    click_button(frame, ID_PAUSE);
    EXPECT_EQ(view.GetPlayMode(), TWView::Stopped);
    EXPECT_EQ(document.CurrentFrame(), 1);

    // Go to Frame with the number the user reads: 8 is frame 7.
    ui::test::ExpectPrompt(ui::test::CaptionIs("Go to Frame"), [](const ui::test::Prompt& p) {
      p.dialog->SetDlgItemText(app::IDC_FRAME_NUMBER, "8");
      ui::test::PressEnter(*p.dialog);
      return 0;
    });
    key(frame, 'G', ui::FCONTROL);
    EXPECT_TRUE(ui::test::AllPromptsCame());
    EXPECT_EQ(document.CurrentFrame(), 7);

    // A segment keyed on 7 spanning [5, 10), its ends set from the current frame.
    key(frame, 'N', ui::FCONTROL | ui::FSHIFT);
    ASSERT_EQ(document.SegmentCount(), 1);
    TWSegment& segment = document.SegmentAt(0);
    segment.Interface().SetMask(synthetic::rectangle_mask(width, height, 24, 20, 72, 60));
    key(frame, ui::VK_LEFT, ui::FCONTROL);
    key(frame, ui::VK_LEFT, ui::FCONTROL);
    key(frame, ui::VK_OEM_4, ui::FALT);
    for (int i = 0; i < 4; ++i) key(frame, ui::VK_RIGHT, ui::FCONTROL);
    key(frame, ui::VK_OEM_6, ui::FALT);
    ASSERT_EQ(segment.TimeSpan(), (Span{5, 10}));

    // Tracked with Auto Follow: the view follows and, once tracking ends, the frame it showed
    // last becomes current.
    command(running, ID_AUTO_FOLLOW);
    ASSERT_TRUE(view.AutoFollow());
    command(running, ID_PROCESS);
    EXPECT_EQ(view.GetPlayMode(), TWView::Follow);
    ASSERT_TRUE(ui::test::WaitFor([&] { return segment.State() == SegmentState::Idle && view.GetPlayMode() != TWView::Follow; }));
    EXPECT_EQ(segment.DataSpan(), (Span{5, 10}));
    EXPECT_EQ(document.CurrentFrame(), document.ShownFrame());
    EXPECT_GE(document.CurrentFrame(), 5);
    EXPECT_LT(document.CurrentFrame(), 10);

    // The keypad's plus and minus zoom the trackline in and back to the fitting scale.
    TW::Trackline* trackline = frame.trackline_panel().trackline();
    ASSERT_NE(trackline, nullptr);
    ASSERT_TRUE(trackline->IsAtMinScale());
    key(frame, ui::VK_ADD);
    EXPECT_FALSE(trackline->IsAtMinScale());
    key(frame, ui::VK_SUBTRACT);
    EXPECT_TRUE(trackline->IsAtMinScale());
    view.merger().WaitIdle();
  });
}

}  // namespace
