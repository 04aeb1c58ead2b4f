// The segment's data steps against the real processing thread: a record is never replaced
// while the tracker reads it without the lock.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/tw_action_queue.h"
#include "tests/tracking/log_capture.h"
#include "tests/tracking/processing_fixture.h"

namespace {

using test::processing_fixture;
using Names = std::vector<std::string>;

struct StepCase {
  const char* name;
  std::function<bool(TWSegment&)> request;
  // Redo installs the record that the run filled.
  bool redo_keeps_tracked_motion;
};

TEST(SegmentStepsDuringTracking, UndoStopsTheRunFirstAndRedoWaitsForIdle) {
  const StepCase cases[] = {
      {"Change Parameters",
       [](TWSegment& s) {
         SegmentParams p = s.Parameters();
         p.MaxAcceleration = 7;
         return s.Interface().SetParameters(p);
       },
       true},
      {"Change Mask",
       [](TWSegment& s) {
         img::bitmask m(processing_fixture::width, processing_fixture::height);
         m.assign(s.Mask());
         m.set(1, 1, true);
         return s.Interface().SetMask(m);
       },
       true},
      {"Trim Data", [](TWSegment& s) { return s.Interface().TrimData(); }, false},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    CaptureLog quiet;
    processing_fixture f(12, std::string("steps_during_tracking_") + std::to_string(&c - cases));
    const int k = 4;
    const std::string held = f.document.FrameFiles()[k];
    win32::event release(true, false);
    f.before_load = [&](const std::string& path) {
      if (path == held) (void)release.wait(win32::infinite);
    };
    f.shell.on_wait = [&] { release.set(); };
    TWSegment& s = f.add_segment(0, 0, 12);
    const std::shared_ptr<TWSegmentData> before = s.Data();
    ASSERT_TRUE(c.request(s));
    const std::shared_ptr<TWSegmentData> installed = s.Data();
    ASSERT_NE(installed, before);

    ASSERT_TRUE(s.StartProcessing());
    f.wait_for_posts(k);  // code 2 and frames 1 to k - 1: the tracker waits for frame k
    f.document.UndoQueue().Undo();
    EXPECT_EQ(s.State(), SegmentState::Idle);
    EXPECT_EQ(f.shell.calls_starting("SegmentProcessingEnded").size(), 1u);
    EXPECT_EQ(s.Data(), before);
    EXPECT_EQ(installed->forward.size(), static_cast<std::size_t>(k));  // tracked until the stop

    // Queued again: the redo is refused and changes nothing.
    ASSERT_TRUE(s.StartProcessing());
    f.document.UndoQueue().Redo();
    EXPECT_EQ(s.Data(), before);
    EXPECT_EQ(UndoWatchItems(f.document.UndoQueue()), Names{"(Empty)"});
    f.finish();
    EXPECT_EQ(s.State(), SegmentState::Idle);

    f.document.UndoQueue().Redo();
    EXPECT_EQ(UndoWatchItems(f.document.UndoQueue()), Names{c.name});
    if (c.redo_keeps_tracked_motion) {
      EXPECT_EQ(s.Data(), installed);
      EXPECT_EQ(s.DataSpan(), (Span{0, k}));
    }
  }
}

}  // namespace
