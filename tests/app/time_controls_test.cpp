// The time controls panel in the started application: its layout, its buttons' states and the
// current-frame field.
#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/time_controls_panel.h"
#include "app/view/tw_view.h"
#include "model/composition_document.h"
#include "platform/ui/input.h"
#include "tests/app/time_fixture.h"

namespace {

using namespace app_testing;

struct TimeControls : time_fixture {
  // The application with its frame's client area 1024 × 768.
  void with_frame(const std::function<void(Tarnwick&, MainFrame&, CompositionDocument&)>& work) {
    Tarnwick app(cache);
    run_app(app, {}, [&](Tarnwick& running) {
      MainFrame& frame = *running.GetMainFrame();
      resize_client(frame, 1024, 768);
      work(running, frame, *running.document());
    });
  }
  static void idle(Tarnwick& app) {
    app.OnIdle(0);
    ui::test::Flush();
  }
  static std::string shown_text(MainFrame& frame) {
    std::string text;
    frame.time_controls().time_edit().FormatValue(text);
    return text;
  }
  // Types into the field as a user does: a click opens it, Enter applies.
  static void type_into_field(MainFrame& frame, const char* text) {
    ui::test::Advance(1000);  // not a double click with the click before
    const gdi::point field = frame.time_controls().time_edit().GetOrigin();
    ui::test::Click(frame.id(), {field.x + 3, field.y + 3});
    ui::test::Flush();
    const ui::window_id edit = ui::test::ShownEdit(frame.id());
    ASSERT_NE(edit, 0u);
    ASSERT_EQ(ui::GetFocus(), edit);
    ui::test::TypeKeys(edit, text);
    ui::test::PressKey(edit, ui::VK_RETURN);
    ui::test::Flush();
  }
};

TEST_F(TimeControls, TheButtonsSitCentredBelowTheCaptionWithTheFieldUnderThem) {
  with_frame([](Tarnwick&, MainFrame& frame, CompositionDocument&) {
    TimeControlsPanel& panel = frame.time_controls();
    // Nine buttons of 19 × 15 and the gaps before Loop and Follow.
    EXPECT_EQ(panel.GetDefaultSize(), (gdi::size{9 * 19 + 2 * 6 + 8, 15 + 32}));
    EXPECT_EQ(panel.GetTitle(), "Time Controls");
    // Under the After Effects and display mode panels: their 42 and 74 pixels and captions.
    EXPECT_EQ(panel.GetBounds(), (gdi::rect{0, 140, 256, 199}));
    const auto& buttons = panel.tool_bar().GetButtons();
    ASSERT_EQ(buttons.size(), 9u);
    const unsigned commands[] = {ID_WORK_AREA_START, ID_PREVIOUS_FRAME, ID_PLAY_BACKWARD, ID_PAUSE, ID_PLAY_FORWARD,
                                 ID_NEXT_FRAME,      ID_WORK_AREA_END,  ID_TIME_LOOP,     ID_FOLLOW};
    const int lefts[] = {0, 19, 38, 57, 76, 95, 114, 139, 164};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      EXPECT_EQ(buttons[i]->GetCommand(), commands[i]);
      EXPECT_EQ(buttons[i]->GetBounds(), (gdi::rect{lefts[i], 0, lefts[i] + 19, 15}));
    }
    // The right bar's least width is the display mode panel's, 214.
    for (const auto& [bar_width, bar_left] : {std::pair{214, 15}, std::pair{300, 58}}) {
      SCOPED_TRACE(bar_width);
      frame.SetBarSizes(bar_width, 200, true, true);
      ui::test::Flush();
      EXPECT_EQ(panel.tool_bar().GetBounds(), (gdi::rect{bar_left, 20, bar_left + 183, 35}));
      const int field_height = panel.field().GetPreferredSize().cy;
      EXPECT_GT(field_height, 0);
      EXPECT_EQ(panel.field().GetBounds(), (gdi::rect{0, 39, bar_width, 39 + field_height}));
      EXPECT_EQ(frame.property_panel().GetBounds().top, 199);
    }
  });
}

TEST_F(TimeControls, WithoutFramesTheFieldIsABlankThatDoesNotOpenAndTheButtonsAreDisabled) {
  with_frame([](Tarnwick& app, MainFrame& frame, CompositionDocument&) {
    idle(app);
    EXPECT_EQ(shown_text(frame), " ");
    EXPECT_FALSE(frame.time_controls().time_edit().IsEnabled());
    const gdi::point field = frame.time_controls().time_edit().GetOrigin();
    ui::test::Click(frame.id(), {field.x + 1, field.y + 1});
    ui::test::Flush();
    EXPECT_FALSE(frame.time_controls().time_edit().IsEditing());
    for (const auto& button : frame.time_controls().tool_bar().GetButtons())
      EXPECT_FALSE(button->IsEnabled()) << button->GetCommand();
  });
}

