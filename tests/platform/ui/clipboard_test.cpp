#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "platform/ui/clipboard.h"
#include "tests/platform/ui/harness/test.h"

namespace {

using ui::Clipboard;
using ui::test::ClipboardStep;

// As the program copies text: opened, emptied, set, closed also after an error.
bool copy(const std::string& text) {
  if (!Clipboard::Open(1)) return false;
  Clipboard::Empty();
  const bool set = Clipboard::SetText(text);
  Clipboard::Close();
  return set;
}

TEST(Clipboard, ChangesTakeEffectAtClose) {
  ASSERT_TRUE(copy("old"));
  ASSERT_TRUE(Clipboard::Open(1));
  EXPECT_FALSE(Clipboard::Open(2)) << "open already";
  Clipboard::Empty();
  Clipboard::SetText("new");
  EXPECT_EQ(ui::test::ClipboardText(), "old");
  EXPECT_TRUE(Clipboard::Close());
  EXPECT_EQ(ui::test::ClipboardText(), "new");
  EXPECT_FALSE(Clipboard::Close());
  EXPECT_FALSE(Clipboard::SetText("closed")) << "not open";
}

TEST(Clipboard, InjectedFailuresLeaveItClosed) {
  ASSERT_TRUE(copy("old"));
  ui::test::FailClipboard(ClipboardStep::open);
  EXPECT_FALSE(copy("new"));
  EXPECT_FALSE(ui::test::ClipboardIsOpen());
  EXPECT_EQ(ui::test::ClipboardText(), "old");

  ui::test::FailClipboard(ClipboardStep::set_text);
  EXPECT_FALSE(copy("new"));
  EXPECT_FALSE(ui::test::ClipboardIsOpen());
  EXPECT_EQ(ui::test::ClipboardText(), "") << "emptied before the failure";
  EXPECT_TRUE(copy("again")) << "a failure comes once";
}

TEST(Clipboard, TheRealQtClipboardHoldsTheText) {
  ui::test::UseRealClipboard(true);
  ASSERT_TRUE(copy("Adobe After Effects 6.5 Keyframe Data"));
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Adobe After Effects 6.5 Keyframe Data");
}

}  // namespace
