#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "platform/ui/application.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/platform/ui/captured_failures.h"
#include "tests/platform/ui/recording_window.h"

namespace {

using ui_testing::recording_window;

TEST(Windows, IdsAreNeverReusedAndParentsGoBeforeTheirChildren) {
  std::vector<std::string> order;
  recording_window parent, child;
  ASSERT_TRUE(parent.Create(nullptr, {0, 0, 50, 50}));
  ASSERT_TRUE(child.Create(&parent, {0, 0, 10, 10}));
  const ui::window_id first = parent.id();
  parent.on_message = [&](unsigned m, ui::WPARAM, ui::LPARAM) {
    if (m == ui::WM_DESTROY) order.push_back("parent destroy");
    if (m == ui::WM_NCDESTROY) order.push_back("parent nc");
  };
  child.on_message = [&](unsigned m, ui::WPARAM, ui::LPARAM) {
    if (m == ui::WM_DESTROY) order.push_back("child destroy");
    if (m == ui::WM_NCDESTROY) order.push_back("child nc");
  };
  parent.DestroyWindow();
  EXPECT_EQ(order, (std::vector<std::string>{"parent destroy", "child destroy", "child nc", "parent nc"}));
  EXPECT_FALSE(child.exists());
  ui::test::Reset();
  recording_window again;
  ASSERT_TRUE(again.Create(nullptr, {0, 0, 5, 5}));
  EXPECT_GT(again.id(), first + 1);
}

TEST(Windows, TheCloseBoxAndTheExitCommandCloseAndTheMainWindowsEndQuits) {
  struct app_with_code : ui::Application {
  } app;
  for (bool by_command : {false, true}) {
    SCOPED_TRACE(by_command);
    recording_window w;
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 30, 30}, {}, "closing"));
    EXPECT_EQ(ui::MainWindowId(), w.id());
    w.logged = {ui::WM_CLOSE};
    if (by_command) {
      ui::PostCommand(w.id(), ui::ID_APP_EXIT);
    } else {
      for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowTitle() == "closing" && widget->isVisible()) widget->close();
    }
    ui::PostTask(w.id(), [] {});
    EXPECT_EQ(app.Run(), 0);  // ends with the main window
    EXPECT_EQ(w.log.size(), 1u);
    EXPECT_FALSE(w.exists());
    ui::test::Reset();
  }
}

// What a test leaves fails that test, or a later test meets it.
TEST(Windows, WhatATestLeavesBehindFailsItsEnd) {
  ui_testing::captured_failures failures;
  recording_window left;
  ASSERT_TRUE(left.Create(nullptr, {0, 0, 20, 20}, {}, "left open"));
  auto* orphan = new QWidget;  // a top-level widget nothing destroys
  orphan->setWindowTitle("orphan");
  ui::test::EndTest();
  delete orphan;
  EXPECT_EQ(failures.all(), (std::vector<std::string>{"window \"left open\" survived the test",
                                                      "Qt widget QWidget \"orphan\" survived the test"}));
  EXPECT_FALSE(left.exists());
  ui::test::EndTest();
  EXPECT_EQ(failures.all().size(), 2u);  // nothing more after a clean end
}

}  // namespace
