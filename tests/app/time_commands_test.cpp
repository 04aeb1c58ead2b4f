// The Time menu's commands in the started application: their enable rules, the playback keys,
// Go to Frame, and the work area and segment span set from the current frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/resources/app_resources.h"
#include "app/view/tw_view.h"
#include "model/composition_document.h"
#include "model/tw_action_queue.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/input.h"
#include "tests/platform/ui/harness/dialog_input.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/prompter.h"
#include "tests/app/time_fixture.h"
#include "tests/model/state_processor.h"

namespace {

using namespace app_testing;

const std::vector<unsigned> all_commands = {
    ID_PLAY_FORWARD, ID_PLAY_BACKWARD,   ID_PAUSE,         ID_PLAY_OR_PAUSE,    ID_PLAY_BACKWARD_OR_PAUSE,
    ID_FOLLOW,       ID_AUTO_FOLLOW,     ID_FIRST_FRAME,   ID_WORK_AREA_START,  ID_PREVIOUS_FRAME,
    ID_NEXT_FRAME,   ID_WORK_AREA_END,   ID_LAST_FRAME,    ID_SEGMENT_BACK_END, ID_SEGMENT_FRONT_END,
    ID_GO_TO_FRAME,  ID_BEGIN_WORK_AREA, ID_END_WORK_AREA, ID_SET_SEGMENT_BACK, ID_SET_SEGMENT_FRONT};
// Enabled whenever there are frames.
const std::vector<unsigned> with_frames = {ID_PLAY_FORWARD,           ID_PLAY_BACKWARD, ID_PAUSE,      ID_PLAY_OR_PAUSE,
                                           ID_PLAY_BACKWARD_OR_PAUSE, ID_AUTO_FOLLOW,   ID_GO_TO_FRAME};

struct TimeCommands : time_fixture {
  test::state_processor processor;

