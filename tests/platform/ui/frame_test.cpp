#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>

#include "platform/gdi/text.h"
#include "platform/ui/application.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/resource_module.h"
#include "platform/ui/status_bar.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/platform/ui/recording_window.h"

namespace {

ui::ResourceModule frame_resources() {
  ui::ResourceModule module("test");
  module.AddString(ui::AFX_IDS_APP_TITLE, "Tarnwick");
  module.AddString(ui::AFX_IDS_IDLEMESSAGE, "Ready");
  module.AddString(57603, "Saves the project\nSave");
  auto menu = std::make_shared<ui::Menu>();
  auto file = std::make_shared<ui::Menu>();
  file->AppendMenu(ui::MF_STRING, 57603, "&Save\tCtrl+S");
  file->AppendMenu(ui::MF_STRING, 33000, "Coder");
  menu->AppendPopup("&File", file);
  module.AddMenu(128, menu);
  return module;
}

// As the main frame does for the compressor items.
class prompting_frame final : public ui::FrameWindow {
 public:
  void GetMessageString(unsigned id, std::string& text) const override {
    if (id >= 33000 && id <= 33099)
      text = "Compressor " + std::to_string(id - 33000);
    else
      FrameWindow::GetMessageString(id, text);
  }
};

struct frame_fixture : testing::Test {
  ui::Application app;
  ui::ResourceModule resources = frame_resources();
  prompting_frame frame;
  ui::StatusBar bar;

  void SetUp() override {
    ASSERT_TRUE(frame.LoadFrame(128, resources, {0, 0, 300, 200}));
    ASSERT_TRUE(bar.Create(frame));
    app.commands().On(57603, [] {});
    app.commands().On(33000, [] {});
  }
};

TEST_F(frame_fixture, LoadFrameTakesTitleAndMenuFromTheResources) {
  EXPECT_EQ(frame.GetWindowText(), "Tarnwick");
  ASSERT_NE(frame.GetMenu(), nullptr);
  EXPECT_EQ(frame.GetMenu()->GetSubMenu(0)->GetMenuItemID(0), 57603);
  // The client area is what the program asked for; the menu bar lies above it.
  EXPECT_EQ(frame.GetClientRect(), (gdi::rect{0, 0, 300, 200}));
}

// A frame that makes its child while being created, before LoadFrame gives it the menu bar.
class frame_with_early_child final : public ui::FrameWindow {
 public:
  ui::ChildWindow child;

 protected:
  int OnCreate() override { return child.Create(this, {0, 0, 50, 40}) ? 0 : -1; }
};

QWidget* top_level_titled(const char* title) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowTitle() == title && w->isVisible()) return w;
  return nullptr;
}

TEST(FrameMenu, ChildrenMadeBeforeTheMenuBarLieBelowIt) {
  ui::ResourceModule resources = frame_resources();
  resources.AddString(ui::AFX_IDS_APP_TITLE, "early child");
  frame_with_early_child frame;
  ASSERT_TRUE(frame.LoadFrame(128, resources, {0, 0, 300, 200}));
  QWidget* top = top_level_titled("early child");
  ASSERT_NE(top, nullptr);
  const QMenuBar* bar = top->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_GT(bar->height(), 0);
  for (const QWidget* w : top->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (w != bar && w->isVisible()) {
      EXPECT_EQ(w->geometry().top(), bar->height());
    }
  }
}

// Without a window manager (Xvfb alone) only the program can give a window the screen.
TEST(X11Desktop, AMaximizedFrameTakesTheScreensFreeAreaWithoutAWindowManager) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  ui::ResourceModule resources = frame_resources();
  resources.AddString(ui::AFX_IDS_APP_TITLE, "maximized");
  ui::FrameWindow frame;
  ASSERT_TRUE(frame.LoadFrame(128, resources, {0, 0, 300, 200}));
  frame.ShowMaximized();
  ui::test::Flush();
  QWidget* top = top_level_titled("maximized");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->geometry(), top->screen()->availableGeometry());
}

TEST_F(frame_fixture, TheHighlightedItemsPromptShowsAndTheIdleTextComesBackWhenTheMenuCloses) {
  frame.OnMenuSelect(57603);
  EXPECT_EQ(bar.GetPaneText(0), "Saves the project");
  frame.OnMenuSelect(33000);
  EXPECT_EQ(bar.GetPaneText(0), "Compressor 0");
  frame.SendMessage(ui::WM_IDLEUPDATECMDUI);  // idle while the menu is open keeps the prompt
  EXPECT_EQ(bar.GetPaneText(0), "Compressor 0");
  frame.OnMenuClosed();
  EXPECT_EQ(bar.GetPaneText(0), "Ready");
}

