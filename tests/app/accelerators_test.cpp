// The application's accelerator tables, driven through the running application by keys as a
// user's keyboard gives them to Qt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "app/resources/app_resources.h"
#include "model/composition_document.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/command.h"
#include "platform/ui/application.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/frame_window.h"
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

// The frame's own widget, which a user's keys reach.
QWidget* frame_widget(const MainFrame& frame) {
  const QString title = QString::fromStdString(frame.GetWindowText());
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == title) return w;
  return nullptr;
}

// The commands the accelerators sent for `keys`, typed as Qt gives a keyboard's key.
std::vector<unsigned> commands_of_typed(QWidget* target, const QKeySequence& keys, Qt::KeyboardModifiers more) {
  ui::test::ClearCommandLog();
  QTest::keyClick(target, keys[0].key(), keys[0].keyboardModifiers() | more);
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
    QWidget* target = frame_widget(frame);
    ASSERT_NE(target, nullptr);
    std::vector<std::pair<std::string, unsigned>> items;
    shortcut_items(*frame.GetMenu(), items);
    ASSERT_FALSE(items.empty());
    for (const auto& [shown, id] : items) {
      SCOPED_TRACE(shown);
      std::string spelt = shown;
      std::erase(spelt, ' ');  // "Ctrl+ -" sets the minus apart
      const QKeySequence keys = QKeySequence::fromString(QString::fromStdString(spelt), QKeySequence::PortableText);
      ASSERT_EQ(keys.count(), 1);
      std::vector<unsigned> sent = commands_of_typed(target, keys, Qt::NoModifier);
      if (sent.empty()) sent = commands_of_typed(target, keys, Qt::KeypadModifier);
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

// Keys typed into an edit, on a frame of its own with a copy of the application's
// PreTranslateMessage: through the running application, Alt's system keys typed into an edit do
// not yet reach the table in this harness.
namespace {
namespace edit_keys {

struct key_case {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  unsigned command;
};

QWidget* widget_titled(const QString& title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == title && w->isVisible()) return w;
  return nullptr;
}

// A frame translating table 128, and table 189 first while `editing` is set, as the
// application's PreTranslateMessage does: keys typed into an edit are the edit's.
struct accelerator_app final : ui::Application {
  ui::FrameWindow* frame = nullptr;
  bool editing = false;
  bool PreTranslateMessage(ui::Message& message) override {
    if (message.message == ui::WM_KEYDOWN && frame->IsWindowEnabled() && ui::IsEditControl(message.window))
      return ui::FromId(message.window)->PreTranslateMessage(message);
    const ui::AcceleratorTable* mask = app::AppResources().LoadAccelerators(app::IDR_MASK_EDITING);
    if (editing && ui::TranslateAccelerator(*frame, *mask, message)) return true;
    return Application::PreTranslateMessage(message);
  }
};

std::vector<key_case> qt_main_table() {
  const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier,
                              alt = Qt::AltModifier, pad = Qt::KeypadModifier;
  return {
      {Qt::Key_N, ctrl, ID_FILE_NEW},                    {Qt::Key_O, ctrl, ID_FILE_OPEN},
      {Qt::Key_S, ctrl, ID_FILE_SAVE},                   {Qt::Key_Z, ctrl, ID_EDIT_UNDO},
      {Qt::Key_Backspace, alt, ID_EDIT_UNDO},            {Qt::Key_Z, ctrl | shift, ID_EDIT_REDO},
      {Qt::Key_N, ctrl | shift, ID_NEW_SEGMENT},         {Qt::Key_Down, ctrl, ID_ACTIVATE_BELOW},
      {Qt::Key_Up, ctrl, ID_ACTIVATE_ABOVE},             {Qt::Key_Return, none, ID_PROCESS},
      {Qt::Key_Escape, none, ID_CANCEL},                 {Qt::Key_Delete, none, ID_EDIT_CLEAR},
      {Qt::Key_Space, none, ID_PLAY_OR_PAUSE},
      {Qt::Key_0, pad, ID_PLAY_OR_PAUSE},                {Qt::Key_Space, alt, ID_PLAY_BACKWARD_OR_PAUSE},
      {Qt::Key_Home, none, ID_FIRST_FRAME},              {Qt::Key_Home, shift, ID_WORK_AREA_START},
      {Qt::Key_Left, ctrl, ID_PREVIOUS_FRAME},           {Qt::Key_PageUp, none, ID_PREVIOUS_FRAME},
      {Qt::Key_Right, ctrl, ID_NEXT_FRAME},              {Qt::Key_PageDown, none, ID_NEXT_FRAME},
      {Qt::Key_End, shift, ID_WORK_AREA_END},            {Qt::Key_End, none, ID_LAST_FRAME},
      {Qt::Key_I, none, ID_SEGMENT_BACK_END},            {Qt::Key_O, none, ID_SEGMENT_FRONT_END},
      {Qt::Key_G, ctrl, ID_GO_TO_FRAME},                 {Qt::Key_B, none, ID_BEGIN_WORK_AREA},
      {Qt::Key_N, none, ID_END_WORK_AREA},               {Qt::Key_BracketLeft, alt, ID_SET_SEGMENT_BACK},
      {Qt::Key_BracketRight, alt, ID_SET_SEGMENT_FRONT}, {Qt::Key_Plus, pad, ID_TRACKLINE_ZOOM_IN},
      {Qt::Key_Minus, pad, ID_TRACKLINE_ZOOM_OUT},       {Qt::Key_Home, ctrl | alt, ID_TRACKLINE_FIT},
      {Qt::Key_M, none, ID_DISPLAY_EDIT_MASK},           {Qt::Key_Plus, ctrl | pad, ID_VIEW_ZOOMIN},
      {Qt::Key_Plus, ctrl, ID_VIEW_ZOOMIN},              {Qt::Key_Minus, ctrl | pad, ID_VIEW_ZOOMOUT},
      {Qt::Key_Minus, ctrl, ID_VIEW_ZOOMOUT},            {Qt::Key_0, ctrl, ID_VIEW_FITONSCREEN},
      {Qt::Key_0, ctrl | alt, ID_VIEW_ACTUALPIXELS},
      // "+" as a US keyboard types it, with Shift; the keypad's "*" fits as Ctrl+0 does.
      {Qt::Key_Plus, ctrl | shift, ID_VIEW_ZOOMIN},      {Qt::Key_Asterisk, ctrl | pad, ID_VIEW_FITONSCREEN},
      // Exact modifiers: a key with one more than its entry gives nothing.
      {Qt::Key_M, ctrl, 0},                              {Qt::Key_S, ctrl | alt, 0},
      {Qt::Key_Plus, none, 0},
  };
}

TEST(AcceleratorsInAnEdit, KeysTypedIntoAnEditReachNoTable) {
  accelerator_app app;
  ui::FrameWindow frame;
  app.frame = &frame;
  app.editing = true;
  ASSERT_TRUE(frame.LoadFrame(app::IDR_MAINFRAME, app::AppResources()));
  ui::EditControl edit;
  ASSERT_TRUE(edit.Create(frame, {0, 0, 200, 20}, 1001));
  std::vector<unsigned> got;
  app.commands().OnRange(1, 65535, [&](unsigned id) { got.push_back(id); });
  edit.SetFocus();
  QLineEdit* native = widget_titled("Tarnwick")->findChild<QLineEdit*>();
  ASSERT_NE(native, nullptr);
  // Only key downs are the edit's: Alt's system keys still reach the table, as on Windows.
  std::vector<unsigned> system_keys;
  for (const key_case& k : qt_main_table()) {
    QTest::keyClick(native, k.key, k.modifiers);
    if ((k.modifiers & Qt::AltModifier) && k.command != 0) system_keys.push_back(k.command);
  }
  QTest::keyClicks(native, "BN G");
  ui::test::Flush();
  EXPECT_EQ(got, system_keys);
  EXPECT_TRUE(edit.GetText().ends_with("BN G")) << edit.GetText();
}

}  // namespace edit_keys
}  // namespace
