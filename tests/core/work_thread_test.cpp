#include "core/work_thread.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/core/scripted_boxes.h"

namespace {

// A worker that records the items it processes. Item 100 waits for `gate`; item 200 polls
// `stop` until it is set; item 300 throws.
class RecordingWorker final : public CWorkThread<int> {
 public:
  RecordingWorker() { resume(); }
  ~RecordingWorker() { Shutdown(); }

  void Queue(std::vector<int> items) {
    Feed([&](WorkQueue<int>& queue) {
      queue.items().insert(queue.items().end(), items.begin(), items.end());
      return true;
    });
  }
  bool quitting() const { return quit; }
  bool IdleWithWorkPending() {
    std::lock_guard guard(lock());
    return !queue.empty() && IsIdle();
  }

  win32::event gate{true, false};
  win32::event entered{false, false};
  std::vector<int> processed;  // read only while the worker is idle or ended
  std::vector<bool> stop_at_start;

 protected:
  void Process(int& item) override {
    stop_at_start.push_back(stop);
    entered.set();
    if (item == 100) (void)gate.wait(win32::infinite);
    if (item == 200) {
      while (!stop) std::this_thread::yield();
    }
    if (item == 300) throw std::runtime_error("item 300 is bad");
    processed.push_back(item);
  }
};

TEST(WorkThread, ProcessesItemsInQueueOrder) {
  RecordingWorker worker;
  worker.Queue({3, 1, 2});
  worker.Queue({5});
  worker.WaitIdle();
  EXPECT_EQ(worker.processed, (std::vector<int>{3, 1, 2, 5}));
}

TEST(WorkThread, ShutdownFirstProcessesEveryQueuedItem) {
  RecordingWorker worker;
  worker.Queue({100});
  ASSERT_TRUE(worker.entered.wait(win32::infinite));
  worker.Queue({1, 2, 3});
  std::thread stopper([&] { EXPECT_TRUE(worker.Shutdown()); });
  while (!worker.quitting()) std::this_thread::yield();
  worker.gate.set();
  stopper.join();
  EXPECT_EQ(worker.processed, (std::vector<int>{100, 1, 2, 3}));
  EXPECT_TRUE(worker.IsIdle());
}

TEST(WorkThread, ItemsQueuedJustBeforeShutdownAreProcessed) {
  RecordingWorker worker;
  worker.WaitIdle();
  worker.Queue({7, 8});
  EXPECT_TRUE(worker.Shutdown());
  EXPECT_EQ(worker.processed, (std::vector<int>{7, 8}));
}

TEST(WorkThread, AnEmptyWorkerEndsAtOnceAndIsIdle) {
  RecordingWorker worker;
  EXPECT_TRUE(worker.Shutdown());
  EXPECT_TRUE(worker.is_finished());
  EXPECT_TRUE(worker.IsIdle());
  EXPECT_TRUE(worker.processed.empty());
}

TEST(WorkThread, IdleMeansNothingQueuedAndNothingRunning) {
  RecordingWorker worker;
  EXPECT_TRUE(worker.IsIdle());
  worker.Queue({100});
  EXPECT_FALSE(worker.IsIdle());
  ASSERT_TRUE(worker.entered.wait(win32::infinite));
  EXPECT_FALSE(worker.IsIdle());
  worker.gate.set();
  worker.WaitIdle();
  EXPECT_EQ(worker.processed, (std::vector<int>{100}));
}

// Work queued just as the worker runs out of it: idle must never be seen with an item pending,
// or a caller that waits for idle goes on before that item is processed.
TEST(WorkThread, IdleIsNeverSignalledWithWorkPending) {
  RecordingWorker worker;
  int seen = 0;
  for (int i = 0; i < 20000 && seen == 0; ++i) {
    worker.Queue({1000 + i});
    for (int spin = 0; spin < (i % 64); ++spin) {
      if (worker.IdleWithWorkPending()) ++seen;
    }
  }
  EXPECT_EQ(seen, 0);
}

TEST(WorkThread, StopAbandonsOnlyTheRunningItem) {
  RecordingWorker worker;
  worker.Queue({200});
  ASSERT_TRUE(worker.entered.wait(win32::infinite));
  worker.Queue({4});
  worker.Abandon();
  worker.WaitIdle();
  EXPECT_EQ(worker.processed, (std::vector<int>{200, 4}));
  EXPECT_EQ(worker.stop_at_start, (std::vector<bool>{false, false})) << "taking an item clears stop";
}

TEST(WorkThread, CancelAllDropsQueuedItemsAndWaitsForIdle) {
  RecordingWorker worker;
  worker.Queue({200, 5, 6});
  ASSERT_TRUE(worker.entered.wait(win32::infinite));
  worker.CancelAll([](WorkQueue<int>& queue) { queue.items().clear(); });
  EXPECT_TRUE(worker.IsIdle());
  EXPECT_EQ(worker.processed, (std::vector<int>{200}));
}

TEST(WorkThread, AFailingItemIsReportedInAWarningBoxAndWorkGoesOn) {
  test::scripted_boxes boxes;
  RecordingWorker worker;
  worker.Queue({1, 300, 300, 2});
  worker.WaitIdle();
  EXPECT_EQ(worker.processed, (std::vector<int>{1, 2}));
  const auto shown = boxes.shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "item 300 is bad");
  EXPECT_EQ(shown[0].icon, BoxIcon::warning);
  EXPECT_FALSE(worker.Shutdown()) << "join tells that a failure happened";
}

// A worker that forgets to shut down in its own destructor.
class ForgetfulWorker final : public CWorkThread<int> {
 public:
  ForgetfulWorker() { resume(); }

 protected:
  void Process(int&) override {}
};

TEST(WorkThread, DestroyingARunningWorkerWithoutShutdownIsRefusedLoudly) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH({ ForgetfulWorker worker; }, "destroyed without Shutdown");
}

TEST(WorkThread, RestartsThatFailAtOnceWaitLongerEachTime) {
  const struct {
    unsigned fast_failures;
    unsigned delay_ms;
  } cases[] = {{0, 0}, {1, 0}, {2, 50}, {3, 100}, {4, 200}, {8, 3200}, {9, 5000}, {40, 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fast_failures);
    EXPECT_EQ(mswin::restart_delay_ms(c.fast_failures), c.delay_ms);
  }
}

}  // namespace
