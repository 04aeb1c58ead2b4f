#include "platform/win32/thread.h"

#include <gtest/gtest.h>

#include <atomic>

#include "platform/win32/event.h"

namespace {

TEST(Thread, SuspendedThreadRunsOnlyAfterResume) {
  std::atomic<bool> ran{false};
  win32::thread t([&] {
    ran = true;
    return 7u;
  }, true);
  EXPECT_FALSE(ran);
  EXPECT_FALSE(t.is_finished());
  EXPECT_EQ(t.resume(), 1);
  EXPECT_EQ(t.wait(), 7u);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(t.is_finished());
  EXPECT_EQ(t.resume(), 0);
}

TEST(Thread, IsFinishedOnlyOnceTheBodyReturned) {
  win32::event release(true, false);
  win32::thread t([&] { return release.wait(win32::infinite) ? 1u : 0u; }, false);
  EXPECT_FALSE(t.is_finished());
  release.set();
  EXPECT_EQ(t.wait(), 1u);
  EXPECT_TRUE(t.is_finished());
}

TEST(Thread, BelowNormalPriorityRaisesOnlyThatThreadsNiceValue) {
  int offset_inside = 0;
  win32::thread t([&] {
    EXPECT_TRUE(win32::set_current_thread_priority(win32::thread_priority::below_normal));
    offset_inside = win32::current_thread_nice_offset();
    return 0u;
  }, false);
  t.wait();
  EXPECT_GT(offset_inside, 0);
  EXPECT_EQ(win32::current_thread_nice_offset(), 0);
}

TEST(Thread, ProcessorTimeGrowsWithWorkOnThisThread) {
  const std::uint64_t before = win32::current_thread_time();
  volatile std::uint64_t sink = 0;
  while (win32::current_thread_time() == before) sink = sink + 1;
  EXPECT_GT(win32::current_thread_time(), before);
}

}  // namespace
