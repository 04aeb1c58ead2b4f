// The trackline library as the application uses it: through its two exports only, placed in a
// root window of the test's own copy of the widget framework.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/ui/harness/test.h"
#include "tests/platform/exported_names.h"
#include "tests/trackline/fake_composition.h"
#include "tests/widgets/recording_widget.h"
#include "trackline/tw_trackline.h"

namespace {

TEST(TracklineLibrary, ExportsItsTwoEntriesOnly) {
  EXPECT_EQ(platform_testing::exported_names(TWTRACKLINE_LIBRARY),
            (std::vector<std::string>{"CreateTrackline", "FreeTrackline"}));
}

TEST(TracklineLibrary, WorksThroughItsExports) {
  test::fake_composition comp(10);
  widgets_testing::test_root<> root;
  TW::Trackline* trackline = CreateTrackline();
  ASSERT_NE(trackline, nullptr);
  trackline->ShowSizeGrip(false);
  trackline->SetBounds({0, 0, 1042, 167});
  root.AddChild(trackline);
  ASSERT_TRUE(root.Open(1042, 167));
  trackline->SetComposition(&comp);
  EXPECT_EQ(comp.listener != nullptr, true);
  EXPECT_NE(comp.overlay.listener, nullptr);
  // 10 frames in 1000 pixels: the fit scale is above the greatest one.
  EXPECT_TRUE(trackline->IsAtMinScale());
  EXPECT_TRUE(trackline->IsAtMaxScale());
  trackline->ZoomIn();
  trackline->ZoomOut();
  trackline->ZoomToFit();

  // A click on the ruler at frame 4: 100 pixels per frame from x = 15.
  comp.log.clear();
  ui::test::Click(root.id(), {15 + 400, 29});
  EXPECT_EQ(comp.log, (std::vector<std::string>{"SetShownFrame 4", "SetCurrentFrame 4"}));
  ui::test::Flush();  // it paints in the host's back buffer

  trackline->SetComposition(nullptr);
  EXPECT_EQ(comp.listener, nullptr);
  root.RemoveChild(trackline);
  FreeTrackline(trackline);
  FreeTrackline(nullptr);
}

}  // namespace
