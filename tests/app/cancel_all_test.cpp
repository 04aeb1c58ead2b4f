// Cancelling the processing in the started application, with the program's own processor: Cancel
// All with one segment held in its run and two waiting behind it, Close Project's wait, and the
// wait of a segment's own cancel behind the waiting dialog.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "model/composition_document.h"
#include "model/segment_processor.h"
#include "platform/ui/popup_menu.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/held_tracking.h"

namespace {

using namespace app_testing;

using CancelAll = held_tracking_fixture;
using CloseWhileTracking = held_tracking_fixture;
using CancelWhileTracking = held_tracking_fixture;

// Ends the test program with a message when the guarded step has not returned within a minute:
// a user-interface thread and a worker waiting for each other would hang it for good.
class deadlock_guard {
 public:
  explicit deadlock_guard(const char* what)
      : watch_([this, what] {
          std::unique_lock lock(lock_);
          if (changed_.wait_for(lock, std::chrono::minutes(1), [this] { return ended_; })) return;
          std::fprintf(stderr, "deadlock: %s\n", what);
          std::_Exit(EXIT_FAILURE);
        }) {}
  ~deadlock_guard() {
    {
      std::lock_guard guard(lock_);
      ended_ = true;
    }
    changed_.notify_all();
    watch_.join();
  }
  deadlock_guard(const deadlock_guard&) = delete;
  deadlock_guard& operator=(const deadlock_guard&) = delete;

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool ended_ = false;
  std::thread watch_;
};

// The run's stop is asked for, not waited for: the command returns while the tracker is still
// held inside a frame read, the waiting segments are idle at once, and the running one once its
// run has unwound, with the frames it computed before the stop.
TEST_F(CancelAll, StopsTheRunWithoutWaitingEmptiesTheQueueAndKeepsTheComputedFrames) {
  constexpr int held_frame = 4;
  const std::string first = write_sequence();
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    running.LoadSequence(first);
    CompositionDocument& document = *running.document();
    ASSERT_EQ(document.FrameCount(), frames);
    reads.Hold(document.FrameFiles()[held_frame]);
    for (int i = 0; i < 3; ++i) {
      command(running, ID_NEW_SEGMENT);
      document.SegmentAt(0).Interface().SetMask(centre_mask());
    }
    const Span untracked = document.SegmentAt(1).DataSpan();
    ASSERT_EQ(document.SegmentAt(0).TimeSpan(), (Span{0, 6}));

    command(running, ID_PROCESS_ALL);  // from the top row down
    TWSegment &tracked = document.SegmentAt(0), &second = document.SegmentAt(1), &third = document.SegmentAt(2);
    ASSERT_TRUE(WaitUntilTrackerHeld(tracked, held_frame));
    ASSERT_EQ(tracked.State(), SegmentState::TrackingForward);
    ASSERT_EQ(second.State(), SegmentState::Queued);
    ASSERT_EQ(third.State(), SegmentState::Queued);
    ASSERT_TRUE(enabled(running, ID_CANCEL_ALL));

    command(running, ID_CANCEL_ALL);
    EXPECT_TRUE(reads.holding()) << "Cancel All waited for the tracker's run to end";
    EXPECT_EQ(second.State(), SegmentState::Idle);
    EXPECT_EQ(third.State(), SegmentState::Idle);
    EXPECT_NE(tracked.State(), SegmentState::Idle) << "idle before its run ended";

    reads.Release();
    ASSERT_TRUE(ui::test::WaitFor([&] { return tracked.State() == SegmentState::Idle; }));
    ASSERT_TRUE(ui::test::Hold(workers.processor().IdleEvent()));
    ui::test::Flush();
    EXPECT_FALSE(reads.timed_out());
    EXPECT_EQ(tracked.DataSpan(), (Span{0, held_frame})) << "the frames computed before the stop, and no more";
    EXPECT_EQ(second.DataSpan(), untracked);
    EXPECT_EQ(third.DataSpan(), untracked);
    for (const TWSegment* s : {&tracked, &second, &third}) EXPECT_EQ(s->State(), SegmentState::Idle);
    EXPECT_FALSE(enabled(running, ID_CANCEL_ALL));
  });
}

