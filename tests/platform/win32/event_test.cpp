#include "platform/win32/event.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/win32/critical_section.h"

namespace {

TEST(Event, AutoResetReleasesOneWaitOnly) {
  win32::event e(false, false);
  EXPECT_FALSE(e.wait(0));
  e.set();
  EXPECT_TRUE(e.wait(0));
  EXPECT_FALSE(e.wait(0));
  EXPECT_FALSE(e.wait(1));
}

TEST(Event, ManualResetStaysSignalledUntilReset) {
  win32::event e(true, true);
  EXPECT_TRUE(e.wait(0));
  EXPECT_TRUE(e.wait(win32::infinite));
  e.reset();
  EXPECT_FALSE(e.wait(0));
}

TEST(Event, InfiniteWaitEndsWhenAnotherThreadSets) {
  win32::event request(false, false), answer(false, false);
  std::thread other([&] {
    EXPECT_TRUE(request.wait(win32::infinite));
    answer.set();
  });
  request.set();
  EXPECT_TRUE(answer.wait(win32::infinite));
  other.join();
}

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
  win32::critical_section section;
  section.lock();
  ASSERT_TRUE(section.try_lock());
  bool other_got_it = true;
  std::thread([&] { other_got_it = section.try_lock(); }).join();
  EXPECT_FALSE(other_got_it);
  section.unlock();
  section.unlock();
  std::thread([&] {
    other_got_it = section.try_lock();
    if (other_got_it) section.unlock();
  }).join();
  EXPECT_TRUE(other_got_it);
}

}  // namespace
