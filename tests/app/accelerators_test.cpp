// The application's accelerator tables, driven by Qt key events as a user's keys arrive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include "app/command_ids.h"
#include "app/resources/app_resources.h"
#include "platform/ui/accelerator.h"
#include "platform/ui/application.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/test.h"

namespace {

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

std::vector<unsigned> commands_of_keys(accelerator_app& app, ui::FrameWindow& frame, const std::vector<key_case>& keys) {
  std::vector<unsigned> got;
  app.commands().OnRange(1, 65535, [&](unsigned id) { got.push_back(id); });
  QWidget* widget = widget_titled("Tarnwick");
  EXPECT_NE(widget, nullptr);
  frame.SetFocus();
  std::vector<unsigned> per_key;
  for (const key_case& k : keys) {
    got.clear();
    QTest::keyClick(widget, k.key, k.modifiers);
    ui::test::Flush();
    per_key.push_back(got.size() == 1 ? got[0] : 0);
  }
  return per_key;
}

std::vector<key_case> main_table() {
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

TEST(Accelerators, EveryKeyOfTheMainTableGivesItsCommand) {
  const std::vector<key_case> table = main_table();
  accelerator_app app;
  ui::FrameWindow frame;
  app.frame = &frame;
  ASSERT_TRUE(frame.LoadFrame(app::IDR_MAINFRAME, app::AppResources()));
  const std::vector<unsigned> got = commands_of_keys(app, frame, table);
  for (std::size_t i = 0; i < table.size(); ++i) EXPECT_EQ(got[i], table[i].command) << "entry " << i;
}

TEST(Accelerators, TheMaskEditingTableGoesFirstWhileEditing) {
  accelerator_app app;
  ui::FrameWindow frame;
  app.frame = &frame;
  ASSERT_TRUE(frame.LoadFrame(app::IDR_MAINFRAME, app::AppResources()));
  const std::vector<key_case> keys = {{Qt::Key_B, Qt::NoModifier, 0}, {Qt::Key_G, Qt::NoModifier, 0},
                                      {Qt::Key_Space, Qt::NoModifier, 0}};
  EXPECT_EQ(commands_of_keys(app, frame, keys), (std::vector<unsigned>{ID_BEGIN_WORK_AREA, 0, ID_PLAY_OR_PAUSE}));
  app.editing = true;
  EXPECT_EQ(commands_of_keys(app, frame, keys), (std::vector<unsigned>{ID_TOOL_BRUSH, ID_TOOL_FILL, ID_TOOL_HAND}));
}

TEST(Accelerators, ADisabledFrameTranslatesNothing) {
  accelerator_app app;
  ui::FrameWindow frame;
  app.frame = &frame;
  ASSERT_TRUE(frame.LoadFrame(app::IDR_MAINFRAME, app::AppResources()));
  frame.EnableWindow(false);
  EXPECT_EQ(commands_of_keys(app, frame, {{Qt::Key_Home, Qt::NoModifier, 0}}), (std::vector<unsigned>{0}));
}

}  // namespace

namespace {

TEST(Accelerators, KeysTypedIntoAnEditReachNoTable) {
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
  for (const key_case& k : main_table()) {
    QTest::keyClick(native, k.key, k.modifiers);
    if ((k.modifiers & Qt::AltModifier) && k.command != 0) system_keys.push_back(k.command);
  }
  QTest::keyClicks(native, "BN G");
  ui::test::Flush();
  EXPECT_EQ(got, system_keys);
  EXPECT_TRUE(edit.GetText().ends_with("BN G")) << edit.GetText();
}

}  // namespace
