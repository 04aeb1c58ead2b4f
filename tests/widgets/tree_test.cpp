// The control tree under a real root window, driven by injected input.
#include <gtest/gtest.h>

#include "platform/ui/input.h"
#include "platform/ui/sys_color.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/widgets/recording_widget.h"
#include "widgets/container.h"
#include "widgets/panel.h"

namespace {

using widgets_testing::recording_widget;
using Strings = std::vector<std::string>;

struct Tree : testing::Test {
  widgets_testing::test_root<> root;
  recording_widget below{"below"}, above{"above"};
  void SetUp() override {
    ASSERT_TRUE(root.Open());
    below.SetBounds({10, 10, 60, 60});
    above.SetBounds({40, 40, 90, 90});
    root.AddChild(&below);
    root.AddChild(&above);
    below.log.clear();
    above.log.clear();
  }
};

// The log without the pointer's moves, which the injected input makes before each press and
// release.
Strings presses(const Strings& log) {
  Strings kept;
  for (const std::string& entry : log)
    if (!entry.starts_with("move") && !entry.starts_with("begin?")) kept.push_back(entry);
  return kept;
}

TEST_F(Tree, TheChildAddedLastIsHitWhereChildrenOverlapAndInvisibleOnesAreSkipped) {
  ui::test::Click(root.id(), {45, 45});
  EXPECT_EQ(presses(above.log), (Strings{"down 5,5", "up 5,5"}));
  EXPECT_TRUE(below.log.empty());
  above.log.clear();

  above.SetVisible(false);
  ui::test::Advance(ui::GetDoubleClickTime() + 1);
  ui::test::Click(root.id(), {45, 45});
  EXPECT_EQ(presses(below.log), (Strings{"down 35,35", "up 35,35"}));
  EXPECT_TRUE(above.log.empty());
  EXPECT_EQ(root.ChildAt({80, 80}), nullptr);
}

TEST_F(Tree, AddingAChildAgainKeepsItsPlace) {
  root.AddChild(&below);
  EXPECT_EQ(root.GetChildren(), (std::vector<MyFC::Control*>{&below, &above}));
  EXPECT_EQ(below.GetParent(), &root);
}

TEST_F(Tree, NestedChildrenGetPointsInTheirOwnCoordinates) {
  MyFC::Panel panel;
  recording_widget inner;
  panel.SetBounds({100, 20, 180, 80});
  inner.SetBounds({5, 6, 30, 30});
  panel.AddChild(&inner);
  root.AddChild(&panel);
  ui::test::Click(root.id(), {110, 30});
  EXPECT_EQ(presses(inner.log), (Strings{"size 25x24", "down 5,4", "up 5,4"}));
  EXPECT_EQ(inner.GetOrigin(), (gdi::point{105, 26}));
  EXPECT_EQ(inner.ToParent({1, 1}), (gdi::point{6, 7}));
}

TEST_F(Tree, AClickWithoutMotionPastTheDragTestIsNoDrag) {
  ui::test::MouseDown(root.id(), {20, 20});
  EXPECT_TRUE(below.HasCapture());
  ui::test::MouseMove(root.id(), {21, 20}, ui::MK_LBUTTON);
  ui::test::MouseUp(root.id(), {21, 20});
  EXPECT_EQ(below.log, (Strings{"move 10,10", "down 10,10", "move 11,10", "begin? 10,10 at 11,10", "move 11,10",
                                "begin? 10,10 at 11,10", "up 11,10"}));
  EXPECT_FALSE(below.HasCapture());
  EXPECT_FALSE(below.IsPressed());
}

TEST_F(Tree, ADragGoesToTheCaptureOwnerEverywhereAndEndsWithDragThenDrop) {
  below.begin_drag = true;
  ui::test::MouseDown(root.id(), {20, 20});
  ui::test::MouseMove(root.id(), {25, 20}, ui::MK_LBUTTON);
  ui::test::MouseMove(root.id(), {50, 50}, ui::MK_LBUTTON);   // over the other child
  ui::test::MouseMove(root.id(), {150, 90}, ui::MK_LBUTTON);  // over no child
  ui::test::MouseUp(root.id(), {150, 90});
  EXPECT_EQ(below.log, (Strings{"move 10,10", "down 10,10", "move 15,10", "begin? 10,10 at 15,10", "drag 15,10",
                                "move 40,40", "drag 40,40", "move 140,80", "drag 140,80", "move 140,80",
                                "drag 140,80", "up 140,80", "drag 140,80", "drop 140,80"}));
  EXPECT_TRUE(above.log.empty());
  EXPECT_FALSE(below.IsDragging());
  EXPECT_EQ(ui::GetCapture(), 0u);
}

TEST_F(Tree, LosingTheWindowsCaptureEndsADragWithoutADrop) {
  below.begin_drag = true;
  ui::test::MouseDown(root.id(), {20, 20});
  ui::test::MouseMove(root.id(), {30, 20}, ui::MK_LBUTTON);
  ui::ReleaseCapture();
  EXPECT_FALSE(below.IsDragging());
  EXPECT_FALSE(below.HasCapture());
  EXPECT_EQ(below.log.back(), "capture lost");
  ui::test::MouseUp(root.id(), {30, 20});
  EXPECT_EQ(below.log.back(), "up 20,10");  // an ordinary release, no drop
}

TEST_F(Tree, ADoubleClickReachesTheControl) {
  ui::test::Click(root.id(), {20, 20});
  ui::test::MouseDown(root.id(), {20, 20});
  EXPECT_EQ(below.log.back(), "double 10,10");
}

TEST_F(Tree, SetBoundsDoesNothingWhenUnchangedAndCallsOnSizeOnlyForANewSize) {
  below.log.clear();
  below.SetBounds({10, 10, 60, 60});
  below.SetBounds({20, 10, 70, 60});  // moved only
  below.SetBounds({20, 10, 80, 65});
  EXPECT_EQ(below.log, (Strings{"size 60x55"}));
  EXPECT_EQ(below.GetSize(), (gdi::size{60, 55}));
}

TEST_F(Tree, ChildrenPaintInListOrderAndOnlyWhereTheClipMeetsThemUnlessTheyAlwaysDraw) {
  below.fill = gdi::RGB(255, 0, 0);
  ui::test::Flush();
  const gdi::surface shown = ui::test::Snapshot(root.id());
  EXPECT_EQ(shown.pixel(45, 45), (gdi::surface_pixel{255, 0, 0, 0}));  // the later child on top
  EXPECT_EQ(shown.pixel(15, 15), (gdi::surface_pixel{0, 0, 255, 0}));

  const int below_before = below.painted, above_before = above.painted;
  root.InvalidateRect({70, 70, 80, 80});  // only the later child
  ui::test::Flush();
  EXPECT_EQ(below.painted, below_before);
  EXPECT_EQ(above.painted, above_before + 1);

  below.SetAlwaysDraw(true);
  root.InvalidateRect({70, 70, 80, 80});
  ui::test::Flush();
  EXPECT_EQ(below.painted, below_before + 1);
}

TEST_F(Tree, AClickGivesTheFocusToTheNearestControlThatTakesItAndKeysGoThere) {
  below.takes_focus = true;
  ui::test::Click(root.id(), {20, 20});
  EXPECT_TRUE(below.HasFocus());
  EXPECT_EQ(ui::GetFocus(), root.id());
  ui::test::KeyDown('A');
  EXPECT_EQ(below.log.back(), "key 65");

  ui::test::Click(root.id(), {80, 80});  // takes no focus: the focus goes nowhere
  EXPECT_FALSE(below.HasFocus());
  EXPECT_EQ(below.log.back(), "unfocus");
  ui::test::KeyDown('B');
  EXPECT_EQ(below.log.back(), "unfocus");
}

TEST_F(Tree, AControlThatGoesAwayIsForgottenAsCaptureAndFocusOwner) {
  auto passing = std::make_unique<recording_widget>();
  passing->takes_focus = true;
  passing->SetBounds({100, 0, 150, 50});
  root.AddChild(passing.get());
  ui::test::MouseDown(root.id(), {110, 10});
  EXPECT_EQ(root.GetCaptureControl(), passing.get());
  passing.reset();
  EXPECT_EQ(root.GetCaptureControl(), nullptr);
  EXPECT_EQ(root.GetFocusControl(), nullptr);
  EXPECT_EQ(ui::GetCapture(), 0u);
  ui::test::MouseUp(root.id(), {110, 10});
  ui::test::KeyDown('C');
}

}  // namespace