  // Ten frames, the work area [2, 8) and an active segment keyed on 5 spanning [3, 7).
  void prepare(Tarnwick& app) const {
    load(app);
    CompositionDocument& document = *app.document();
    document.SetWorkArea(2, 8);
    document.SetCurrentFrame(5);
    command(app, ID_NEW_SEGMENT);  // keyed on the current frame
    ASSERT_EQ(document.SegmentCount(), 1);
    document.SegmentAt(0).SetTimeSpan(3, 7);
    document.SetActiveSegment(0);
  }
};

TEST_F(TimeCommands, EachCommandIsEnabledMarkedAndNamedByThePlayModeTheFramesAndTheSegment) {
  const struct {
    const char* name;
    int mode;
    int current;
    bool busy, active, auto_follow;
    std::vector<unsigned> also_enabled;  // beside those enabled whenever there are frames
  } cases[] = {
      {"stopped on frame 0", TWView::Stopped, 0, false, true, false,
       {ID_WORK_AREA_START, ID_NEXT_FRAME, ID_WORK_AREA_END, ID_LAST_FRAME, ID_SEGMENT_BACK_END, ID_SEGMENT_FRONT_END,
        ID_BEGIN_WORK_AREA, ID_SET_SEGMENT_BACK}},
      {"stopped on the last frame", TWView::Stopped, 9, false, true, false,
       {ID_FIRST_FRAME, ID_WORK_AREA_START, ID_PREVIOUS_FRAME, ID_WORK_AREA_END, ID_SEGMENT_BACK_END,
        ID_SEGMENT_FRONT_END, ID_END_WORK_AREA, ID_SET_SEGMENT_FRONT}},
      {"on the work area's first frame", TWView::Stopped, 2, false, true, false,
       {ID_FIRST_FRAME, ID_PREVIOUS_FRAME, ID_NEXT_FRAME, ID_WORK_AREA_END, ID_LAST_FRAME, ID_SEGMENT_BACK_END,
        ID_SEGMENT_FRONT_END, ID_END_WORK_AREA, ID_SET_SEGMENT_BACK}},
      {"on the work area's last frame", TWView::Stopped, 7, false, true, false,
       {ID_FIRST_FRAME, ID_WORK_AREA_START, ID_PREVIOUS_FRAME, ID_NEXT_FRAME, ID_LAST_FRAME, ID_SEGMENT_BACK_END,
        ID_SEGMENT_FRONT_END, ID_BEGIN_WORK_AREA, ID_SET_SEGMENT_FRONT}},
      {"on the key frame", TWView::Stopped, 5, false, true, true,
       {ID_FIRST_FRAME, ID_WORK_AREA_START, ID_PREVIOUS_FRAME, ID_NEXT_FRAME, ID_WORK_AREA_END, ID_LAST_FRAME,
        ID_SEGMENT_BACK_END, ID_SEGMENT_FRONT_END, ID_BEGIN_WORK_AREA, ID_END_WORK_AREA,
        ID_SET_SEGMENT_BACK, ID_SET_SEGMENT_FRONT}},
      {"on the segment's first frame", TWView::Stopped, 3, false, true, false,
       {ID_FIRST_FRAME, ID_WORK_AREA_START, ID_PREVIOUS_FRAME, ID_NEXT_FRAME, ID_WORK_AREA_END, ID_LAST_FRAME,
        ID_SEGMENT_FRONT_END, ID_BEGIN_WORK_AREA, ID_END_WORK_AREA}},
      {"on the segment's last frame", TWView::Stopped, 6, false, true, false,
       {ID_FIRST_FRAME, ID_WORK_AREA_START, ID_PREVIOUS_FRAME, ID_NEXT_FRAME, ID_WORK_AREA_END, ID_LAST_FRAME,
        ID_SEGMENT_BACK_END, ID_BEGIN_WORK_AREA, ID_END_WORK_AREA}},
      {"no segment active", TWView::Stopped, 4, false, false, false,
       {ID_FIRST_FRAME, ID_WORK_AREA_START, ID_PREVIOUS_FRAME, ID_NEXT_FRAME, ID_WORK_AREA_END, ID_LAST_FRAME,
        ID_BEGIN_WORK_AREA, ID_END_WORK_AREA}},
      {"playing forward", TWView::Forward, 4, false, true, false,
       {ID_SEGMENT_BACK_END, ID_SEGMENT_FRONT_END, ID_BEGIN_WORK_AREA, ID_END_WORK_AREA, ID_SET_SEGMENT_BACK}},
      {"playing backward", TWView::Backward, 4, false, true, false,
       {ID_SEGMENT_BACK_END, ID_SEGMENT_FRONT_END, ID_BEGIN_WORK_AREA, ID_END_WORK_AREA, ID_SET_SEGMENT_BACK}},
      {"stopped, the processor busy", TWView::Stopped, 4, true, true, false,
       {ID_FOLLOW, ID_FIRST_FRAME, ID_WORK_AREA_START, ID_PREVIOUS_FRAME, ID_NEXT_FRAME, ID_WORK_AREA_END,
        ID_LAST_FRAME, ID_SEGMENT_BACK_END, ID_SEGMENT_FRONT_END, ID_BEGIN_WORK_AREA,
        ID_END_WORK_AREA, ID_SET_SEGMENT_BACK}},
      {"following, the processor busy", TWView::Follow, 4, true, true, false,
       {ID_FOLLOW, ID_SEGMENT_BACK_END, ID_SEGMENT_FRONT_END, ID_BEGIN_WORK_AREA, ID_END_WORK_AREA,
        ID_SET_SEGMENT_BACK}},
  };
  const std::pair<int, unsigned> radio_of_mode[] = {
      {TWView::Stopped, ID_PAUSE}, {TWView::Forward, ID_PLAY_FORWARD}, {TWView::Backward, ID_PLAY_BACKWARD},
      {TWView::Follow, ID_FOLLOW}};
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    for (unsigned id : all_commands) EXPECT_FALSE(enabled(running, id)) << id << " without frames";
    prepare(running);
    CompositionDocument& document = *running.document();
    TWView& view = running.GetMainFrame()->view();
    for (const auto& k : cases) {
      SCOPED_TRACE(k.name);
      view.SetPlayMode(TWView::Stopped);
      document.SetCurrentFrame(k.current);
      document.SetActiveSegment(k.active ? 0 : -1);
      view.SetAutoFollow(k.auto_follow);
      if (k.busy)
        processor.IdleEvent().reset();
      else
        processor.IdleEvent().set();
      view.SetPlayMode(k.mode);
      ASSERT_EQ(view.GetPlayMode(), k.mode);
      std::vector<unsigned> expected = with_frames;
      expected.insert(expected.end(), k.also_enabled.begin(), k.also_enabled.end());
      for (unsigned id : all_commands) {
        const bool on = std::find(expected.begin(), expected.end(), id) != expected.end();
        for (bool menu_item : {true, false}) {
          const element_state s = state(running, id, menu_item);
          EXPECT_EQ(s.enabled, on) << id << (menu_item ? " as a menu item" : " as a button");
          for (auto [mode, radio_id] : radio_of_mode) {
            if (radio_id == id) {
              EXPECT_EQ(s.radio, mode == k.mode) << id;
            }
          }
          if (id == ID_AUTO_FOLLOW) {
            EXPECT_EQ(s.check, k.auto_follow ? 1 : 0);
          }
        }
      }
    }
    processor.IdleEvent().set();
    view.SetPlayMode(TWView::Stopped);
    view.merger().WaitIdle();
  });
}

