// The root window of a tree: native children, scroll notifications, tool-tips, cursors, idle
// updates and its back buffer.
#include <gtest/gtest.h>

#include "platform/ui/cursor.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/frame_window.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/widgets/recording_widget.h"
#include "widgets/native_window.h"
#include "widgets/panel.h"

namespace {

using widgets_testing::recording_widget;

struct scroll_bar final : MyFC::Window<ui::ScrollBarControl> {
  explicit scroll_bar(unsigned style = 0) : Window(style) {}
  std::vector<std::pair<unsigned, int>> notified;
  [[nodiscard]] gdi::rect GetBounds() const override { return {10, 80, 190, 92}; }
  void OnScroll(const MyFC::ScrollEvent& event) override { notified.emplace_back(event.code, event.position); }
};

struct sizing_widget final : recording_widget {
  bool OnSetCursor(gdi::point) override {
    ui::SetCursor(ui::Cursor::size_we);
    return true;
  }
};

TEST(RootWindow, MakesPlacesShowsAndDestroysItsNativeChildren) {
  widgets_testing::test_root<> root;
  MyFC::Panel panel;
  scroll_bar bar;
  panel.SetBounds({0, 0, 200, 100});
  panel.AddChild(&bar);
  root.AddChild(&panel);
  ASSERT_FALSE(bar.exists());
  ASSERT_TRUE(root.Open());
  ASSERT_TRUE(bar.exists());
  EXPECT_EQ(bar.ui::Window::GetParent(), &root);
  EXPECT_EQ(bar.GetWindowRect(), (gdi::rect{10, 80, 190, 92}));

  panel.SetVisible(false);
  EXPECT_FALSE(bar.IsWindowVisible());
  panel.SetVisible(true);
  EXPECT_TRUE(bar.IsWindowVisible());

  root.DestroyWindow();
  EXPECT_FALSE(bar.exists());
}

struct edit_in_tree final : MyFC::Window<ui::EditControl> {
  [[nodiscard]] gdi::rect GetBounds() const override { return {10, 10, 110, 30}; }
};

TEST(RootWindow, GivesANativeEditTheTreesFontWhenItIsMadeAndWhenTheFontChanges) {
  widgets_testing::test_root<> root;
  edit_in_tree edit;
  root.AddChild(&edit);
  root.SetFont(gdi::CreateFontIndirect({.lfHeight = -12, .lfFaceName = "MS Sans Serif"}));
  ASSERT_TRUE(root.Open());
  EXPECT_EQ(ui::test::ShownFontHeight(edit.id()), 12);
  root.SetFont(gdi::CreateFontIndirect({.lfHeight = -9, .lfFaceName = "MS Sans Serif"}));
  EXPECT_EQ(ui::test::ShownFontHeight(edit.id()), 9);
}

TEST(RootWindow, ForwardsAScrollBarsNotificationToTheBarWithTheWholePosition) {
  widgets_testing::test_root<> root;
  scroll_bar bar(ui::SBS_VERT);
  EXPECT_TRUE(bar.vertical());
  root.AddChild(&bar);
  ASSERT_TRUE(root.Open());
  const auto from_bar = static_cast<ui::LPARAM>(bar.id());
  root.SendMessage(ui::WM_HSCROLL, ui::scroll_wparam(ui::SB_THUMBTRACK, 70000), from_bar);
  root.SendMessage(ui::WM_VSCROLL, ui::scroll_wparam(ui::SB_LINEDOWN, 0), from_bar);
  root.SendMessage(ui::WM_HSCROLL, ui::scroll_wparam(ui::SB_LINEUP, 0), 0);  // the window's own bar
  EXPECT_EQ(bar.notified, (std::vector<std::pair<unsigned, int>>{{ui::SB_THUMBTRACK, 70000}, {ui::SB_LINEDOWN, 0}}));
}

TEST(RootWindow, ShowsTheToolTipTextOfTheControlUnderThePointerOrOfItsContainers) {
  widgets_testing::test_root<> root;
  recording_widget named{"Zoom In (+)"}, unnamed;
  named.SetBounds({0, 0, 50, 50});
  unnamed.SetBounds({100, 0, 150, 50});
  root.AddChild(&named);
  root.AddChild(&unnamed);
  ASSERT_TRUE(root.Open());
  ui::test::MouseMove(root.id(), {10, 10});
  ui::test::Advance(ui::tool_tip_delay_ms);
  ASSERT_TRUE(root.GetToolTip()->shown());
  EXPECT_EQ(root.GetToolTip()->text(), "Zoom In (+)");
  ui::test::MouseMove(root.id(), {110, 10});
  ui::test::Advance(ui::tool_tip_delay_ms);
  EXPECT_FALSE(root.GetToolTip()->shown());  // the root has no text
}

TEST(RootWindow, AsksTheControlUnderThePointerForTheCursorElseUsesTheClassCursor) {
  widgets_testing::test_root<> root;
  sizing_widget grip;
  grip.SetBounds({0, 0, 20, 20});
  root.AddChild(&grip);
  ASSERT_TRUE(root.Open());
  ui::test::MouseMove(root.id(), {5, 5});
  EXPECT_EQ(ui::GetCursor(), ui::Cursor::size_we);
  ui::test::MouseMove(root.id(), {50, 50});
  EXPECT_EQ(ui::GetCursor(), ui::Cursor::arrow);
}

TEST(RootWindow, SendsTheIdleUpdateToEveryControl) {
  widgets_testing::test_root<ui::FrameWindow> root;
  MyFC::Panel panel;
  recording_widget inner, hidden;
  hidden.SetVisible(false);
  panel.AddChild(&inner);
  panel.AddChild(&hidden);
  root.AddChild(&panel);
  ASSERT_TRUE(root.Open());
  root.SendMessage(ui::WM_IDLEUPDATECMDUI);
  EXPECT_EQ(inner.log, (std::vector<std::string>{"update"}));
  EXPECT_EQ(hidden.log, (std::vector<std::string>{"update"}));
  EXPECT_EQ(root.GetCommandTarget(), static_cast<ui::CommandTarget*>(&root));
}

TEST(RootWindow, KeepsItsBackBufferAsLargeAsTheClientAreaAndShowsWhatTheTreePainted) {
  widgets_testing::test_root<> root;
  recording_widget child;
  child.SetBounds({0, 0, 250, 20});
  root.AddChild(&child);
  ASSERT_TRUE(root.Open(200, 100));
  EXPECT_EQ(root.GetMemoryDC().target().width(), 200);
  root.MoveWindow({0, 0, 300, 150});
  EXPECT_EQ(root.GetMemoryDC().target().width(), 300);
  EXPECT_EQ(root.GetMemoryDC().target().height(), 150);
  ui::test::Flush();
  const gdi::surface shown = ui::test::Snapshot(root.id());
  EXPECT_EQ(shown.pixel(240, 10), (gdi::surface_pixel{255, 0, 0, 0}));
  EXPECT_EQ(root.GetMemoryDC().target().pixel(240, 10), shown.pixel(240, 10));
}

}  // namespace
