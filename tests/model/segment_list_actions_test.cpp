#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "compositor/mask_warp.h"
#include "model/composition_document.h"
#include "model/segment_processor.h"
#include "model/tw_action_queue.h"
#include "tests/model/document_fixture.h"
#include "tests/model/state_processor.h"

namespace {

using test::document_fixture;
using test::state_processor;
using Names = std::vector<std::string>;

// Three segments A, B, C at indices 0, 1, 2 on 20 frames, keyed at 2, 8, 14.
struct list_fixture : document_fixture {
  list_fixture() {
    set_frames(20);
    a = &add_segment(2, 0, 6);
    b = &add_segment(8, 4, 12);
    c = &add_segment(14, 10, 18);
  }
  std::vector<TWSegment*> order() const {
    std::vector<TWSegment*> list;
    for (int i = 0; i < document.SegmentCount(); ++i) list.push_back(&document.SegmentAt(i));
    return list;
  }
  // SegmentsChanged once and ActiveSegmentChanged at least once since the last look.
  void expect_list_notifications() {
    EXPECT_EQ(std::count(notified.begin(), notified.end(), "SegmentsChanged"), 1);
    EXPECT_GE(std::count(notified.begin(), notified.end(), "ActiveSegmentChanged"), 1);
    notified.clear();
  }
  TWCompInterface& composition() { return document.CompositionInterface(); }
  void undo() { document.UndoQueue().Undo(); }
  void redo() { document.UndoQueue().Redo(); }
  TWSegment* a;
  TWSegment* b;
  TWSegment* c;
};

TEST(SegmentListActions, CreateGoesToTheTopAndIsActive) {
  list_fixture f;
  f.document.SetActiveSegment(1);
  f.forget();
  ASSERT_TRUE(f.composition().CreateSegment(5, false));
  TWSegment* made = &f.document.SegmentAt(0);
  EXPECT_EQ(f.order(), (std::vector<TWSegment*>{made, f.a, f.b, f.c}));
  EXPECT_EQ(f.document.ActiveSegment(), 0);
  // The new segment covers 5 frames either side of its key and is preferred where it overlaps.
  EXPECT_EQ(f.document.SegmentMap()[4], 0);
  f.expect_list_notifications();
  f.undo();
  EXPECT_EQ(f.order(), (std::vector<TWSegment*>{f.a, f.b, f.c}));
  // The created segment was active and is deselected before it leaves.
  EXPECT_EQ(f.document.ActiveSegment(), -1);
  f.expect_list_notifications();
  f.redo();
  EXPECT_EQ(&f.document.SegmentAt(0), made);
  EXPECT_EQ(f.document.ActiveSegment(), 0);
  f.expect_list_notifications();
  EXPECT_EQ(UndoWatchItems(f.document.UndoQueue()), Names{"Create Segment"});
}

TEST(SegmentListActions, CreateCopiesTheActiveSegmentWhenAsked) {
  list_fixture f;
  SegmentParams params = f.b->Parameters();
  params.ImageBlockSize = 12;
  f.b->SetParameters(params);
  f.document.SetActiveSegment(1);
  ASSERT_TRUE(f.composition().CreateSegment(10, true));
  EXPECT_EQ(f.document.SegmentAt(0).Parameters().ImageBlockSize, 12u);
  EXPECT_EQ(f.document.SegmentAt(0).TimeSpan(), (Span{6, 14}));
  ASSERT_TRUE(f.composition().CreateSegment(10, false));
  EXPECT_EQ(f.document.SegmentAt(0).Parameters().ImageBlockSize, f.document.DefaultParameters().ImageBlockSize);
  EXPECT_EQ(f.document.SegmentAt(0).TimeSpan(), (Span{5, 16}));
}

TEST(SegmentListActions, TheNewMaskIsTheShownOneWarpedByTheDisplayInterpolation) {
  img::bitmask shown(8, 6);
  shown.fill(false);
  for (std::uint32_t x = 2; x < 5; ++x) shown.set(x, 3, true);
  types::basic_affine<double> shift = types::identity<double>();
  shift.x = 0.5;
  img::bitmask nearest(8, 6), bilinear(8, 6);
  warp_mask_nearest(shift, shown, nearest);
  warp_mask_bilinear(shift, shown, bilinear);
  ASSERT_NE(nearest.count(), bilinear.count());
  for (const int interpolation : {0, 1}) {
    SCOPED_TRACE(interpolation);
    list_fixture f;
    f.shell.shown_mask = &shown;
    f.shell.shown_mask_transformation = shift;
    f.shell.interpolation = interpolation;
    ASSERT_TRUE(f.composition().CreateSegment(3, false));
    const img::bitmask& mask = f.document.SegmentAt(0).Mask();
    const img::bitmask& expected = interpolation == 1 ? bilinear : nearest;
    ASSERT_EQ(mask.width, 8u);
    ASSERT_EQ(mask.height, 6u);
    for (std::uint32_t y = 0; y < 6; ++y) {
      for (std::uint32_t x = 0; x < 8; ++x) EXPECT_EQ(mask.get(x, y), expected.get(x, y)) << x << "," << y;
    }
  }
  list_fixture f;
  ASSERT_TRUE(f.composition().CreateSegment(3, false));
  EXPECT_EQ(f.document.SegmentAt(0).Mask().count(), 0u);
}

TEST(SegmentListActions, DeleteTakesTheActiveSegmentOutAndUndoPutsItBack) {
  list_fixture f;
  EXPECT_FALSE(f.composition().DeleteSegment());  // none active
  f.document.SetActiveSegment(1);
  f.forget();
  ASSERT_TRUE(f.composition().DeleteSegment());
  EXPECT_EQ(f.order(), (std::vector<TWSegment*>{f.a, f.c}));
  EXPECT_EQ(f.document.ActiveSegment(), 1);
  f.expect_list_notifications();
  f.undo();
  EXPECT_EQ(f.order(), (std::vector<TWSegment*>{f.a, f.b, f.c}));
  EXPECT_EQ(f.document.ActiveSegment(), 1);
  f.expect_list_notifications();
  f.redo();
  EXPECT_EQ(f.order(), (std::vector<TWSegment*>{f.a, f.c}));
  f.expect_list_notifications();
  EXPECT_EQ(UndoWatchItems(f.document.UndoQueue()), Names{"Clear"});
}

TEST(SegmentListActions, DeletingTheLastSegmentMakesTheNewLastActive) {
  list_fixture f;
  f.document.SetActiveSegment(2);
  ASSERT_TRUE(f.composition().DeleteSegment());
  EXPECT_EQ(f.document.ActiveSegment(), 1);
  EXPECT_TRUE(f.b->IsActive());
}

struct MoveCase {
  int active;
  int target;
  bool recorded;
  std::vector<int> order;  // of A, B, C as 0, 1, 2
};

TEST(SegmentListActions, MovePutsTheActiveSegmentInFrontOfTheTarget) {
  const MoveCase cases[] = {
      {0, 3, true, {1, 2, 0}},  // to the end
      {2, 0, true, {2, 0, 1}},  // to the top
      {0, 2, true, {1, 0, 2}},
      {1, 1, false, {0, 1, 2}},  // in front of itself
      {1, 2, false, {0, 1, 2}},  // in front of the next one
      {1, 4, false, {0, 1, 2}},  // past the end
      {-1, 0, false, {0, 1, 2}},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.active << " to " << c.target);
    list_fixture f;
    const std::vector<TWSegment*> abc = f.order();
    f.document.SetActiveSegment(c.active);
    f.forget();
    EXPECT_EQ(f.composition().MoveSegment(c.target), c.recorded);
    std::vector<TWSegment*> expected;
    for (const int i : c.order) expected.push_back(abc[static_cast<std::size_t>(i)]);
    EXPECT_EQ(f.order(), expected);
    if (!c.recorded) {
      EXPECT_TRUE(f.notified.empty());
      continue;
    }
    TWSegment* moved = abc[static_cast<std::size_t>(c.active)];
    EXPECT_TRUE(moved->IsActive());
    f.expect_list_notifications();
    f.undo();
    EXPECT_EQ(f.order(), abc);
    EXPECT_TRUE(moved->IsActive());
    f.expect_list_notifications();
  }
}