TEST_F(TimeCommands, ButtonsGetTheirTextsAndMenuItemsKeepTheirOwn) {
  const std::pair<unsigned, const char*> texts[] = {{ID_PLAY_FORWARD, "Play Forward"},
                                                    {ID_PLAY_BACKWARD, "Play Backward"},
                                                    {ID_PAUSE, "Pause"},
                                                    {ID_FOLLOW, "Follow"},
                                                    {ID_PREVIOUS_FRAME, "Previous Frame"},
                                                    {ID_NEXT_FRAME, "Next Frame"},
                                                    {ID_WORK_AREA_START, "Work Area Start"},
                                                    {ID_WORK_AREA_END, "Work Area End"}};
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    prepare(running);
    for (unsigned id : all_commands) {
      SCOPED_TRACE(id);
      const auto named = std::find_if(std::begin(texts), std::end(texts), [&](const auto& t) { return t.first == id; });
      const std::optional<std::string> expected =
          named != std::end(texts) ? std::optional<std::string>(named->second) : std::nullopt;
      EXPECT_EQ(state(running, id, false).text, expected);
      EXPECT_EQ(state(running, id, true).text, std::nullopt);
    }
  });
}

TEST_F(TimeCommands, MovesGoWhereTheyNameAndTheSegmentEndsStopPlayback) {
  const struct {
    unsigned id;
    int from, to;
    int mode;
  } cases[] = {
      {ID_FIRST_FRAME, 4, 0, TWView::Stopped},      {ID_WORK_AREA_START, 4, 2, TWView::Stopped},
      {ID_PREVIOUS_FRAME, 4, 3, TWView::Stopped},   {ID_NEXT_FRAME, 4, 5, TWView::Stopped},
      {ID_WORK_AREA_END, 4, 7, TWView::Stopped},    {ID_LAST_FRAME, 4, 9, TWView::Stopped},
      {ID_SEGMENT_BACK_END, 5, 3, TWView::Forward}, {ID_SEGMENT_FRONT_END, 4, 6, TWView::Backward},
  };
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    prepare(running);
    CompositionDocument& document = *running.document();
    TWView& view = running.GetMainFrame()->view();
    for (const auto& k : cases) {
      SCOPED_TRACE(k.id);
      view.SetPlayMode(TWView::Stopped);
      document.SetCurrentFrame(k.from);
      view.SetPlayMode(k.mode);
      command(running, k.id);
      EXPECT_EQ(document.CurrentFrame(), k.to);
      EXPECT_EQ(document.ShownFrame(), k.to);
      EXPECT_EQ(view.GetPlayMode(), TWView::Stopped);
    }
    view.merger().WaitIdle();
  });
}

// Keys as Qt delivers them to the main window.
TEST_F(TimeCommands, SpaceAndAltSpaceSwitchThePlayMode) {
  const struct {
    int from;
    bool alt;
    int to;
  } cases[] = {
      {TWView::Stopped, false, TWView::Forward},  {TWView::Forward, false, TWView::Stopped},
      {TWView::Backward, false, TWView::Stopped}, {TWView::Follow, false, TWView::Stopped},
      {TWView::Stopped, true, TWView::Backward},  {TWView::Forward, true, TWView::Backward},
      {TWView::Backward, true, TWView::Stopped},  {TWView::Follow, true, TWView::Backward},
  };
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    prepare(running);
    TWView& view = running.GetMainFrame()->view();
    const ui::window_id frame = running.GetMainFrame()->id();
    for (const auto& k : cases) {
      SCOPED_TRACE(testing::Message() << k.from << (k.alt ? " Alt+Space" : " Space"));
      view.SetPlayMode(TWView::Stopped);
      view.SetPlayMode(k.from);
      running.GetMainFrame()->SetFocus();
      ui::test::PressKey(frame, ui::VK_SPACE, k.alt ? ui::FALT : 0);
      ui::test::Flush();
      EXPECT_EQ(view.GetPlayMode(), k.to);
    }
    view.SetPlayMode(TWView::Stopped);
    view.merger().WaitIdle();
  });
}