TEST_F(TimeControls, TheFieldCountsFromTheStartFrameAndGoesToTheFrameTyped) {
  with_frame([this](Tarnwick& app, MainFrame& frame, CompositionDocument& document) {
    load(app);
    document.SetStartFrame(1);
    idle(app);
    EXPECT_TRUE(frame.time_controls().time_edit().IsEnabled());
    EXPECT_EQ(shown_text(frame), "1");
    type_into_field(frame, "10");
    EXPECT_EQ(document.CurrentFrame(), 9);
    EXPECT_EQ(shown_text(frame), "10");
    type_into_field(frame, "ten");
    EXPECT_EQ(document.CurrentFrame(), 9);
    EXPECT_FALSE(frame.time_controls().time_edit().IsEditing());
  });
}

// The buttons take the states of their commands' update handlers at the idle update.
TEST_F(TimeControls, TheButtonsShowTheirCommandsStatesAndTips) {
  with_frame([this](Tarnwick& app, MainFrame& frame, CompositionDocument& document) {
    load(app);
    document.SetCurrentFrame(0);
    idle(app);
    const auto button = [&](unsigned id) -> const MyFC::ToolButton& {
      return tool_button(frame.time_controls().tool_bar(), id);
    };
    EXPECT_FALSE(button(ID_WORK_AREA_START).IsEnabled());  // Work Area Start on the work area's first frame
    EXPECT_TRUE(button(ID_NEXT_FRAME).IsEnabled());
    EXPECT_TRUE(button(ID_PAUSE).IsChecked());    // Pause: stopped
    EXPECT_FALSE(button(ID_FOLLOW).IsEnabled());  // Follow: nothing is tracked
    EXPECT_EQ(button(ID_NEXT_FRAME).GetToolTipText(), "Next Frame");
    EXPECT_EQ(button(ID_PLAY_FORWARD).GetToolTipText(), "Play Forward");
    frame.view().SetPlayMode(TWView::Forward);
    idle(app);
    EXPECT_TRUE(button(ID_PLAY_FORWARD).IsChecked());
    EXPECT_FALSE(button(ID_PAUSE).IsChecked());
    EXPECT_FALSE(button(ID_NEXT_FRAME).IsEnabled());
    frame.view().SetPlayMode(TWView::Stopped);
    frame.view().merger().WaitIdle();
  });
}

TEST_F(TimeControls, TheLoopButtonSwitchesLoopingAndShowsItsState) {
  with_frame([this](Tarnwick& app, MainFrame& frame, CompositionDocument&) {
    load(app);
    TWView& view = frame.view();
    view.SetLoop(true);
    idle(app);
    const MyFC::ToolButton& loop = *frame.time_controls().tool_bar().GetButtons()[7];
    ASSERT_EQ(loop.GetCommand(), ID_TIME_LOOP);
    EXPECT_TRUE(loop.IsEnabled());
    EXPECT_TRUE(loop.IsChecked());
    EXPECT_EQ(loop.GetToolTipText(), "Loop");
    for (bool looping : {false, true}) {
      ui::test::Advance(1000);  // not a double click with the click before
      const gdi::point at = loop.GetOrigin();
      ui::test::Click(frame.id(), {at.x + 9, at.y + 7});
      ui::test::Flush();  // the command the click posted
      idle(app);
      EXPECT_EQ(view.Loop(), looping);
      EXPECT_EQ(loop.IsChecked(), looping);
    }
  });
}

TEST_F(TimeControls, DuringPlaybackTheFieldFollowsTheShownFrame) {
  with_frame([this](Tarnwick& app, MainFrame& frame, CompositionDocument& document) {
    load(app);
    document.SetStartFrame(100);
    TWView& view = frame.view();
    view.SetPlayMode(TWView::Forward);
    for (int shown = 1; shown <= 3; ++shown) {
      settle(view);
      ui::test::Advance(view.PlayTimerDelay());
      ASSERT_EQ(document.ShownFrame(), shown);
      idle(app);
      EXPECT_EQ(shown_text(frame), std::to_string(100 + shown));
      EXPECT_EQ(document.CurrentFrame(), 0);
    }
    view.SetPlayMode(TWView::Stopped);
    view.merger().WaitIdle();
    EXPECT_EQ(document.CurrentFrame(), 3);
  });
}

}  // namespace
