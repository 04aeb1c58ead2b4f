#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/tw_action_queue.h"
#include "tests/model/document_fixture.h"
#include "tests/model/state_processor.h"

namespace {

using Names = std::vector<std::string>;

// Two segments on 20 frames of 8 x 6; the first, keyed at 5 over [2, 9), has motion over
// [3, 8) and a mask of one pixel, and a listener.
struct segment_fixture : test::document_fixture {
  segment_fixture() {
    set_frames(20);
    segment = &add_segment(5, 2, 9);
    other = &add_segment(12, 10, 15);
    auto data = std::make_shared<TWSegmentData>();
    data->backward.assign(2, types::identity<double>());
    data->forward.assign(3, types::identity<double>());
    segment->SetData(data);
    mask.fill(false);
    mask.set(3, 2, true);
    segment->SetMask(mask);
    segment->Interface().SetEventListener(&listener);
    forget();
  }
  TWSegmentInterface& face() { return segment->Interface(); }
  Names steps() { return UndoWatchItems(document.UndoQueue()); }
  void undo() { document.UndoQueue().Undo(); }
  void redo() { document.UndoQueue().Redo(); }

  TWSegment* segment;
  TWSegment* other;
  img::bitmask mask{8, 6};
  test::recording_segment_listener listener{notified};
};

TEST(SegmentInterface, SelectedIsActiveForEverySegment) {
  segment_fixture f;
  f.other->SetSelected(true);
  f.document.SetActiveSegment(0);
  for (TWSegment* s : {f.segment, f.other}) {
    EXPECT_EQ(s->Interface().IsSelected(), s->Interface().IsActive());
  }
  EXPECT_TRUE(f.face().IsActive());
  EXPECT_FALSE(f.other->Interface().IsActive());
}

struct ActionCase {
  const char* name;
  std::function<bool(segment_fixture&)> request;
  std::function<bool(segment_fixture&)> done;
  Names notified;
  bool refused_while_queued;
};

// Each setter on the idle segment: its step, its effect, what the listener heard; undo gives
// back the span, parameters, mask and motion of before, redo the change again. The same
// request on a queued segment.
TEST(SegmentInterface, SetterStepsUndoRedoAndWhileQueued) {
  const auto larger_blocks = [](segment_fixture& f) {
    SegmentParams p = f.segment->Parameters();
    p.ImageBlockSize = 250;
    return f.face().SetParameters(p);
  };
  const auto other_mask = [](segment_fixture& f) {
    img::bitmask m(8, 6);
    m.fill(false);
    m.set(1, 1, true);
    m.set(2, 1, true);
    return f.face().SetMask(m);
  };
  const ActionCase cases[] = {
      {"Adjust Segment", [](segment_fixture& f) { return f.face().SetTimeSpan({0, 12}); },
       [](segment_fixture& f) { return f.segment->TimeSpan() == Span{0, 12}; }, {"TimeSpanChanged"}, false},
      {"Change Parameters", larger_blocks,
       [](segment_fixture& f) {
         return f.segment->Parameters().ImageBlockSize == 100u && f.segment->DataSpan() == Span{5, 6};
       },
       {"DataSpanChanged"}, true},
      {"Change Mask", other_mask,
       [](segment_fixture& f) { return f.segment->Mask().count() == 2u && f.segment->DataSpan() == Span{5, 6}; },
       {"DataSpanChanged"}, true},
      {"Trim Data", [](segment_fixture& f) { return f.face().TrimData(); },
       [](segment_fixture& f) { return f.segment->DataSpan() == Span{4, 8}; }, {"DataSpanChanged"}, true},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    {
      segment_fixture f;
      f.segment->SetTimeSpan(4, 9);  // the motion reaches past the span
      f.forget();
      const Span span = f.segment->TimeSpan();
      const SegmentParams params = f.segment->Parameters();
      ASSERT_TRUE(c.request(f));
      EXPECT_TRUE(c.done(f));
      EXPECT_EQ(f.steps(), Names{c.name});
      EXPECT_EQ(f.notified, c.notified);
      f.undo();
      EXPECT_EQ(f.segment->TimeSpan(), span);
      EXPECT_TRUE(f.segment->Parameters() == params);
      EXPECT_EQ(f.segment->Mask().count(), 1u);
      EXPECT_TRUE(f.segment->Mask().get(3, 2));
      EXPECT_EQ(f.segment->DataSpan(), (Span{3, 8}));
      f.redo();
      EXPECT_TRUE(c.done(f));
    }
    segment_fixture f;
    test::state_processor processor;
    f.segment->SetTimeSpan(4, 9);
    ASSERT_TRUE(f.face().StartProcessing());
    ASSERT_TRUE(f.face().IsQueued());
    EXPECT_EQ(c.request(f), !c.refused_while_queued);
    if (c.refused_while_queued) {
      EXPECT_EQ(f.steps(), Names{"(Empty)"});
      EXPECT_EQ(f.segment->DataSpan(), (Span{3, 8}));
    }
  }
}

TEST(SegmentInterface, UnchangedRequestsRecordNothing) {
  segment_fixture f;
  EXPECT_FALSE(f.face().SetTimeSpan({2, 9}));
  EXPECT_EQ(f.steps(), Names{"(Empty)"});
  segment_fixture g;
  EXPECT_FALSE(g.face().SetParameters(g.segment->Parameters()));
  SegmentParams p = g.segment->Parameters();
  p.ImageBlockSize = 100;
  ASSERT_TRUE(g.face().SetParameters(p));
  p.ImageBlockSize = 250;  // limited to the 100 stored
  EXPECT_FALSE(g.face().SetParameters(p));
  EXPECT_EQ(g.steps(), Names{"Change Parameters"});
}

// The run is stopped before the record under it is replaced; a redo while the segment is
// queued again is refused and changes nothing.
TEST(SegmentInterface, UndoOfADataStepStopsTheRunFirst) {
  segment_fixture f;
  test::state_processor processor;
  SegmentParams p = f.segment->Parameters();
  p.ImageBlockSize = 12;
  ASSERT_TRUE(f.face().SetParameters(p));
  ASSERT_TRUE(f.face().StartProcessing());
  f.undo();
  EXPECT_FALSE(f.face().IsQueued());
  EXPECT_EQ(f.segment->DataSpan(), (Span{3, 8}));
  ASSERT_TRUE(f.face().StartProcessing());
  f.redo();
  EXPECT_NE(f.segment->Parameters().ImageBlockSize, 12u);
  EXPECT_EQ(f.steps(), Names{"(Empty)"});
  EXPECT_TRUE(f.face().IsQueued());
}

TEST(SegmentInterface, GettersAnswerFromTheSegment) {
  segment_fixture f;
  EXPECT_EQ(f.face().KeyFrame(), 5);
  EXPECT_EQ(f.face().TimeSpan(), (Span{2, 9}));
  EXPECT_EQ(f.face().DataSpan(), (Span{3, 8}));
  EXPECT_EQ(&f.face().Mask(), &f.segment->Mask());
  EXPECT_EQ(&f.face().Parameters(), &f.segment->Parameters());
  f.document.SetStartFrame(100);
  EXPECT_EQ(f.face().ShownTimeSpan(), (Span{102, 109}));
  ASSERT_TRUE(f.face().SetShownTimeSpan(100, 110));
  EXPECT_EQ(f.face().TimeSpan(), (Span{0, 10}));
}

}  // namespace