TEST(SegmentListActions, SelectLeavesTheActiveSegmentAndUndoRestoresEachFlag) {
  list_fixture f;
  std::vector<std::string> heard;
  test::recording_segment_listener la{heard}, lb{heard}, lc{heard};
  f.a->Interface().SetEventListener(&la);
  f.b->Interface().SetEventListener(&lb);
  f.c->Interface().SetEventListener(&lc);
  f.document.SetActiveSegment(0);
  f.c->SetSelected(true);  // selected before
  heard.clear();
  f.forget();
  EXPECT_FALSE(f.composition().SelectSegment(0));
  EXPECT_FALSE(f.composition().SelectSegment(7));
  EXPECT_TRUE(f.composition().SelectAllSegments());
  EXPECT_EQ(UndoWatchItems(f.document.UndoQueue()), Names{"Select"});
  EXPECT_FALSE(f.a->IsSelected());
  EXPECT_TRUE(f.b->IsSelected());
  EXPECT_EQ(heard, Names{"StateChanged"});  // C was selected already
  EXPECT_TRUE(f.notified.empty());
  f.undo();
  EXPECT_FALSE(f.b->IsSelected());
  EXPECT_TRUE(f.c->IsSelected());
  f.redo();
  EXPECT_TRUE(f.b->IsSelected());
  EXPECT_TRUE(f.composition().SelectSegments({0, 2, 9}));
  EXPECT_FALSE(f.composition().SelectSegments({0}));
}

