#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ui/harness/test.h"
#include "platform/ui/timer.h"
#include "tests/platform/ui/recording_window.h"

namespace {

using ui_testing::recording_window;

std::vector<std::string> ticks;
ui::Timer made_before_qt([] { ticks.push_back("early " + std::to_string(ui::Now())); });

TEST(Timers, FireInOrderOnTheManualClockAndAResetIdRestarts) {
  ticks.clear();
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
  w.on_message = [&](unsigned m, ui::WPARAM id, ui::LPARAM) {
    if (m == ui::WM_TIMER) ticks.push_back("window " + std::to_string(id) + " " + std::to_string(ui::Now()));
  };
  w.SetTimer(1, 30);
  w.SetTimer(2, 50);
  made_before_qt.Start(40);
  ui::test::Advance(100);
  EXPECT_EQ(ticks, (std::vector<std::string>{"window 1 30", "early 40", "window 2 50", "window 1 60",
                                             "early 80", "window 1 90", "window 2 100"}));
  ticks.clear();
  w.KillTimer(2);
  made_before_qt.Stop();
  w.SetTimer(1, 25);  // the same id: a new period from now
  ui::test::Advance(24);
  EXPECT_TRUE(ticks.empty());
  ui::test::Advance(1);
  EXPECT_EQ(ticks, (std::vector<std::string>{"window 1 125"}));
}

}  // namespace
