#include "tracking/internal/pixel_refiner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tests/tracking/log_capture.h"
#include "tests/tracking/synthetic_sequence.h"
#include "tracking/internal/float_image.h"

namespace {

using synthetic::Affine;


struct Frames {
  FloatImage key, next;
};

Frames frames_moved_by(unsigned w, unsigned h, const Affine& motion) {
  synthetic::Sequence seq(w, h, {{0, Affine{}}, {1, motion}});
  Frames f;
  img::to_float(f.key, *seq.Load(0));
  img::to_float(f.next, *seq.Load(1));
  return f;
}

TEST(PixelRefiner, MasksWithoutUsablePixelsGiveNoModel) {
  CaptureLog quiet;
  const struct {
    const char* name;
    unsigned w, h;
    img::bitmask mask;
    TransformClass model;
  } cases[] = {
      {"first five columns", 64, 48, synthetic::rectangle_mask(64, 48, 0, 0, 5, 48), TransformClass::Affine},
      {"last six rows", 64, 48, synthetic::rectangle_mask(64, 48, 0, 42, 64, 48), TransformClass::Affine},
      {"eleven pixels wide", 11, 48, synthetic::rectangle_mask(11, 48, 0, 0, 11, 48), TransformClass::Affine},
      // One sample is three equations: fewer than the six unknowns of the affine model.
      {"one sample, affine", 64, 48, synthetic::rectangle_mask(64, 48, 20, 20, 21, 21), TransformClass::Affine},
      {"one sample, rigid", 64, 48, synthetic::rectangle_mask(64, 48, 20, 20, 21, 21), TransformClass::Rigid},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Frames f = frames_moved_by(c.w, c.h, Affine{0.5, 0, 1, 0, 0, 1});
    PixelRefiner refiner;
    refiner.Init(Affine{}, f.key, c.mask, c.model, true);
    EXPECT_FALSE(refiner.HasModel());
    const Affine start{0.25, 0.5, 1, 0, 0, 1};
    refiner.SetTransform(start, PixelRefiner::not_measured);
    EXPECT_EQ(refiner.Discrepancy(f.next, nullptr), PixelRefiner::not_measured);
    refiner.Refine(f.next, 10, nullptr);
    EXPECT_EQ(refiner.State().transform, start);
  }
  // The same single sample is enough for the two unknowns of a translation.
  const Frames f = frames_moved_by(64, 48, Affine{});
  PixelRefiner refiner;
  refiner.Init(Affine{}, f.key, synthetic::rectangle_mask(64, 48, 20, 20, 21, 21), TransformClass::Translation, false);
  EXPECT_TRUE(refiner.HasModel());
}

TEST(PixelRefiner, TransformationOutsideTheFrameIsInfinitelyBad) {
  CaptureLog quiet;
  const Frames f = frames_moved_by(64, 48, Affine{});
  PixelRefiner refiner;
  refiner.Init(Affine{}, f.key, synthetic::rectangle_mask(64, 48, 16, 16, 48, 32), TransformClass::Affine, false);
  refiner.SetTransform(Affine{1000, 0, 1, 0, 0, 1}, PixelRefiner::not_measured);
  EXPECT_EQ(refiner.Discrepancy(f.next, nullptr), std::numeric_limits<double>::infinity());
  refiner.SetTransform(Affine{std::nan(""), 0, 1, 0, 0, 1}, PixelRefiner::not_measured);
  EXPECT_EQ(refiner.Discrepancy(f.next, nullptr), std::numeric_limits<double>::infinity());
  refiner.SetTransform(Affine{}, PixelRefiner::not_measured);
  EXPECT_EQ(refiner.Discrepancy(f.next, nullptr), 0.0);  // the identity samples pixel centres exactly
}

TEST(PixelRefiner, RecoversSubPixelMotionForEveryModel) {
  CaptureLog quiet;
  const struct {
    TransformClass model;
    bool intensive;
    Affine motion;
  } cases[] = {
      {TransformClass::Translation, false, Affine{0.4, -0.3, 1, 0, 0, 1}},
      {TransformClass::Translation, true, Affine{0.4, -0.3, 1, 0, 0, 1}},
      {TransformClass::Rigid, true, synthetic::motion_about(40, 32, 0.01, 1.0, 0, 0.3, 0.2)},
      {TransformClass::RigidScale, true, synthetic::motion_about(40, 32, 0.01, 1.01, 0, 0.3, 0.2)},
      {TransformClass::Affine, true, synthetic::motion_about(40, 32, 0.01, 1.01, 0.01, 0.3, 0.2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.model) * 10 + c.intensive);
    const Frames f = frames_moved_by(80, 64, c.motion);
    const img::bitmask mask = synthetic::rectangle_mask(80, 64, 16, 12, 64, 52);
    PixelRefiner refiner;
    refiner.Init(Affine{}, f.key, mask, c.model, c.intensive);
    ASSERT_TRUE(refiner.HasModel());
    EXPECT_EQ(refiner.ExtraModel() != nullptr, c.intensive);
    refiner.SetTransform(Affine{}, PixelRefiner::not_measured);
    refiner.Refine(f.next, 15, nullptr);
    EXPECT_LT(synthetic::rms_error(mask, refiner.State().transform, c.motion), 0.02);
    const Affine& a = refiner.State().transform;
    if (c.model == TransformClass::Rigid) {
      EXPECT_NEAR(a.xx * a.xx + a.xy * a.xy, 1.0, 1e-12);
    }
  }
}

TEST(PixelRefiner, EachCandidateIsSolvedOnItsOwnResiduals) {
  CaptureLog quiet;
  const Affine motion{0.6, 0.2, 1, 0, 0, 1};
  const Frames f = frames_moved_by(80, 64, motion);
  const img::bitmask mask = synthetic::rectangle_mask(80, 64, 16, 12, 64, 52);
  const Affine first{-0.5, 0.8, 1, 0, 0, 1}, second{0.3, 0.1, 1, 0, 0, 1};
  const auto refine_after = [&](bool evaluate_other) {
    PixelRefiner refiner;
    refiner.Init(Affine{}, f.key, mask, TransformClass::Translation, false);
    refiner.SetTransform(second, PixelRefiner::not_measured);
    const double d = refiner.Discrepancy(f.next, nullptr);
    if (evaluate_other) {  // what the tracker does when it compares its two candidates
      refiner.SetTransform(first, PixelRefiner::not_measured);
      refiner.Discrepancy(f.next, nullptr);
    }
    refiner.SetTransform(second, d);
    refiner.Refine(f.next, 1, nullptr);
    return refiner.State();
  };
  const RefinerState alone = refine_after(false), after_other = refine_after(true);
  EXPECT_EQ(after_other.transform, alone.transform);
  EXPECT_EQ(after_other.discrepancy, alone.discrepancy);
  EXPECT_LT(synthetic::rms_error(mask, alone.transform, motion), synthetic::rms_error(mask, second, motion));
}

TEST(PixelRefiner, PortionStaysFiniteWhenEverySampleIsIgnored) {
  CaptureLog quiet;
  const Frames f = frames_moved_by(64, 48, Affine{});
  FloatImage black(64, 48);
  for (unsigned y = 0; y < 48; ++y)
    for (unsigned x = 0; x < 64; ++x) black.rows[y][x] = {0, 0, 0, 0};
  PixelRefiner refiner;
  refiner.Init(Affine{}, f.key, synthetic::rectangle_mask(64, 48, 16, 16, 48, 32), TransformClass::Affine, false);
  refiner.SetTransform(Affine{}, PixelRefiner::not_measured);
  for (int i = 0; i < 300; ++i) refiner.Discrepancy(black, nullptr);
  const float portion = refiner.MainModel()->Portion();
  EXPECT_TRUE(std::isfinite(portion));
  EXPECT_GE(portion, 1024.0f);
}

}  // namespace

