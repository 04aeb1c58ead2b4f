#include <gtest/gtest.h>

#include "tests/platform/ui/harness/test.h"
#include "widgets/timer.h"

namespace {

struct counting_timer final : MyFC::Timer {
  std::vector<std::uint64_t> ticks;
  void OnTimer() override { ticks.push_back(ui::Now()); }
};

TEST(Timer, StartsWithASecondAndRestartsOnlyForANewInterval) {
  counting_timer t;
  EXPECT_EQ(t.GetInterval(), 1000u);
  EXPECT_EQ(t.Start(), 1u);
  EXPECT_EQ(t.Start(), 1u);  // already running: unchanged
  ui::test::Advance(600);
  t.SetInterval(1000);  // the same: nothing restarts
  ui::test::Advance(400);
  EXPECT_EQ(t.ticks, (std::vector<std::uint64_t>{1000}));
  ui::test::Advance(300);
  t.SetInterval(100);  // at 1300: the next tick 100 ms from now
  ui::test::Advance(250);
  EXPECT_EQ(t.ticks, (std::vector<std::uint64_t>{1000, 1400, 1500}));
  t.Enable(false);
  EXPECT_FALSE(t.IsRunning());
  ui::test::Advance(1000);
  EXPECT_EQ(t.ticks.size(), 3u);
}

TEST(Timer, AStoppedTimerOnlyStoresItsIntervalAndTwoTimersBothTick) {
  counting_timer a, b;
  a.SetInterval(30);
  EXPECT_FALSE(a.IsRunning());
  b.SetInterval(50);
  a.Enable(true);
  b.Start();
  ui::test::Advance(100);
  EXPECT_EQ(a.ticks, (std::vector<std::uint64_t>{30, 60, 90}));
  EXPECT_EQ(b.ticks, (std::vector<std::uint64_t>{50, 100}));
}

}  // namespace