TEST_F(frame_fixture, IdleUpdateReachesEveryWindowAndSetsTheIdleText) {
  ui_testing::recording_window inner;
  ASSERT_TRUE(inner.Create(&frame, {0, 0, 10, 10}));
  inner.logged = {ui::WM_IDLEUPDATECMDUI};
  bar.SetPaneText(0, "busy");
  app.OnIdle(0);
  EXPECT_EQ(inner.log.size(), 1u);
  EXPECT_EQ(bar.GetPaneText(0), "Ready");
}

TEST_F(frame_fixture, TheStatusBarCommandHidesAndShowsTheBar) {
  const int height = bar.height();
  EXPECT_EQ(bar.GetWindowRect(), (gdi::rect{0, 200 - height, 300, 200}));
  EXPECT_EQ(ui::QueryCommand(frame, ui::ID_VIEW_STATUS_BAR).check, 1);
  frame.SendMessage(ui::WM_COMMAND, ui::ID_VIEW_STATUS_BAR);
  EXPECT_FALSE(bar.IsWindowVisible());
  EXPECT_EQ(ui::QueryCommand(frame, ui::ID_VIEW_STATUS_BAR).check, 0);
  frame.SendMessage(ui::WM_COMMAND, ui::ID_VIEW_STATUS_BAR);
  EXPECT_TRUE(bar.IsWindowVisible());
}

TEST_F(frame_fixture, StatusBarPixels) {
  bar.SetPaneText(0, "Ready");
  ui::test::Flush();
  const gdi::surface shown = ui::test::Snapshot(bar.id());
  const int w = shown.width(), h = shown.height();
  // The expected picture: face, the sunken pane, its text, the grip in the corner.
  gdi::surface expected(w, h);
  gdi::device_context dc(expected);
  gdi::FillSolidRect(dc, {0, 0, w, h}, ui::GetSysColor(ui::COLOR_BTNFACE));
  const gdi::rect pane{0, 2, w - ui::StatusBar::grip_size, h};
  gdi::Draw3dRect(dc, pane, ui::GetSysColor(ui::COLOR_BTNSHADOW), ui::GetSysColor(ui::COLOR_BTNHIGHLIGHT));
  gdi::SetBkMode(dc, gdi::TRANSPARENT);
  gdi::DrawText(dc, "Ready", {2, 3, pane.right - 2, h - 1}, gdi::DT_VCENTER | gdi::DT_SINGLELINE);
  ui::DrawSizeGrip(dc, {w - 12, h - 12, w, h});
  EXPECT_EQ(ui::test::Compare(shown, expected, "status-bar"), "");
  // The pane's frame in classic colours, spelled out.
  EXPECT_EQ(shown.pixel(0, 2), (gdi::surface_pixel{128, 128, 128, 0}));
  EXPECT_EQ(shown.pixel(5, h - 1), (gdi::surface_pixel{255, 255, 255, 0}));
  EXPECT_EQ(shown.pixel(5, 0), (gdi::surface_pixel{200, 208, 212, 0}));
  EXPECT_EQ(ui::test::Compare(ui::test::Presented(bar.id()), shown, "status-bar-presented"), "");
}

TEST(SysColor, ClassicValuesAndAChangeReachesEveryWindow) {
  EXPECT_EQ(ui::GetSysColor(ui::COLOR_BTNFACE), gdi::RGB(212, 208, 200));
  EXPECT_EQ(ui::GetSysColor(ui::COLOR_HIGHLIGHT), gdi::RGB(10, 36, 106));
  EXPECT_EQ(ui::GetSysColor(ui::COLOR_INFOBK), gdi::RGB(255, 255, 225));
  EXPECT_EQ(ui::GetSysColor(ui::COLOR_3DDKSHADOW), gdi::RGB(64, 64, 64));
  EXPECT_EQ(ui::GetSystemMetrics(ui::SM_CXVSCROLL), 17);
  ui_testing::recording_window top, child;
  ASSERT_TRUE(top.Create(nullptr, {0, 0, 50, 50}));
  ASSERT_TRUE(child.Create(&top, {0, 0, 10, 10}));
  top.logged = child.logged = {ui::WM_SYSCOLORCHANGE};
  const int index = ui::COLOR_BTNFACE;
  const gdi::colorref grey = gdi::RGB(1, 2, 3);
  ui::SetSysColors(1, &index, &grey);
  EXPECT_EQ(ui::GetSysColor(ui::COLOR_BTNFACE), grey);
  EXPECT_EQ(top.log.size(), 1u);
  EXPECT_EQ(child.log.size(), 1u);
}

}  // namespace
