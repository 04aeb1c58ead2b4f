#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/segment_messages.h"
#include "tests/model/affine_near.h"
#include "tests/model/document_fixture.h"

namespace {

using test::document_fixture;
using Affine = types::basic_affine<double>;

void expect_near(const Affine& a, const Affine& b) { test::expect_affine_near(a, b, 1e-9); }

// Translation and linear part do not commute: the order of L·Sⁿ shows.
const Affine A{1.5, -0.5, 1.1, 0.2, -0.1, 0.9};
const Affine B{-2, 1, 0.95, -0.05, 0.1, 1.02};

TEST(TWSegment, TransformAtExtrapolatesTheLastStepAfterTheLastKnownMotion) {
  document_fixture f;
  f.set_frames(40);
  TWSegment& s = f.add_segment(10, 0, 40);
  auto data = std::make_shared<TWSegmentData>();
  data->forward = {Affine{}, A, types::compose(B, A)};  // frames 10, 11, 12
  data->backward = {B, types::compose(A, B)};          // frames 9, 8
  s.SetData(data);
  expect_near(s.TransformAt(12), types::compose(B, A));
  expect_near(s.TransformAt(8), types::compose(A, B));
  // Forward: L = B·A, step S = L·A⁻¹ = B.
  const Affine l = types::compose(B, A);
  expect_near(s.TransformAt(13), types::compose(l, B));
  expect_near(s.TransformAt(15), types::compose(l, types::affine_power(B, 3)));
  // Backward: L = A·B, step S = L·B⁻¹ = A.
  expect_near(s.TransformAt(5), types::compose(types::compose(A, B), types::affine_power(A, 3)));

  data = std::make_shared<TWSegmentData>();
  data->forward = {Affine{}, A};
  data->backward = {B};
  s.SetData(data);
  expect_near(s.TransformAt(13), types::affine_power(A, 3));
  expect_near(s.TransformAt(7), types::affine_power(B, 3));
  s.SetData(std::make_shared<TWSegmentData>());
  EXPECT_EQ(s.TransformAt(20), Affine{});
  EXPECT_EQ(s.TransformAt(0), Affine{});
}

TEST(TWSegment, TransformAtPastASingularTransformationHoldsTheLastKnownOne) {
  document_fixture f;
  f.set_frames(40);
  TWSegment& s = f.add_segment(10, 0, 40);
  auto data = std::make_shared<TWSegmentData>();
  const Affine singular{1, 2, 0, 0, 0, 0};
  data->forward = {Affine{}, singular, A};
  s.SetData(data);
  EXPECT_EQ(s.TransformAt(14), A);
  // Steps that grow without bound end in the last known motion too.
  data = std::make_shared<TWSegmentData>();
  data->forward = {Affine{}, Affine{0, 0, 1e200, 0, 0, 1e200}};
  s.SetData(data);
  EXPECT_EQ(s.TransformAt(20), data->forward[1]);
}

TEST(TWSegment, NewSegmentsAndTimeSpansStayInTheCompositionAroundTheKeyFrame) {
  struct Case {
    int frames, key;
    Span initial;
    int first, last;
    Span set;
  };
  const Case cases[] = {
      {100, 0, {0, 6}, 10, 5, {0, 5}},
      {100, 97, {92, 100}, 90, 99, {90, 99}},
      {1, 0, {0, 1}, -3, 500, {0, 1}},
      {100, 7, {2, 13}, 10, 5, {7, 8}},
      {100, 7, {2, 13}, -3, 500, {0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.frames << " frames, key " << c.key);
    document_fixture f;
    f.set_frames(c.frames);
    TWSegment& s = f.add_segment(c.key, c.initial.first, c.initial.last);
    EXPECT_EQ(s.TimeSpan(), c.initial);
    EXPECT_EQ(s.DataSpan(), (Span{c.key, c.key + 1}));
    std::vector<std::string> heard;
    test::recording_segment_listener listener(heard);
    s.Interface().SetEventListener(&listener);
    s.SetTimeSpan(c.first, c.last);
    EXPECT_EQ(s.TimeSpan(), c.set);
    EXPECT_EQ(heard.size(), c.set == c.initial ? 0u : 1u);
    s.SetTimeSpan(c.set.first, c.set.last);
    EXPECT_EQ(heard.size(), c.set == c.initial ? 0u : 1u);
  }
}

TEST(TWSegment, SetParametersKeepsEachFieldInItsRange) {
  struct Case {
    const char* name;
    void (*set)(SegmentParams&);
    bool (*check)(const SegmentParams&);
  };
  const Case cases[] = {
      {"radius 0", [](SegmentParams& p) { p.InitialSearchRadius = 0; }, [](const SegmentParams& p) { return p.InitialSearchRadius == 1; }},
      {"radius 250", [](SegmentParams& p) { p.InitialSearchRadius = 250; }, [](const SegmentParams& p) { return p.InitialSearchRadius == 100; }},
      {"radius -1 as unsigned", [](SegmentParams& p) { p.InitialSearchRadius = static_cast<std::uint32_t>(-1); }, [](const SegmentParams& p) { return p.InitialSearchRadius == 100; }},
      {"pitch -1 as unsigned", [](SegmentParams& p) { p.MaskGenerationPitch = static_cast<std::uint32_t>(-1); }, [](const SegmentParams& p) { return p.MaskGenerationPitch == 0xFFFFFFFFu; }},
      {"score share 1.5", [](SegmentParams& p) { p.ScoreShare = 1.5f; }, [](const SegmentParams& p) { return p.ScoreShare == 1.0f; }},
      {"iterations -7", [](SegmentParams& p) { p.MaxIterations = -7; }, [](const SegmentParams& p) { return p.MaxIterations == -1; }},
      {"iterations 5000", [](SegmentParams& p) { p.MaxIterations = 5000; }, [](const SegmentParams& p) { return p.MaxIterations == 1000; }},
      {"fit rounds 2000", [](SegmentParams& p) { p.FitRounds = 2000; }, [](const SegmentParams& p) { return p.FitRounds == 1000; }},
      {"pitch 0", [](SegmentParams& p) { p.MaskGenerationPitch = 0; }, [](const SegmentParams& p) { return p.MaskGenerationPitch == 1; }},
      {"profile weight -50", [](SegmentParams& p) { p.ProfileWeight = -50.0f; }, [](const SegmentParams& p) { return p.ProfileWeight == -50.0f; }},
      {"first pass 30", [](SegmentParams& p) { p.FirstPassRadius = 30; }, [](const SegmentParams& p) { return p.FirstPassRadius == 20; }},
      {"variance -1", [](SegmentParams& p) { p.VarianceFactor = -1; }, [](const SegmentParams& p) { return p.VarianceFactor == 0; }},
      {"block 101", [](SegmentParams& p) { p.ImageBlockSize = 101; }, [](const SegmentParams& p) { return p.ImageBlockSize == 100; }},
      {"profiles 0", [](SegmentParams& p) { p.ProfileCount = 0; }, [](const SegmentParams& p) { return p.ProfileCount == 1; }},
      {"acceleration 0", [](SegmentParams& p) { p.MaxAcceleration = 0; }, [](const SegmentParams& p) { return p.MaxAcceleration == 1; }},
      {"mu -2", [](SegmentParams& p) { p.InitialMu = -2; }, [](const SegmentParams& p) { return p.InitialMu == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    document_fixture f;
    f.set_frames(20);
    TWSegment& s = f.add_segment(5, 0, 20);
    SegmentParams p;
    c.set(p);
    f.shell.forget_calls();
    s.SetParameters(p);
    EXPECT_TRUE(c.check(s.Parameters()));
    EXPECT_EQ(f.shell.calls, (std::vector<std::string>{"UpdateFrame(false)", "RefreshPropertyEditor"}));
    f.shell.forget_calls();
    s.SetParameters(p);  // limited to the same record again
    EXPECT_TRUE(f.shell.calls.empty());
  }
}

TEST(TWSegment, TrimDataKeepsTheMotionInsideTheTimeSpan) {
  document_fixture f;
  f.set_frames(30);
  TWSegment& s = f.add_segment(8, 5, 15);
  auto data = std::make_shared<TWSegmentData>();
  for (int i = 0; i < 8; ++i) data->backward.push_back({double(i), 0, 1, 0, 0, 1});     // frames 7 .. 0
  for (int i = 1; i < 12; ++i) data->forward.push_back({0, double(i), 1, 0, 0, 1});     // frames 9 .. 19
  s.SetData(data);
  ASSERT_EQ(s.DataSpan(), (Span{0, 20}));
  s.TrimData();
  EXPECT_EQ(s.DataSpan(), (Span{5, 15}));
  EXPECT_EQ(s.Data()->backward.size(), 3u);
  EXPECT_EQ(s.Data()->forward.size(), 7u);
  EXPECT_EQ(s.TransformAt(5).x, 2.0);
  EXPECT_EQ(s.TransformAt(14).y, 6.0);
  EXPECT_EQ(data->backward.size(), 8u);  // the earlier holder keeps its record
  const auto trimmed = s.Data();
  s.TrimData();
  EXPECT_EQ(s.DataSpan(), (Span{5, 15}));
  EXPECT_EQ(s.Data()->forward, trimmed->forward);
}

TEST(TWSegment, AttachToDocumentChecksTheMaskAndTheKeyFrame) {
  struct Case {
    std::uint32_t mask_w, mask_h;
    int key;
    Span time;
    const char* error;
    Span attached;
  };
  const Case cases[] = {
      {0, 0, 3, {0, 5}, "incompatible segment mask dimensions (0, 0)", {}},
      {720, 576, 10, {0, 5}, "segment origin (10) out of the composition", {}},
      {720, 576, -1, {0, 5}, "segment origin (-1) out of the composition", {}},
      {720, 576, 3, {-4, 40}, nullptr, {0, 10}},
  };
  for (const Case& c : cases) {
    document_fixture f;
    f.set_frames(10, 720, 576);
    TWSegment s;
    s.SetLoaded(c.key, c.time, {c.key, c.key + 1});
    s.LoadedMask().resize(c.mask_w, c.mask_h, 4);
    if (c.error != nullptr) {
      try {
        s.AttachToDocument(&f.document);
        ADD_FAILURE() << "no exception";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), c.error);
      }
    } else {
      s.AttachToDocument(&f.document);
      EXPECT_EQ(s.TimeSpan(), c.attached);
    }
    EXPECT_EQ(s.Document(), &f.document);
  }
}

TEST(TWSegment, AddFrameTransformWidensTheSpanAndPostsIt) {
  document_fixture f;
  f.set_frames(30);
  TWSegment& s = f.add_segment(10, 0, 30);
  Span span{10, 11};
  s.AddFrameTransform(false, span, A);
  EXPECT_EQ(span, (Span{9, 11}));
  s.AddFrameTransform(true, span, B);
  EXPECT_EQ(span, (Span{9, 12}));
  EXPECT_EQ(s.Data()->backward, std::vector<Affine>{A});
  EXPECT_EQ(s.Data()->forward, (std::vector<Affine>{Affine{}, B}));
  EXPECT_EQ(s.DataSpan(), (Span{10, 11}));  // not before the messages run
  f.shell.forget_calls();
  ASSERT_EQ(f.window.drain(), 2u);
  EXPECT_EQ(s.DataSpan(), (Span{9, 12}));
  EXPECT_TRUE(f.document.IsModified());
  const auto computed = f.shell.calls_starting("SegmentFrameComputed");
  ASSERT_EQ(computed.size(), 2u);
  EXPECT_NE(computed[0].find(", 9)"), std::string::npos);
  EXPECT_NE(computed[1].find(", 11)"), std::string::npos);
  EXPECT_EQ(f.shell.calls_starting("UpdateTitle").size(), 2u);
}

TEST(TWSegment, MessagesForASegmentThatLeftTheDocumentDoNothing) {
  document_fixture f;
  f.set_frames(30);
  TWSegment& s = f.add_segment(10, 0, 30);
  Span span{10, 11};
  s.AddFrameTransform(true, span, A);
  PostToMainWindow(new SegmentStatusMessage(s, SegmentState::Idle));
  f.document.Reset();
  // A new segment may sit where the old one was; the messages must not reach it.
  f.set_frames(30);
  TWSegment& fresh = f.add_segment(10, 0, 30);
  fresh.SetQueued(SegmentState::TrackingForward);
  f.shell.forget_calls();
  EXPECT_EQ(f.window.drain(), 2u);
  EXPECT_EQ(fresh.DataSpan(), (Span{10, 11}));
  EXPECT_EQ(fresh.State(), SegmentState::TrackingForward);
  EXPECT_FALSE(f.document.IsModified());
  EXPECT_TRUE(f.shell.calls.empty());
}

TEST(TWSegment, SelectionAndStateNotifyOnlyOnChange) {
  document_fixture f;
  f.set_frames(10);
  TWSegment& s = f.add_segment(3, 0, 10);
  std::vector<std::string> heard;
  test::recording_segment_listener listener(heard);
  s.Interface().SetEventListener(&listener);
  s.SetSelected(false);
  s.SetSelected(true);
  s.SetQueued(SegmentState::Queued);
  s.SetQueued(SegmentState::Queued);
  s.Interface().SetEventListener(nullptr);
  s.SetSelected(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"StateChanged", "StateChanged"}));
}

}  // namespace
