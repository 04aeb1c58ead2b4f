// The application's accelerator tables, driven through the running application by keys as a
// user's keyboard gives them to Qt.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/resources/app_resources.h"
#include "app/time_controls_panel.h"
#include "model/composition_document.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/command.h"
#include "platform/ui/application.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/input.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/app_runner.h"
#include "tests/app/running_app.h"

namespace {

using app_testing::footage_fixture;
using app_testing::run_app;

struct key_case {
  unsigned vk;
  unsigned flags;  // FSHIFT, FCONTROL, FALT
  unsigned command;
};

constexpr unsigned none = 0, ctrl = ui::FCONTROL, shift = ui::FSHIFT, alt = ui::FALT;

// The command each key sent through the accelerators, 0 where none or more than one came.
std::vector<unsigned> commands_of_keys(ui::window_id window, const std::vector<key_case>& keys) {
  std::vector<unsigned> per_key;
  for (const key_case& k : keys) {
    ui::ClearCommandLog();
    ui::test::PressKey(window, k.vk, k.flags);
    ui::test::Flush();
    std::vector<unsigned> sent;
    for (const ui::CommandRecord& record : ui::CommandLog())
      if (record.source == ui::CommandSource::accelerator) sent.push_back(record.id);
    per_key.push_back(sent.size() == 1 ? sent[0] : 0);
  }
  return per_key;
}

std::vector<key_case> main_table() {
  return {
      {'N', ctrl, ID_FILE_NEW},                      {'O', ctrl, ID_FILE_OPEN},
      {'S', ctrl, ID_FILE_SAVE},                     {'Z', ctrl, ID_EDIT_UNDO},
      {ui::VK_BACK, alt, ID_EDIT_UNDO},              {'Z', ctrl | shift, ID_EDIT_REDO},
      {'N', ctrl | shift, ID_NEW_SEGMENT},           {ui::VK_DOWN, ctrl, ID_ACTIVATE_BELOW},
      {ui::VK_UP, ctrl, ID_ACTIVATE_ABOVE},          {ui::VK_RETURN, none, ID_PROCESS},
      {ui::VK_ESCAPE, none, ID_CANCEL},              {ui::VK_DELETE, none, ID_EDIT_CLEAR},
      {ui::VK_SPACE, none, ID_PLAY_OR_PAUSE},
      {ui::VK_NUMPAD0, none, ID_PLAY_OR_PAUSE},      {ui::VK_SPACE, alt, ID_PLAY_BACKWARD_OR_PAUSE},
      {ui::VK_HOME, none, ID_FIRST_FRAME},           {ui::VK_HOME, shift, ID_WORK_AREA_START},
      {ui::VK_LEFT, ctrl, ID_PREVIOUS_FRAME},        {ui::VK_PRIOR, none, ID_PREVIOUS_FRAME},
      {ui::VK_RIGHT, ctrl, ID_NEXT_FRAME},           {ui::VK_NEXT, none, ID_NEXT_FRAME},
      {ui::VK_END, shift, ID_WORK_AREA_END},         {ui::VK_END, none, ID_LAST_FRAME},
      {'I', none, ID_SEGMENT_BACK_END},              {'O', none, ID_SEGMENT_FRONT_END},
      {'G', ctrl, ID_GO_TO_FRAME},                   {'B', none, ID_BEGIN_WORK_AREA},
      {'N', none, ID_END_WORK_AREA},                 {ui::VK_OEM_4, alt, ID_SET_SEGMENT_BACK},
      {ui::VK_OEM_6, alt, ID_SET_SEGMENT_FRONT},     {ui::VK_ADD, none, ID_TRACKLINE_ZOOM_IN},
      {ui::VK_SUBTRACT, none, ID_TRACKLINE_ZOOM_OUT}, {ui::VK_HOME, ctrl | alt, ID_TRACKLINE_FIT},
      {'M', none, ID_DISPLAY_EDIT_MASK},             {ui::VK_ADD, ctrl, ID_VIEW_ZOOMIN},
      {ui::VK_OEM_PLUS, ctrl, ID_VIEW_ZOOMIN},       {ui::VK_SUBTRACT, ctrl, ID_VIEW_ZOOMOUT},
      {ui::VK_OEM_MINUS, ctrl, ID_VIEW_ZOOMOUT},     {'0', ctrl, ID_VIEW_FITONSCREEN},
      {'0', ctrl | alt, ID_VIEW_ACTUALPIXELS},
      // "+" as a US keyboard types it, with Shift; the keypad's "*" fits as Ctrl+0 does.
      {ui::VK_OEM_PLUS, ctrl | shift, ID_VIEW_ZOOMIN}, {ui::VK_MULTIPLY, ctrl, ID_VIEW_FITONSCREEN},
      // Exact modifiers: a key with one more than its entry gives nothing.
      {'M', ctrl, 0},                                {'S', ctrl | alt, 0},
      {ui::VK_OEM_PLUS, none, 0},
  };
}

// The commands of the keys a project without frames lets run open their dialogs: closed again.
void cancel_the_opening_dialogs() {
  using ui::test::CaptionIs;
  ui::test::ExpectFileDialog(CaptionIs("Open Sequence"), std::optional<ui::test::FileAnswer>{});
  ui::test::ExpectFileDialog(CaptionIs("Open Project"), std::optional<ui::test::FileAnswer>{});
}

struct Accelerators : footage_fixture {
  // A new segment of the loaded frames and its mask edited, by keys into the view.
  static void edit_a_mask(Tarnwick& running) {
    TWView& view = running.GetMainFrame()->view();
    view.SetFocus();
    ui::test::PressKey(view.id(), 'N', ctrl | shift);
    ui::test::PressKey(view.id(), 'M');
    ui::test::Flush();
    ASSERT_EQ(running.document()->SegmentCount(), 1);
    ASSERT_TRUE(running.document()->SegmentAt(0).IsMaskEdited());
  }
};

TEST_F(Accelerators, EveryKeyOfTheMainTableGivesItsCommand) {
  const std::vector<key_case> table = main_table();
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    cancel_the_opening_dialogs();
    MainFrame& frame = *running.GetMainFrame();
    frame.SetFocus();
    const std::vector<unsigned> got = commands_of_keys(frame.id(), table);
    for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(got[i], table[i].command) << "entry " << i;
  });
}

