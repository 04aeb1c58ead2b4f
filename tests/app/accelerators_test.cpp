// The application's accelerator tables, driven by Qt key events as a user's keys arrive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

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
      {Qt::Key_N, ctrl, 57600},          {Qt::Key_O, ctrl, 57601},
      {Qt::Key_S, ctrl, 57603},          {Qt::Key_Z, ctrl, 57643},
      {Qt::Key_Backspace, alt, 57643},   {Qt::Key_Z, ctrl | shift, 57644},
      {Qt::Key_N, ctrl | shift, 32773},  {Qt::Key_Down, ctrl, 33122},
      {Qt::Key_Up, ctrl, 33123},         {Qt::Key_Return, none, 32774},
      {Qt::Key_Escape, none, 32814},     {Qt::Key_Delete, none, 57632},
      {Qt::Key_Space, none, 32877},
      {Qt::Key_0, pad, 32877},           {Qt::Key_Space, alt, 32878},
      {Qt::Key_Home, none, 33110},       {Qt::Key_Home, shift, 32874},
      {Qt::Key_Left, ctrl, 32872},       {Qt::Key_PageUp, none, 32872},
      {Qt::Key_Right, ctrl, 32871},      {Qt::Key_PageDown, none, 32871},
      {Qt::Key_End, shift, 32875},       {Qt::Key_End, none, 33111},
      {Qt::Key_I, none, 33112},          {Qt::Key_O, none, 33113},
      {Qt::Key_G, ctrl, 33119},          {Qt::Key_B, none, 33117},
      {Qt::Key_N, none, 33118},          {Qt::Key_BracketLeft, alt, 33120},
      {Qt::Key_BracketRight, alt, 33121}, {Qt::Key_Plus, pad, 33114},
      {Qt::Key_Minus, pad, 33115},       {Qt::Key_Home, ctrl | alt, 33116},
      {Qt::Key_M, none, 32801},          {Qt::Key_Plus, ctrl | pad, 32863},
      {Qt::Key_Plus, ctrl, 32863},       {Qt::Key_Minus, ctrl | pad, 32864},
      {Qt::Key_Minus, ctrl, 32864},      {Qt::Key_0, ctrl, 32865},
      {Qt::Key_0, ctrl | alt, 32866},
      // Exact modifiers: a key with one more than its entry gives nothing.
      {Qt::Key_M, ctrl, 0},              {Qt::Key_S, ctrl | alt, 0},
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
  EXPECT_EQ(commands_of_keys(app, frame, keys), (std::vector<unsigned>{33117, 0, 32877}));
  app.editing = true;
  EXPECT_EQ(commands_of_keys(app, frame, keys), (std::vector<unsigned>{32892, 32894, 32886}));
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