TEST_F(TimeCommands, KeysTypedIntoTheTimeFieldEditOnlyTheField) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    prepare(running);
    CompositionDocument& document = *running.document();
    document.SetCurrentFrame(4);
    MainFrame& frame = *running.GetMainFrame();
    ui::test::Flush();
    const gdi::point field = frame.time_controls().time_edit().GetOrigin();
    ui::test::Click(frame.id(), {field.x + 3, field.y + 3});
    ui::test::Flush();
    ASSERT_TRUE(frame.time_controls().time_edit().IsEditing());
    auto* edit = dynamic_cast<ui::EditControl*>(ui::FromId(ui::test::ShownEdit(frame.id())));
    ASSERT_NE(edit, nullptr);
    ASSERT_EQ(ui::GetFocus(), edit->id());
    ui::test::TypeKeys(edit->id(), "bn ");
    ui::test::Flush();
    EXPECT_EQ(edit->GetText(), "bn ");
    EXPECT_EQ(document.WorkArea(), (Span{2, 8}));
    EXPECT_EQ(frame.view().GetPlayMode(), TWView::Stopped);
    ui::test::PressKey(edit->id(), ui::VK_ESCAPE);
    ui::test::Flush();
    EXPECT_FALSE(frame.time_controls().time_edit().IsEditing());
    EXPECT_EQ(document.CurrentFrame(), 4);
  });
}

TEST_F(TimeCommands, GoToFrameOpensOnTheShownNumberAndClampsWhatIsTyped) {
  const struct {
    const char* typed;
    int frame;
  } cases[] = {{"99", 0}, {"100000", 9}, {"-2147483648", 0}, {"2147483647", 9}, {"106", 6}};
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    prepare(running);
    CompositionDocument& document = *running.document();
    document.SetStartFrame(100);
    for (const auto& k : cases) {
      SCOPED_TRACE(k.typed);
      document.SetCurrentFrame(3);
      std::string opened;
      ui::test::ExpectPrompt(ui::test::CaptionIs("Go to Frame"), [&](const ui::test::Prompt& p) {
        opened = p.dialog->GetDlgItemText(app::IDC_FRAME_NUMBER);
        p.dialog->SetDlgItemText(app::IDC_FRAME_NUMBER, k.typed);
        ui::test::PressEnter(*p.dialog);
        return 0;
      });
      command(running, ID_GO_TO_FRAME);
      EXPECT_EQ(opened, "103");
      EXPECT_EQ(document.CurrentFrame(), k.frame);
    }
    EXPECT_TRUE(ui::test::AllPromptsCame());
  });
}

TEST_F(TimeCommands, GoToFrameKeepsAWordWithItsWarningAndCancelChangesNothing) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    prepare(running);
    CompositionDocument& document = *running.document();
    document.SetStartFrame(100);
    document.SetCurrentFrame(3);
    bool open_after_warning = false;
    ui::test::ExpectPrompt(ui::test::CaptionIs("Go to Frame"), [&](const ui::test::Prompt& p) {
      p.dialog->SetDlgItemText(app::IDC_FRAME_NUMBER, "abc");
      ui::test::PressEnter(*p.dialog);
      open_after_warning = p.dialog->IsWindowVisible();
      return ui::IDCANCEL;
    });
    ui::test::ExpectPrompt(ui::test::TextIs("Please enter an integer."), ui::IDOK);
    command(running, ID_GO_TO_FRAME);
    EXPECT_TRUE(ui::test::AllPromptsCame());
    EXPECT_TRUE(open_after_warning);
    EXPECT_EQ(document.CurrentFrame(), 3);
  });
}