// While the mask is edited, its tools' keys come before the main table's.
TEST_F(Accelerators, TheMaskEditingTableGoesFirstWhileEditing) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load_plates(running, 3);
    MainFrame& frame = *running.GetMainFrame();
    frame.view().SetFocus();
    const std::vector<key_case> keys = {{'B', none, 0}, {'G', none, 0}, {ui::VK_SPACE, none, 0}};
    EXPECT_EQ(commands_of_keys(frame.view().id(), keys), (std::vector<unsigned>{ID_BEGIN_WORK_AREA, 0, ID_PLAY_OR_PAUSE}));
    frame.view().SetPlayMode(TWView::Stopped);
    edit_a_mask(running);
    EXPECT_EQ(commands_of_keys(frame.view().id(), keys), (std::vector<unsigned>{ID_TOOL_BRUSH, ID_TOOL_FILL, ID_TOOL_HAND}));
  });
}

TEST_F(Accelerators, ADisabledFrameTranslatesNothing) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    MainFrame& frame = *running.GetMainFrame();
    frame.SetFocus();
    frame.EnableWindow(false);
    EXPECT_EQ(commands_of_keys(frame.id(), {{ui::VK_HOME, none, 0}}), (std::vector<unsigned>{0}));
    frame.EnableWindow(true);
  });
}

}  // namespace

// Keys typed into an edit of the running application: the edit's own key downs reach no table,
// not even the mask's while a mask is edited; Alt's system keys still reach them, as on Windows.
namespace {

using AcceleratorsInAnEdit = Accelerators;

// Keys of both tables that leave the field open (Enter applies it and Esc cancels it), with the
// command each would give outside an edit.
std::vector<key_case> keys_for_an_edit() {
  return {
      {'N', ctrl, ID_FILE_NEW},                  {'Z', ctrl, ID_EDIT_UNDO},
      {ui::VK_DELETE, none, ID_EDIT_CLEAR},      {ui::VK_SPACE, none, ID_TOOL_HAND},
      {ui::VK_HOME, none, ID_FIRST_FRAME},       {ui::VK_LEFT, ctrl, ID_PREVIOUS_FRAME},
      {ui::VK_END, shift, ID_WORK_AREA_END},     {'B', none, ID_TOOL_BRUSH},
      {'G', none, ID_TOOL_FILL},                 {'M', none, ID_DISPLAY_EDIT_MASK},
      {ui::VK_ADD, ctrl, ID_VIEW_ZOOMIN},        {ui::VK_OEM_4, alt, ID_SET_SEGMENT_BACK},
      {ui::VK_OEM_6, alt, ID_SET_SEGMENT_FRONT}, {ui::VK_HOME, ctrl | alt, ID_TRACKLINE_FIT},
      {'0', ctrl | alt, ID_VIEW_ACTUALPIXELS},
  };
}

TEST_F(AcceleratorsInAnEdit, KeysTypedIntoAnEditReachNoTable) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    load_plates(running, 3);
    edit_a_mask(running);
    MainFrame& frame = *running.GetMainFrame();
    app_testing::resize_client(frame, 1024, 768);
    ui::test::Advance(1000);  // not a double click with a click before
    const gdi::point field = frame.time_controls().time_edit().GetOrigin();
    ui::test::Click(frame.id(), {field.x + 3, field.y + 3});
    ui::test::Flush();
    const ui::window_id edit = ui::GetFocus();
    ASSERT_TRUE(ui::IsEditControl(edit));
    auto* control = dynamic_cast<ui::EditControl*>(ui::FromId(edit));
    ASSERT_NE(control, nullptr);
    // Letters of both tables, and Space, typed: the edit's text.
    ui::ClearCommandLog();
    ui::test::TypeKeys(edit, "BN G");
    ui::test::Flush();
    for (const ui::CommandRecord& record : ui::CommandLog()) EXPECT_NE(record.source, ui::CommandSource::accelerator) << record.id;
    EXPECT_TRUE(control->GetText().ends_with("BN G")) << control->GetText();
    const std::vector<key_case> keys = keys_for_an_edit();
    std::vector<unsigned> expected;
    for (const key_case& k : keys) expected.push_back(k.flags & alt ? k.command : 0);
    EXPECT_EQ(commands_of_keys(edit, keys), expected);
  });
}

}  // namespace