TEST(SegmentListActions, DeselectTakesOnlyTheActiveSegment) {
  list_fixture f;
  f.document.SetActiveSegment(1);
  f.b->SetSelected(true);
  EXPECT_FALSE(f.composition().DeselectSegment(0));
  EXPECT_TRUE(f.composition().DeselectAllSegments());
  EXPECT_FALSE(f.b->IsSelected());
  f.undo();
  EXPECT_TRUE(f.b->IsSelected());
  // A flag that was clear before stays clear on undo.
  f.b->SetSelected(false);
  EXPECT_TRUE(f.composition().DeselectSegment(1));
  f.undo();
  EXPECT_FALSE(f.b->IsSelected());
}

TEST(SegmentListActions, CreateRefusesAKeyOutsideTheComposition) {
  list_fixture f;
  EXPECT_FALSE(f.composition().CreateSegment(20, false));
  EXPECT_FALSE(f.composition().CreateSegment(-1, false));
  EXPECT_EQ(f.document.SegmentCount(), 3);
  EXPECT_TRUE(f.composition().CreateSegment(19, false));
}

TEST(SegmentListActions, AnEmptyDocumentRefusesEveryListEdit) {
  document_fixture f;
  TWCompInterface& composition = f.document.CompositionInterface();
  EXPECT_FALSE(composition.CreateSegment(0, false));
  EXPECT_FALSE(composition.DeleteSegment());
  EXPECT_FALSE(composition.MoveSegment(0));
  EXPECT_FALSE(composition.SelectAllSegments());
  EXPECT_FALSE(composition.DeselectAllSegments());
  EXPECT_EQ(composition.SegmentCount(), 0);
}

// Run under AddressSanitizer: a segment out of the list dies with the action that holds it.
TEST(SegmentListActions, SegmentsOutOfTheListDieWithTheirActions) {
  list_fixture f;
  ASSERT_TRUE(f.composition().CreateSegment(3, false));
  f.undo();
  EXPECT_TRUE(f.composition().SetStartFrame(3));  // discards the undone creation
  f.document.SetActiveSegment(0);
  ASSERT_TRUE(f.composition().DeleteSegment());
  f.document.UndoQueue().Clear();
  EXPECT_EQ(f.order(), (std::vector<TWSegment*>{f.b, f.c}));
}

TEST(SegmentListActions, RemovingAQueuedSegmentTakesItOffTheQueue) {
  list_fixture f;
  state_processor processor;
  img::bitmask mask(8, 6);
  mask.fill(false);
  mask.set(1, 1, true);
  f.b->SetMask(mask);
  ASSERT_TRUE(f.b->StartProcessing());
  ASSERT_TRUE(f.b->IsQueued());
  f.document.SetActiveSegment(1);
  ASSERT_TRUE(f.composition().DeleteSegment());
  EXPECT_FALSE(f.b->IsQueued());
  f.undo();
  EXPECT_FALSE(f.b->IsQueued());

  ASSERT_TRUE(f.composition().CreateSegment(3, false));
  TWSegment& made = f.document.SegmentAt(0);
  made.SetMask(mask);
  ASSERT_TRUE(made.StartProcessing());
  f.undo();
  EXPECT_FALSE(made.IsQueued());
}

}  // namespace
