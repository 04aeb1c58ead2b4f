// The application's accelerator tables, driven through the running application by keys as a
// user's keyboard gives them to Qt.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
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
    ui::test::ClearCommandLog();
    ui::test::PressKey(window, k.vk, k.flags);
    ui::test::Flush();
    std::vector<unsigned> sent;
    for (const ui::CommandRecord& record : ui::test::CommandLog())
      if (record.source == ui::CommandSource::accelerator) sent.push_back(record.id);
    per_key.push_back(sent.size() == 1 ? sent[0] : 0);
  }
  return per_key;
}

// The keys no menu item names: the second keys of some commands, the keys-only commands, and
// keys with one modifier more than an entry's, which give nothing.
std::vector<key_case> keys_beside_the_menus() {
  return {
      {ui::VK_BACK, alt, ID_EDIT_UNDO},
      {ui::VK_SPACE, none, ID_PLAY_OR_PAUSE},
      {ui::VK_NUMPAD0, none, ID_PLAY_OR_PAUSE},
      {ui::VK_SPACE, alt, ID_PLAY_BACKWARD_OR_PAUSE},
      {ui::VK_PRIOR, none, ID_PREVIOUS_FRAME},
      {ui::VK_NEXT, none, ID_NEXT_FRAME},
      // The keypad's plus and minus zoom the view as the main keyboard's do; "+" also as a US
      // keyboard types it, with Shift; the keypad's "*" fits as Ctrl+0 does.
      {ui::VK_ADD, ctrl, ID_VIEW_ZOOMIN},
      {ui::VK_SUBTRACT, ctrl, ID_VIEW_ZOOMOUT},
      {ui::VK_OEM_PLUS, ctrl | shift, ID_VIEW_ZOOMIN},
      {ui::VK_MULTIPLY, ctrl, ID_VIEW_FITONSCREEN},
      {'M', ctrl, 0},
      {'S', ctrl | alt, 0},
      {ui::VK_OEM_PLUS, none, 0},
  };
}

// The menu items that show a key after their text, in every popup: that text, and the item's id.
void shortcut_items(const ui::Menu& menu, std::vector<std::pair<std::string, unsigned>>& items) {
  for (int p = 0; p < menu.GetMenuItemCount(); ++p) {
    const ui::Menu::Item& item = *menu.item(p);
    if (item.popup != nullptr) shortcut_items(*item.popup, items);
    if (const std::size_t tab = item.text.find('\t'); tab != std::string::npos)
      items.emplace_back(item.text.substr(tab + 1), item.id);
  }
}

// The commands the accelerators sent for the shortcut as spelt, typed as Qt gives a keyboard's
// key into the window.
std::vector<unsigned> commands_of_typed(ui::window_id window, const std::string& spelt, bool keypad) {
  ui::test::ClearCommandLog();
  EXPECT_TRUE(ui::test::PressShortcut(window, spelt, keypad)) << "one key";
  ui::test::Flush();
  std::vector<unsigned> sent;
  for (const ui::CommandRecord& record : ui::test::CommandLog())
    if (record.source == ui::CommandSource::accelerator) sent.push_back(record.id);
  return sent;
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

// Each key a menu item names after its text, typed as the text spells it, gives that item's
// command: on the main keyboard, or on the keypad where only the keypad's key has an entry.
TEST_F(Accelerators, EveryMenuItemsShortcutTextIsItsAccelerator) {
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    cancel_the_opening_dialogs();
    MainFrame& frame = *running.GetMainFrame();
    frame.SetFocus();
    std::vector<std::pair<std::string, unsigned>> items;
    shortcut_items(*frame.GetMenu(), items);
    ASSERT_FALSE(items.empty());
    for (const auto& [shown, id] : items) {
      SCOPED_TRACE(shown);
      std::string spelt = shown;
      std::erase(spelt, ' ');  // "Ctrl+ -" sets the minus apart
      std::vector<unsigned> sent = commands_of_typed(frame.id(), spelt, false);
      if (sent.empty()) sent = commands_of_typed(frame.id(), spelt, true);
      EXPECT_EQ(sent, std::vector<unsigned>{id});
    }
  });
}

TEST_F(Accelerators, TheKeysBesideTheMenusGiveTheirCommands) {
  const std::vector<key_case> table = keys_beside_the_menus();
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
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
    ui::test::ClearCommandLog();
    ui::test::TypeKeys(edit, "BN G");
    ui::test::Flush();
    for (const ui::CommandRecord& record : ui::test::CommandLog()) EXPECT_NE(record.source, ui::CommandSource::accelerator) << record.id;
    EXPECT_TRUE(control->GetText().ends_with("BN G")) << control->GetText();
    const std::vector<key_case> keys = keys_for_an_edit();
    std::vector<unsigned> expected;
    for (const key_case& k : keys) expected.push_back(k.flags & alt ? k.command : 0);
    EXPECT_EQ(commands_of_keys(edit, keys), expected);
  });
}

}  // namespace
