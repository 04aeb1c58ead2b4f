// Cancel All in the started application with the program's own processor: one segment held
// in its run, two waiting behind it.
#include <gtest/gtest.h>

#include "app/command_ids.h"
#include "app/main_frame.h"
#include "model/composition_document.h"
#include "platform/ui/test.h"
#include "tests/app/held_tracking.h"

namespace {

using namespace app_testing;

using CancelAll = held_tracking_fixture;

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
    reads.Hold(document.frameFiles[held_frame]);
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

}  // namespace