// A region partly past the frame's edge: the samples that land outside compare with nothing,
// so they neither raise the discrepancy nor count as ignored (which would loosen the gate).
TEST(PixelRefiner, SamplesOutsideTheNextFrameMeasureNothing) {
  CaptureLog quiet;
  const Affine motion{24, 0, 1, 0, 0, 1};
  const Frames f = frames_moved_by(96, 64, motion);
  for (const TransformClass model : {TransformClass::Translation, TransformClass::Affine}) {
    PixelRefiner refiner;
    refiner.Init(Affine{}, f.key, synthetic::rectangle_mask(96, 64, 40, 16, 88, 48), model, true);
    for (int i = 0; i < 5; ++i) {
      refiner.SetTransform(motion, PixelRefiner::not_measured);
      EXPECT_EQ(refiner.Discrepancy(f.next, nullptr), 0.0);
    }
    EXPECT_EQ(refiner.MainModel()->Portion(), 1.0f);
    refiner.SetTransform(Affine{24.4, 0.3, 1, 0, 0, 1}, PixelRefiner::not_measured);
    refiner.Refine(f.next, 20, nullptr);
    EXPECT_LT(synthetic::rms_error(synthetic::rectangle_mask(96, 64, 40, 16, 88, 48), refiner.State().transform, motion), 0.01);
    EXPECT_EQ(refiner.MainModel()->Portion(), 1.0f);
  }
}

// The rigid model's amendment is normalised to unit scale; its errors are scaled alike, so that a
// clearly measured rotation is never taken for one within its standard error.
TEST(PixelRefiner, RigidRotationIsSignificantAgainstItsOwnErrors) {
  CaptureLog quiet;
  const Frames f = frames_moved_by(96, 80, synthetic::motion_about(0, 0, 0.004, 1.0, 0, 0, 0));
  PixelRefiner refiner;
  refiner.Init(Affine{}, f.key, synthetic::rectangle_mask(96, 80, 6, 6, 70, 60), TransformClass::Rigid, false);
  const std::vector<PixelSample>& samples = refiner.Samples();
  LsqRigidModel model;
  model.Setup(static_cast<unsigned>(samples.size()));
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const PixelSample& s = samples[k];
    const img::bgra_float l = f.key.rows[s.y][s.x - 1], r = f.key.rows[s.y][s.x + 1];
    const img::bgra_float u = f.key.rows[s.y - 1][s.x], d = f.key.rows[s.y + 1][s.x];
    const float gx[4] = {0.5f * (r.b - l.b), 0.5f * (r.g - l.g), 0.5f * (r.r - l.r), 0.0f};
    const float gy[4] = {0.5f * (d.b - u.b), 0.5f * (d.g - u.g), 0.5f * (d.r - u.r), 0.0f};
    model.AddRows(static_cast<unsigned>(3 * k), s.x, s.y, s, gx, gy);
  }
  ASSERT_TRUE(model.Factorize());
  // Each sample compared with the next frame at its own place.
  model.Residual(samples, MovedSamples{Affine{}, f.next});
  model.Solve(nullptr);
  EXPECT_NEAR(model.Amendment().yx, 0.004, 0.001);
  EXPECT_LT(model.Errors().yx, 0.0005);
  EXPECT_FALSE(model.CannotImprove());
}