// The close waits for the processor as it stops; a box the tracker raises meanwhile is shown and
// answered inside that wait, and the close then goes on.
TEST_F(CloseWhileTracking, TheWaitForTheProcessorServesAWorkersBoxRaisedMeanwhile) {
  const std::string first = write_sequence();
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    running.LoadSequence(first);
    CompositionDocument& document = *running.document();
    reads.Hold(document.FrameFiles()[0]);  // the key frame, which the tracker reads before any prefetch
    command(running, ID_NEW_SEGMENT);
    TWSegment& segment = document.SegmentAt(0);
    segment.Interface().SetMask(centre_mask());
    document.UndoQueue().SetSavePoint();
    command(running, ID_PROCESS);
    ASSERT_TRUE(WaitUntilTrackerHeld(segment, segment.DataSpan().last));

    ui::test::ExpectPrompt(ui::test::TextContains("Close anyway?"), [this](const ui::test::Prompt&) {
      reads.Fail();
      return ui::IDOK;
    });
    ui::test::ExpectPrompt(ui::test::TextContains("the test refused to read"), ui::IDOK);
    {
      const deadlock_guard guard("Close Project's wait for the processor did not serve the tracker's box");
      command(running, ID_FILE_CLOSE);
    }
    EXPECT_TRUE(ui::test::AllPromptsCame());
    EXPECT_EQ(document.FrameCount(), 0);
    EXPECT_FALSE(IsProcessing());
  });
}

// The window that says the segment's calculation is stopping, if one is shown.
constexpr const char* waiting_text = "Stopping calculation of segment...";

struct waiting_dialog_seen {
  bool visible = false;
  bool modeless = false;
  std::string caption;
  bool main_window_enabled = true;
};

// Deleting a segment whose tracker is inside a frame read waits behind the waiting dialog; the
// read is let go from another thread, and the wait must then serve the run's final status message
// whenever it arrives against the processor's idle event: the delete returns with the segment
// idle. Run many times, as the order of the two on the processor's side is a matter of timing.
TEST_F(CancelWhileTracking, DeleteWaitsBehindTheWaitingDialogUntilTheSegmentIsIdle) {
  constexpr int held_frame = 4, rounds = 50;
  const std::string first = write_sequence();
  Tarnwick app(cache);
  run_app(app, {}, [&](Tarnwick& running) {
    running.LoadSequence(first);
    CompositionDocument& document = *running.document();
    const ui::window_id main_window = running.GetMainFrame()->id();
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      tracking_cache.Purge();
      reads.Hold(document.FrameFiles()[held_frame]);
      command(running, ID_NEW_SEGMENT);
      TWSegment& segment = document.SegmentAt(0);
      segment.Interface().SetMask(centre_mask());
      command(running, ID_PROCESS);
      ASSERT_TRUE(WaitUntilTrackerHeld(segment, held_frame));

      std::optional<waiting_dialog_seen> seen;
      std::thread releaser([&] {
        while (ui::IsWindowEnabled(main_window)) std::this_thread::yield();
        ui::PostTask(main_window, [&] {
          const ui::test::ShownDialog dialog("", waiting_text);
          seen.emplace();
          seen->main_window_enabled = ui::IsWindowEnabled(main_window);
          seen->visible = dialog.shown();
          seen->modeless = dialog.modeless();
          seen->caption = dialog.caption();
        });
        reads.Release();
      });
      {
        const deadlock_guard guard("deleting a segment being tracked never returned");
        command(running, ID_EDIT_CLEAR);
      }
      releaser.join();
      EXPECT_EQ(segment.State(), SegmentState::Idle);
      ASSERT_TRUE(seen.has_value()) << "the wait served nothing posted meanwhile";
      EXPECT_TRUE(seen->visible);
      EXPECT_TRUE(seen->modeless);
      EXPECT_EQ(seen->caption, "Tarnwick");
      EXPECT_FALSE(seen->main_window_enabled);
      EXPECT_TRUE(ui::IsWindowEnabled(main_window));
      EXPECT_FALSE(ui::test::ShownDialog("", waiting_text).shown()) << "the waiting dialog outlived the wait";
      EXPECT_EQ(document.SegmentCount(), 0);
      ASSERT_TRUE(ui::test::Hold(workers.processor().IdleEvent()));
      ASSERT_TRUE(ui::test::WaitFor([&] { return workers.prefetcher().IsIdle(); }));
      if (HasFatalFailure()) return;
    }
    EXPECT_FALSE(reads.timed_out());
  });
}

}  // namespace
