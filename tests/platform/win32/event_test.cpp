#include "platform/win32/event.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/win32/blocking_wait.h"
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

TEST(WaitForAny, GivesTheFirstSignalledEventAndTakesOnlyThat) {
  win32::event manual(true, false), first(false, false), second(false, false);
  EXPECT_EQ(win32::wait_for_any({&manual, &first, &second}, 0), -1);
  first.set();
  second.set();
  EXPECT_EQ(win32::wait_for_any({&manual, &first, &second}, 0), 1);
  EXPECT_FALSE(first.wait(0));  // the auto-reset event it gave was taken
  EXPECT_TRUE(second.wait(0));  // the later one was not
  manual.set();
  EXPECT_EQ(win32::wait_for_any({&manual, &first}, win32::infinite), 0);
  EXPECT_TRUE(manual.wait(0));  // a manual-reset event stays signalled
  EXPECT_EQ(win32::wait_for_any({&first, &second}, 1), -1);
}

// Each thread sets one of the events in turn; the wait on both ends every time, whichever
// thread sets and whenever it does.
TEST(WaitForAny, EndsWhenAnotherThreadSetsAnyOfThem) {
  win32::event a(false, false), b(false, false), go(false, false);
  std::thread other([&] {
    for (int i = 0; i < 200; ++i) {
      EXPECT_TRUE(go.wait(win32::infinite));
      (i % 2 == 0 ? a : b).set();
    }
  });
  for (int i = 0; i < 200; ++i) {
    go.set();
    EXPECT_EQ(win32::wait_for_any({&a, &b}, win32::infinite), i % 2);
  }
  other.join();
}

TEST(Event, WakersRunOnEverySetUntilRemoved) {
  win32::event e(false, false);
  int woken = 0;
  const int id = e.add_waker([&] { ++woken; });
  e.set();
  e.set();
  EXPECT_EQ(woken, 2);
  EXPECT_TRUE(e.wait(0));  // a waker consumes nothing
  e.remove_waker(id);
  e.set();
  EXPECT_EQ(woken, 2);
}

TEST(BlockingWait, GoesThroughTheCallingThreadsHookOnly) {
  win32::event e(true, true);
  int hooked = 0;
  const win32::blocking_wait_hook previous = win32::set_blocking_wait_hook([&](win32::waitable& object, std::uint32_t ms) {
    ++hooked;
    return object.wait(ms);
  });
  EXPECT_TRUE(win32::blocking_wait(e, 0));
  std::thread([&] { EXPECT_TRUE(win32::blocking_wait(e, 0)); }).join();  // no hook there
  EXPECT_EQ(hooked, 1);
  win32::set_blocking_wait_hook(previous);
  EXPECT_TRUE(win32::blocking_wait(e, 0));
  EXPECT_EQ(hooked, 1);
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
