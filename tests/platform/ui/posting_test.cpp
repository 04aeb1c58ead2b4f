#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <thread>
#include <vector>

#include "core/main_window.h"
#include "platform/ui/application.h"
#include "tests/platform/ui/harness/test.h"
#include "platform/win32/event.h"
#include "tests/platform/ui/recording_window.h"

namespace {

using ui_testing::recording_window;

// Counts how often tasks ran and how many were destroyed.
struct counted_task final : ui::Task {
  counted_task(std::atomic<int>& destroyed, std::function<void()> work) : destroyed(destroyed), work(std::move(work)) {}
  ~counted_task() override { ++destroyed; }
  void Execute() override { work(); }
  std::atomic<int>& destroyed;
  std::function<void()> work;
};

TEST(PostTask, FromFourThreadsEachRunsOnceInTheOrderOfItsPoster) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
  constexpr int per_thread = 500;
  std::vector<std::pair<int, int>> ran;  // (poster, sequence), UI thread only
  std::atomic<int> destroyed{0};
  std::vector<std::thread> posters;
  for (int t = 0; t < 4; ++t)
    posters.emplace_back([&, t] {
      for (int i = 0; i < per_thread; ++i)
        ui::PostTask(w.id(), std::make_unique<counted_task>(destroyed, [&ran, t, i] { ran.emplace_back(t, i); }));
    });
  for (std::thread& p : posters) p.join();
  ui::test::Flush();
  ASSERT_EQ(ran.size(), 4u * per_thread);
  std::map<int, int> next;
  for (const auto& [poster, sequence] : ran) EXPECT_EQ(sequence, next[poster]++);
  EXPECT_EQ(destroyed, 4 * per_thread);
}

TEST(PostTask, LeftoversAreDestroyedUnrun) {
  std::atomic<int> destroyed{0};
  int ran = 0;
  {
    recording_window w;
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
    const ui::window_id id = w.id();
    EXPECT_TRUE(ui::PostTask(id, std::make_unique<counted_task>(destroyed, [&] { ++ran; })));
    w.DestroyWindow();
    EXPECT_FALSE(ui::PostTask(id, std::make_unique<counted_task>(destroyed, [&] { ++ran; })));
    EXPECT_EQ(destroyed, 1);  // refused: destroyed at once
    ui::test::Flush();
  }
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(destroyed, 2);

  recording_window still;
  ASSERT_TRUE(still.Create(nullptr, {0, 0, 10, 10}));
  ui::PostTask(still.id(), std::make_unique<counted_task>(destroyed, [&] { ++ran; }));
  ui::test::Reset();  // as at shutdown
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(destroyed, 3);
}

TEST(PostTask, AThrowingTaskIsDestroyedAndTheNextOneRuns) {
  struct reporting_app : ui::Application {
    int reported = 0;
    void OnUncaughtException(std::exception_ptr) override { ++reported; }
  } app;
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
  std::atomic<int> destroyed{0};
  bool next_ran = false;
  ui::PostTask(w.id(), std::make_unique<counted_task>(destroyed, [] { throw std::runtime_error("broken"); }));
  ui::PostTask(w.id(), std::make_unique<counted_task>(destroyed, [&] { next_ran = true; }));
  ui::test::Flush();
  EXPECT_EQ(app.reported, 1);
  EXPECT_TRUE(next_ran);
  EXPECT_EQ(destroyed, 2);
}

TEST(PostTask, WakesTheMainWindowQueueWhichDrainsInOrder) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
  MainWindowQueue* queue_address = nullptr;
  MainWindowQueue queue([&] { ui::PostTask(w.id(), [&] { queue_address->ExecutePending(); }); });
  queue_address = &queue;
  struct append final : TWMessage {
    append(std::vector<int>& out, int v) : out(out), v(v) {}
    void Execute() override { out.push_back(v); }
    std::vector<int>& out;
    int v;
  };
  std::vector<int> order;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) queue.Post(std::make_unique<append>(order, i));
  });
  worker.join();
  ui::test::Flush();
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST(InvalidateFromAnyThread, AWorkersInvalidationRepaints) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
  ui::test::Flush();
  w.paints.clear();
  std::thread([&] { ui::InvalidateFromAnyThread(w.id()); }).join();
  ui::test::Flush();
  EXPECT_EQ(w.paints.size(), 1u);
}

TEST(PumpUntil, ReturnsOnAnotherThreadsEventAndDispatchesMeanwhile) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
  win32::event done(false, false);
  std::atomic<int> ran{0};
  std::thread worker([&] {
    for (int i = 0; i < 10; ++i) ui::PostTask(w.id(), [&] { ++ran; });
    while (ran < 10) std::this_thread::yield();  // the UI thread is pumping
    done.set();
  });
  EXPECT_TRUE(ui::PumpUntil(done));
  worker.join();
  EXPECT_EQ(ran, 10);
  EXPECT_FALSE(done.wait(0));  // the auto-reset event was consumed
}

// A worker posts its last news and then signals: the news is served before the pump returns,
// even when the signal is there before the pump first looks.
TEST(PumpUntil, DispatchesWhatWasPostedBeforeTheSignal) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
  win32::event done(true, false);
  int ran = 0;
  std::thread([&] {
    ui::PostTask(w.id(), [&] { ++ran; });
    done.set();
  }).join();
  EXPECT_TRUE(ui::PumpUntil(done));
  EXPECT_EQ(ran, 1);
}

TEST(ThreadSafeQueries, EnabledStateAndMainWindowFromAnotherThread) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
  w.EnableWindow(false);
  bool enabled = true;
  ui::window_id main = 0;
  std::thread([&] {
    enabled = ui::IsWindowEnabled(w.id());
    main = ui::MainWindowId();
  }).join();
  EXPECT_FALSE(enabled);
  EXPECT_EQ(main, w.id());
}

}  // namespace
