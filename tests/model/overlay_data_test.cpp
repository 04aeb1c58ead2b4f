#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "interchange/transformations_payload.h"
#include "tests/model/document_fixture.h"

namespace {

using test::document_fixture;
using Affine = types::basic_affine<double>;

TEST(OverlayData, FrameCountOfStillLiveAndEmptyOverlays) {
  document_fixture f;
  f.set_frames(30);
  OverlayData& o = f.document.Overlay();
  EXPECT_EQ(o.FrameCount(), 0);
  o.frameFiles = {"still.png"};
  EXPECT_EQ(o.FrameCount(), 30);
  o.frameFiles = {"a.png", "b.png", "c.png"};
  EXPECT_EQ(o.FrameCount(), 3);
}

TEST(OverlayData, SetActiveRangeClampsToTheOverlayAndAlwaysEmptiesTheCache) {
  struct Case {
    int first, last;
    Span range;
  };
  // A live overlay of 10 frames at offset 5 covers composition frames [5, 15].
  const Case cases[] = {{0, 30, {5, 15}}, {7, 9, {7, 9}}, {12, 3, {0, 0}}, {20, 30, {15, 15}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.first << ", " << c.last);
    document_fixture f;
    f.set_frames(30);
    OverlayData& o = f.document.Overlay();
    o.frameFiles.assign(10, "o.png");
    o.sourceOffset = 5;
    o.SetActiveRange(c.first, c.last);
    EXPECT_EQ(o.ActiveRange(), c.range);
    const bool moved = !(c.range == Span{0, 0});
    EXPECT_EQ(f.notified, moved ? std::vector<std::string>{"ActiveRangeChanged"} : std::vector<std::string>{});
    f.notified.clear();
    o.SetActiveRange(c.first, c.last);
    EXPECT_TRUE(f.notified.empty());
  }
}

TEST(OverlayData, TransformAtAsksTheDocumentOncePerFrameUntilTheCacheIsEmptied) {
  document_fixture f;
  f.set_frames(20);
  TWSegment& s = f.add_segment(4, 0, 20);
  auto data = std::make_shared<TWSegmentData>();
  for (int i = 1; i < 16; ++i) data->forward.push_back({double(i), 0, 1, 0, 0, 1});
  s.SetData(data);
  OverlayData& o = f.document.Overlay();
  o.frameFiles = {"still.png"};
  o.matchFrame = 4;
  f.document.UpdateSegmentMap();
  ASSERT_EQ(o.ActiveRange(), (Span{0, 20}));
  EXPECT_EQ(o.TransformAt(4), Affine{});
  EXPECT_EQ(o.TransformAt(9).x, 5.0);
  // The record changes in place, as tracking appends to it: the cache keeps its value until
  // the data span moves.
  data->forward[5].x = 50;
  EXPECT_EQ(o.TransformAt(9).x, 5.0);
  s.SetDataSpan(4, 21);
  EXPECT_EQ(o.TransformAt(9).x, 50.0);
}

TEST(OverlayData, GetTransformationsComputesTheWholeActiveRange) {
  document_fixture f;
  f.set_frames(10);
  TWSegment& s = f.add_segment(2, 1, 6);
  auto data = std::make_shared<TWSegmentData>();
  data->backward = {Affine{-1, 0, 1, 0, 0, 1}};
  for (int i = 1; i < 4; ++i) data->forward.push_back({double(i), 0, 1, 0, 0, 1});
  s.SetData(data);
  OverlayData& o = f.document.Overlay();
  o.frameFiles = {"still.png"};
  o.matchFrame = 2;
  o.initialTransform = {3, 4, 1, 0, 0, 1};
  f.document.SetExportInaccuracy(0.5f);
  f.document.SetTask(TaskType::MotionCompensation);
  f.document.UpdateSegmentMap();
  TransformationsPayload payload;
  o.GetTransformations(payload);
  EXPECT_EQ(payload.first, 1);
  ASSERT_EQ(payload.transforms->size(), 5u);
  for (int i = 0; i < 5; ++i) EXPECT_EQ((*payload.transforms)[i].x, i - 1.0) << i;
  EXPECT_EQ(payload.initial_transform, o.initialTransform);
  EXPECT_EQ(payload.export_inaccuracy, 0.5f);
  EXPECT_EQ(payload.task, TaskType::MotionCompensation);
}

TEST(OverlayData, ClearDeselectsResetsAndTellsTheListener) {
  document_fixture f;
  f.set_frames(10);
  OverlayData& o = f.document.Overlay();
  o.frameFiles = {"a.png", "b.png"};
  o.sourceOffset = 3;
  o.trimming = {0, 2};
  o.initialTransform = {1, 2, 1, 0, 0, 1};
  o.alignment = Alignment::BottomRight;
  f.document.SelectOverlay(true);
  f.forget();
  o.Clear();
  EXPECT_TRUE(o.IsEmpty());
  EXPECT_FALSE(f.document.IsOverlaySelected());
  EXPECT_EQ(o.sourceOffset, 0);
  EXPECT_EQ(o.trimming, (Span{0, 0}));
  EXPECT_EQ(o.initialTransform, Affine{});
  EXPECT_EQ(o.alignment, Alignment::BottomRight);
  EXPECT_EQ(f.notified, (std::vector<std::string>{"SelectionChanged", "Cleared"}));
  EXPECT_EQ(f.shell.panel_title, "Composition Properties");
}

TEST(OverlayData, ANewOverlayTakesTheShellsPreferences) {
  test::fake_main_window window;
  const DocumentShellFactory previous = SetDocumentShellFactory([&](CompositionDocument&) {
    auto shell = std::make_unique<test::fake_shell>(&window);
    shell->overlay_alignment = Alignment::BottomLeft;
    shell->overlay_alpha = AlphaInterpretation::InvertedStraight;
    return shell;
  });
  {
    CompositionDocument document;
    EXPECT_EQ(document.Overlay().alignment, Alignment::BottomLeft);
    EXPECT_EQ(document.Overlay().alphaInterpretation, AlphaInterpretation::InvertedStraight);
  }
  SetDocumentShellFactory(previous);
}

TEST(CompositionDocument, ExportKeyframesWritesThePixelAspectAsTheRatioOfItsTerms) {
  document_fixture f;
  f.set_frames(10, 720, 576);
  TWSegment& s = f.add_segment(2, 0, 10);
  auto data = std::make_shared<TWSegmentData>();
  for (int i = 1; i < 8; ++i) data->forward.push_back({0.5 * i, 0, 1, 0, 0, 1});
  s.SetData(data);
  f.document.Overlay().frameFiles = {"still.png"};
  f.document.Overlay().matchFrame = 2;
  f.document.UpdateSegmentMap();
  f.document.SetPixelAspect({768, 720});
  std::ostringstream out;
  f.document.ExportKeyframes(out);
  EXPECT_NE(out.str().find("\tSource Pixel Aspect Ratio\t1.06667\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("\tUnits Per Second\t50\n"), std::string::npos);
}

}  // namespace
