// The Time menu's commands in the started application: their enable rules, the playback keys,
// Go to Frame, and the work area and segment span set from the current frame.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <vector>

#include "app/main_frame.h"
#include "app/resources/app_resources.h"
#include "app/view/tw_view.h"
#include "model/composition_document.h"
#include "model/tw_action_queue.h"
#include "platform/ui/dialog_input.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/prompter.h"
#include "tests/app/time_fixture.h"
#include "tests/model/state_processor.h"

namespace {

using namespace app_testing;

constexpr unsigned PLAY_FORWARD = 32771, PLAY_BACKWARD = 32772, PAUSE = 32830, SPACE = 32877, ALT_SPACE = 32878,
                   FOLLOW = 32876, AUTO_FOLLOW = 33126, FIRST = 33110, AREA_START = 32874, PREVIOUS = 32872,
                   NEXT = 32871, AREA_END = 32875, LAST = 33111, SEGMENT_BACK_END = 33112,
                   SEGMENT_FRONT_END = 33113, GO_TO = 33119, BEGIN_AREA = 33117, END_AREA = 33118,
                   SET_BACK = 33120, SET_FRONT = 33121, UNDO = 57643;

const std::vector<unsigned> all_commands = {PLAY_FORWARD, PLAY_BACKWARD, PAUSE,   SPACE,    ALT_SPACE,
                                            FOLLOW,       AUTO_FOLLOW,   FIRST,   AREA_START, PREVIOUS,
                                            NEXT,         AREA_END,      LAST,    SEGMENT_BACK_END,
                                            SEGMENT_FRONT_END, GO_TO,    BEGIN_AREA, END_AREA,
                                            SET_BACK,     SET_FRONT};
// Enabled whenever there are frames.
const std::vector<unsigned> with_frames = {PLAY_FORWARD, PLAY_BACKWARD, PAUSE, SPACE, ALT_SPACE, AUTO_FOLLOW, GO_TO};

struct TimeCommands : time_fixture {
  test::state_processor processor;

  // Ten frames, the work area [2, 8) and an active segment keyed on 5 spanning [3, 7).
  void prepare(Tarnwick& app) const {
    load(app);
    CompositionDocument& document = *app.document();
    document.SetWorkArea(2, 8);
    document.SetCurrentFrame(5);
    command(app, 32773);  // New Segment, keyed on the current frame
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
       {AREA_START, NEXT, AREA_END, LAST, SEGMENT_BACK_END, SEGMENT_FRONT_END, BEGIN_AREA, SET_BACK}},
      {"stopped on the last frame", TWView::Stopped, 9, false, true, false,
       {FIRST, AREA_START, PREVIOUS, AREA_END, SEGMENT_BACK_END, SEGMENT_FRONT_END, END_AREA, SET_FRONT}},
      {"on the work area's first frame", TWView::Stopped, 2, false, true, false,
       {FIRST, PREVIOUS, NEXT, AREA_END, LAST, SEGMENT_BACK_END, SEGMENT_FRONT_END, END_AREA, SET_BACK}},
      {"on the work area's last frame", TWView::Stopped, 7, false, true, false,
       {FIRST, AREA_START, PREVIOUS, NEXT, LAST, SEGMENT_BACK_END, SEGMENT_FRONT_END, BEGIN_AREA, SET_FRONT}},
      {"on the key frame", TWView::Stopped, 5, false, true, true,
       {FIRST, AREA_START, PREVIOUS, NEXT, AREA_END, LAST, SEGMENT_BACK_END, SEGMENT_FRONT_END, BEGIN_AREA, END_AREA,
        SET_BACK, SET_FRONT}},
      {"on the segment's first frame", TWView::Stopped, 3, false, true, false,
       {FIRST, AREA_START, PREVIOUS, NEXT, AREA_END, LAST, SEGMENT_FRONT_END, BEGIN_AREA, END_AREA}},
      {"on the segment's last frame", TWView::Stopped, 6, false, true, false,
       {FIRST, AREA_START, PREVIOUS, NEXT, AREA_END, LAST, SEGMENT_BACK_END, BEGIN_AREA, END_AREA}},
      {"no segment active", TWView::Stopped, 4, false, false, false,
       {FIRST, AREA_START, PREVIOUS, NEXT, AREA_END, LAST, BEGIN_AREA, END_AREA}},
      {"playing forward", TWView::Forward, 4, false, true, false,
       {SEGMENT_BACK_END, SEGMENT_FRONT_END, BEGIN_AREA, END_AREA, SET_BACK}},
      {"playing backward", TWView::Backward, 4, false, true, false,
       {SEGMENT_BACK_END, SEGMENT_FRONT_END, BEGIN_AREA, END_AREA, SET_BACK}},
      {"stopped, the processor busy", TWView::Stopped, 4, true, true, false,
       {FOLLOW, FIRST, AREA_START, PREVIOUS, NEXT, AREA_END, LAST, SEGMENT_BACK_END, SEGMENT_FRONT_END, BEGIN_AREA,
        END_AREA, SET_BACK}},
      {"following, the processor busy", TWView::Follow, 4, true, true, false,
       {FOLLOW, SEGMENT_BACK_END, SEGMENT_FRONT_END, BEGIN_AREA, END_AREA, SET_BACK}},
  };
  const std::pair<int, unsigned> radio_of_mode[] = {
      {TWView::Stopped, PAUSE}, {TWView::Forward, PLAY_FORWARD}, {TWView::Backward, PLAY_BACKWARD}, {TWView::Follow, FOLLOW}};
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
      view.AutoFollow = k.auto_follow;
      if (k.busy)
        processor.IdleEvent().reset();
      else
        processor.IdleEvent().set();
      view.SetPlayMode(k.mode);
      ASSERT_EQ(view.playMode, k.mode);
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
          if (id == AUTO_FOLLOW) {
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
  const std::pair<unsigned, const char*> texts[] = {
      {PLAY_FORWARD, "Play Forward"}, {PLAY_BACKWARD, "Play Backward"}, {PAUSE, "Pause"},
      {FOLLOW, "Follow"},             {PREVIOUS, "Previous Frame"},     {NEXT, "Next Frame"},
      {AREA_START, "Work Area Start"}, {AREA_END, "Work Area End"}};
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
      {FIRST, 4, 0, TWView::Stopped},          {AREA_START, 4, 2, TWView::Stopped},
      {PREVIOUS, 4, 3, TWView::Stopped},       {NEXT, 4, 5, TWView::Stopped},
      {AREA_END, 4, 7, TWView::Stopped},       {LAST, 4, 9, TWView::Stopped},
      {SEGMENT_BACK_END, 5, 3, TWView::Forward}, {SEGMENT_FRONT_END, 4, 6, TWView::Backward},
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
      EXPECT_EQ(document.currentFrame, k.to);
      EXPECT_EQ(document.shownFrame, k.to);
      EXPECT_EQ(view.playMode, TWView::Stopped);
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
    QWidget* widget = frame_widget();
    ASSERT_NE(widget, nullptr);
    for (const auto& k : cases) {
      SCOPED_TRACE(testing::Message() << k.from << (k.alt ? " Alt+Space" : " Space"));
      view.SetPlayMode(TWView::Stopped);
      view.SetPlayMode(k.from);
      running.GetMainFrame()->SetFocus();
      QTest::keyClick(widget, Qt::Key_Space, k.alt ? Qt::AltModifier : Qt::NoModifier);
      ui::test::Flush();
      EXPECT_EQ(view.playMode, k.to);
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
    auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(edit, nullptr);
    QTest::keyClicks(edit, "bn ");
    ui::test::Flush();
    EXPECT_EQ(edit->text().toStdString(), "bn ");
    EXPECT_EQ(document.workArea, (Span{2, 8}));
    EXPECT_EQ(frame.view().playMode, TWView::Stopped);
    QTest::keyClick(edit, Qt::Key_Escape);
    ui::test::Flush();
    EXPECT_FALSE(frame.time_controls().time_edit().IsEditing());
    EXPECT_EQ(document.currentFrame, 4);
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
      command(running, GO_TO);
      EXPECT_EQ(opened, "103");
      EXPECT_EQ(document.currentFrame, k.frame);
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
    command(running, GO_TO);
    EXPECT_TRUE(ui::test::AllPromptsCame());
    EXPECT_TRUE(open_after_warning);
    EXPECT_EQ(document.currentFrame, 3);
  });
}

