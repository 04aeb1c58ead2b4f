#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/ui/application.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/input.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/platform/ui/recording_window.h"

namespace {

// An edit that takes Enter and Escape itself, as an in-place editor does.
class committing_edit final : public ui::EditControl {
 public:
  std::vector<unsigned> taken;
  bool close_on_kill_focus = false;
  bool PreTranslateMessage(ui::Message& m) override {
    if (m.message != ui::WM_KEYDOWN || (m.wParam != ui::VK_RETURN && m.wParam != ui::VK_ESCAPE)) return false;
    taken.push_back(static_cast<unsigned>(m.wParam));
    return true;
  }

 protected:
  void OnKillFocus(ui::window_id) override {
    if (close_on_kill_focus) DestroyWindow();
  }
};

QLineEdit* line_edit(const char* title) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowTitle() == title && top->isVisible()) return top->findChild<QLineEdit*>();
  return nullptr;
}

TEST(EditControl, TypedKeysReachTheEditAndEnterAndEscapeItsPreTranslateMessage) {
  ui::Application app;
  ui_testing::recording_window parent;
  ASSERT_TRUE(parent.Create(nullptr, {0, 0, 200, 40}, {}, "edit"));
  committing_edit edit;
  ASSERT_TRUE(edit.Create(parent, {10, 10, 190, 30}, 1001));
  EXPECT_TRUE(ui::IsEditControl(edit.id()));
  EXPECT_FALSE(ui::IsEditControl(parent.id()));
  parent.logged = {ui::WM_COMMAND};
  edit.SetText("42");
  ASSERT_EQ(parent.log.size(), 1u);
  EXPECT_EQ(parent.log[0].wParam, 1001u | ui::WPARAM{ui::EN_CHANGE} << 16);
  EXPECT_EQ(parent.log[0].lParam, static_cast<ui::LPARAM>(edit.id()));
  edit.SetSel(0, -1);
  edit.SetFocus();
  QLineEdit* native = line_edit("edit");
  ASSERT_NE(native, nullptr);
  QTest::keyClicks(native, "150%");
  QTest::keyClick(native, Qt::Key_Return);
  QTest::keyClick(native, Qt::Key_Escape);
  ui::test::Flush();
  EXPECT_EQ(edit.GetText(), "150%");  // replaced the selected text
  EXPECT_EQ(edit.taken, (std::vector<unsigned>{ui::VK_RETURN, ui::VK_ESCAPE}));
  // The program's font, by its file and pixel size.
  edit.SetFont(gdi::CreateFontIndirect({-12, gdi::FW_NORMAL, false, "MS Sans Serif"}));
  EXPECT_EQ(native->font().pixelSize(), 12);
  EXPECT_EQ(native->font().family(), "DejaVu Sans");
}

TEST(EditControl, MayCloseItselfFromItsKillFocusHandler) {
  ui::Application app;
  ui_testing::recording_window parent;
  ASSERT_TRUE(parent.Create(nullptr, {0, 0, 200, 40}, {}, "closing"));
  committing_edit edit;
  ASSERT_TRUE(edit.Create(parent, {10, 10, 190, 30}, 1001));
  edit.close_on_kill_focus = true;
  edit.SetFocus();
  parent.SetFocus();
  EXPECT_FALSE(edit.exists());
  EXPECT_EQ(ui::GetFocus(), parent.id());
  ui::test::Flush();
}

}  // namespace