// Ctrl+G opens Go to Frame while Ctrl is held: its releases go either to the main window,
// queued before the dialog existed, or to the dialog itself. Esc closes the dialog, and the plain
// keys are plain again: Space plays.
struct CtrlKeyDialog : TimeCommands, testing::WithParamInterface<bool> {
  [[nodiscard]] bool released_in_dialog() const { return GetParam(); }
};

TEST_P(CtrlKeyDialog, AfterGoToFrameClosedByEscSpacePlays) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    prepare(running);
    const ui::window_id frame = running.GetMainFrame()->id();
    running.GetMainFrame()->SetFocus();
    ui::test::Flush();
    ui::test::ExpectPrompt(ui::test::CaptionIs("Go to Frame"), [&](const ui::test::Prompt& p) {
      if (released_in_dialog()) ui::test::ReleaseKey(*p.dialog, 'G', ui::FCONTROL);
      ui::test::Flush();  // the dialog's loop serves what waits, as it does before the user's next key
      ui::test::PressKey(*p.dialog, ui::VK_ESCAPE);
      return ui::test::LeaveOpen;
    });
    if (released_in_dialog())
      ui::test::HoldKey(frame, 'G', ui::FCONTROL);
    else
      ui::test::PressKey(frame, 'G', ui::FCONTROL);
    ui::test::Flush();
    EXPECT_TRUE(ui::test::AllPromptsCame());
    ASSERT_TRUE(ui::IsWindowEnabled(frame)) << "the dialog is still open";
    ui::test::PressKey(frame, ui::VK_SPACE);
    ui::test::Flush();
    EXPECT_EQ(running.GetMainFrame()->view().GetPlayMode(), TWView::Forward);
  });
}

INSTANTIATE_TEST_SUITE_P(Releases, CtrlKeyDialog, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "InTheDialog" : "QueuedForTheMainWindow";
                         });

// B, N, Alt+[ and Alt+] as typed, each one step that one Undo takes back.
TEST_F(TimeCommands, TheSpanKeysSetTheirEndFromTheCurrentFrameInOneUndoableStep) {
  const struct {
    const char* name;
    unsigned vk;
    unsigned flags;
    int current;
    Span area, span;  // after the key
    const char* step;  // null: the key is disabled there
  } cases[] = {
      {"B", 'B', 0, 4, {4, 8}, {3, 7}, "Change Work Area"},
      {"N", 'N', 0, 6, {2, 7}, {3, 7}, "Change Work Area"},
      {"N before the work area", 'N', 0, 1, {2, 8}, {3, 7}, nullptr},
      {"Alt+[", ui::VK_OEM_4, ui::FALT, 4, {2, 8}, {4, 7}, "Adjust Segment"},
      {"Alt+[ after the key frame", ui::VK_OEM_4, ui::FALT, 6, {2, 8}, {3, 7}, nullptr},
      {"Alt+]", ui::VK_OEM_6, ui::FALT, 5, {2, 8}, {3, 6}, "Adjust Segment"},
      {"Alt+] before the key frame", ui::VK_OEM_6, ui::FALT, 4, {2, 8}, {3, 7}, nullptr},
  };
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    prepare(running);
    CompositionDocument& document = *running.document();
    const TWSegment& segment = document.SegmentAt(0);
    const ui::window_id frame = running.GetMainFrame()->id();
    for (const auto& k : cases) {
      SCOPED_TRACE(k.name);
      document.SetCurrentFrame(k.current);
      const std::vector<std::string> before = UndoWatchItems(document.UndoQueue());
      running.GetMainFrame()->SetFocus();
      ui::test::PressKey(frame, k.vk, k.flags);
      ui::test::Flush();
      EXPECT_EQ(document.WorkArea(), k.area);
      EXPECT_EQ(segment.TimeSpan(), k.span);
      EXPECT_LE(segment.TimeSpan().first, segment.KeyFrame());
      EXPECT_GT(segment.TimeSpan().last, segment.KeyFrame());
      if (k.step == nullptr) {
        EXPECT_EQ(UndoWatchItems(document.UndoQueue()), before);
        continue;
      }
      EXPECT_EQ(UndoWatchItems(document.UndoQueue()).front(), k.step);
      command(running, ID_EDIT_UNDO);
      EXPECT_EQ(document.WorkArea(), (Span{2, 8}));
      EXPECT_EQ(segment.TimeSpan(), (Span{3, 7}));
    }
  });
}

}  // namespace