// B, N, Alt+[ and Alt+] as typed, each one step that one Undo takes back.
TEST_F(TimeCommands, TheSpanKeysSetTheirEndFromTheCurrentFrameInOneUndoableStep) {
  const struct {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int current;
    Span area, span;  // after the key
    const char* step;  // null: the key is disabled there
  } cases[] = {
      {"B", Qt::Key_B, Qt::NoModifier, 4, {4, 8}, {3, 7}, "Change Work Area"},
      {"N", Qt::Key_N, Qt::NoModifier, 6, {2, 7}, {3, 7}, "Change Work Area"},
      {"N before the work area", Qt::Key_N, Qt::NoModifier, 1, {2, 8}, {3, 7}, nullptr},
      {"Alt+[", Qt::Key_BracketLeft, Qt::AltModifier, 4, {2, 8}, {4, 7}, "Adjust Segment"},
      {"Alt+[ after the key frame", Qt::Key_BracketLeft, Qt::AltModifier, 6, {2, 8}, {3, 7}, nullptr},
      {"Alt+]", Qt::Key_BracketRight, Qt::AltModifier, 5, {2, 8}, {3, 6}, "Adjust Segment"},
      {"Alt+] before the key frame", Qt::Key_BracketRight, Qt::AltModifier, 4, {2, 8}, {3, 7}, nullptr},
  };
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    prepare(running);
    CompositionDocument& document = *running.document();
    const TWSegment& segment = document.SegmentAt(0);
    QWidget* widget = frame_widget();
    ASSERT_NE(widget, nullptr);
    for (const auto& k : cases) {
      SCOPED_TRACE(k.name);
      document.SetCurrentFrame(k.current);
      const std::vector<std::string> before = UndoWatchItems(document.UndoQueue());
      running.GetMainFrame()->SetFocus();
      QTest::keyClick(widget, k.key, k.modifiers);
      ui::test::Flush();
      EXPECT_EQ(document.workArea, k.area);
      EXPECT_EQ(segment.TimeSpan(), k.span);
      EXPECT_LE(segment.TimeSpan().first, segment.KeyFrame());
      EXPECT_GT(segment.TimeSpan().last, segment.KeyFrame());
      if (k.step == nullptr) {
        EXPECT_EQ(UndoWatchItems(document.UndoQueue()), before);
        continue;
      }
      EXPECT_EQ(UndoWatchItems(document.UndoQueue()).front(), k.step);
      command(running, UNDO);
      EXPECT_EQ(document.workArea, (Span{2, 8}));
      EXPECT_EQ(segment.TimeSpan(), (Span{3, 7}));
    }
  });
}

}  // namespace
