#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "tests/tracking/log_capture.h"
#include "tests/tracking/standalone_segment.h"
#include "tests/tracking/synthetic_sequence.h"
#include "tracking/internal/key_frame.h"
#include "tracking/internal/tie_random.h"
#include "tracking/internal/tracking_threads.h"

namespace {

using synthetic::Affine;



// Frames origin-back .. origin+ahead, frame f moved by step^(f - origin).
std::map<int, Affine> trajectory(int origin, int back, int ahead, const Affine& step) {
  std::map<int, Affine> truth;
  for (int f = origin - back; f <= origin + ahead; ++f) {
    const int n = f - origin;
    truth[f] = n >= 0 ? types::affine_power(step, n) : types::affine_power(types::inverse(step), -n);
  }
  return truth;
}

void track_both_directions(TrackedSegment& segment) {
  KeyFrame key(&segment);
  Span span = segment.motion.DataSpan(segment.origin);
  TrackDirection(segment, Direction::backward, key, span);
  TrackDirection(segment, Direction::forward, key, span);
}

Affine tracked(const TrackedSegment& s, int frame) {
  return frame < s.origin ? s.motion.backward.at(s.origin - frame - 1) : s.motion.forward.at(frame - s.origin);
}

struct ModelCase {
  const char* name;
  TransformClass model;
  Affine step;
};

TEST(TrackingEngine, FollowsEachMotionModelToSubPixelAccuracy) {
  const unsigned w = 128, h = 112;
  const ModelCase cases[] = {
      {"translation", TransformClass::Translation, {0.63, -0.41, 1, 0, 0, 1}},
      {"rigid", TransformClass::Rigid, synthetic::motion_about(64, 56, 0.02, 1.0, 0.0, 0.4, 0.3)},
      {"rigid and scale", TransformClass::RigidScale, synthetic::motion_about(64, 56, 0.015, 1.012, 0.0, -0.5, 0.2)},
      {"affine", TransformClass::Affine, synthetic::motion_about(64, 56, 0.01, 1.005, 0.01, 0.3, -0.6)},
  };
  for (const ModelCase& c : cases) {
    SCOPED_TRACE(c.name);
    CaptureLog quiet;
    tie_rand_restart();
    const int origin = 10;
    synthetic::Sequence frames(w, h, trajectory(origin, 3, 4, c.step));
    StandaloneSegment run(origin, {origin - 3, origin + 5}, synthetic::rectangle_mask(w, h, 32, 28, 96, 84), &frames);
    run.segment.LoadedParameters().MotionModel = c.model;
    TrackedSegment& segment = run.view;
    track_both_directions(segment);
    ASSERT_EQ(segment.motion.DataSpan(origin), segment.time);
    for (int f = segment.time.first; f < segment.time.last; ++f) {
      const double err = synthetic::rms_error(segment.mask, tracked(segment, f), trajectory(origin, 3, 4, c.step)[f]);
      EXPECT_LT(err, 0.1) << "frame " << f;
    }
  }
}

StandaloneSegment make_segment(synthetic::Sequence& frames, int origin, Span time, const img::bitmask& mask) {
  return StandaloneSegment(origin, time, mask, &frames);
}

bool all_finite(const TrackedSegment& s) {
  for (const auto* list : {&s.motion.backward, &s.motion.forward})
    for (const Affine& a : *list)
      if (!std::isfinite(a.x + a.y + a.xx + a.xy + a.yx + a.yy)) return false;
  return true;
}

TEST(TrackingEngine, KeyFramesMoveEveryPitchAndResumeFromTheLastOne) {
  CaptureLog quiet;
  const Affine step{0.5, 0.25, 1, 0, 0, 1};
  synthetic::Sequence frames(96, 80, trajectory(0, 0, 15, step));
  StandaloneSegment run = make_segment(frames, 0, {0, 11}, synthetic::rectangle_mask(96, 80, 24, 20, 72, 60));
  TrackedSegment& segment = run.view;
  KeyFrame key(&segment);
  Span span = segment.motion.DataSpan(0);
  TrackDirection(segment, Direction::forward, key, span);
  EXPECT_EQ(span, (Span{0, 11}));
  EXPECT_EQ(frames.loads, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(frames.prefetched, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10}));  // none past the end
  EXPECT_EQ(key.Context().Frame(), 7);

  // The span grows: the next run's key frame restarts from offset 7, the last key frame reached.
  run.segment.SetLoaded(0, {0, 13}, span);
  TrackedSegment extended(run.segment);
  extended.frames = &frames;
  frames.loads.clear();
  KeyFrame resumed(&extended);
  TrackDirection(extended, Direction::forward, resumed, span);
  EXPECT_EQ(frames.loads, (std::vector<int>{7, 11, 12}));
  for (int f = 0; f < 13; ++f)
    EXPECT_LT(synthetic::rms_error(segment.mask, tracked(segment, f), types::affine_power(step, f)), 0.05) << f;
}

TEST(TrackingEngine, StagesAreChargedToTheSegmentsTimingTree) {
  CaptureLog quiet;
  synthetic::Sequence frames(96, 80, trajectory(0, 0, 3, Affine{0.4, 0.2, 1, 0, 0, 1}));
  StandaloneSegment run = make_segment(frames, 0, {0, 4}, synthetic::rectangle_mask(96, 80, 24, 20, 72, 60));
  TrackedSegment& segment = run.view;
  TimingTree timing;
  segment.timing = &timing;
  track_both_directions(segment);
  const TimingTree::Node& root = timing.Root();
  const auto calls = [](const TimingTree::Node& node, std::initializer_list<const char*> path) {
    const TimingTree::Node* n = &node;
    for (const char* name : path) {
      const auto it = n->children.find(name);
      if (it == n->children.end()) return -1;
      n = it->second.get();
    }
    return static_cast<int>(n->calls_count);
  };
  EXPECT_EQ(calls(root, {"image loading"}), 4);  // the key frame and three more
  EXPECT_EQ(calls(root, {"key frame preparing"}), 1);
  EXPECT_EQ(calls(root, {"key frame preparing", "segmenting"}), 1);
  EXPECT_EQ(calls(root, {"key frame preparing", "optic flow"}), 1);
  EXPECT_EQ(calls(root, {"profiles building"}), 3);
  EXPECT_EQ(calls(root, {"profiles building", "score windows"}), 3);
  EXPECT_EQ(calls(root, {"coherent motion"}), 3);
  EXPECT_GT(calls(root, {"optic flow optimizing", "least-square solving"}), 0);
  EXPECT_GT(calls(root, {"optic flow optimizing", "discrepancy calculating", "bilinear diff."}), 0);
  EXPECT_GT(calls(root, {"discrepancy calculating", "setting rhs"}), 0);  // the driver's own measures
}

// The regions' windows are computed in bands on several threads, each as on one, the
// refinement's sums in fixed blocks, and on more than one thread the frames after a direction's
// first are loaded ahead: the motion is the same, bit for bit, for every number of threads and
// score path.
TEST(TrackingEngine, MotionIsTheSameForEveryNumberOfThreads) {
  const struct {
    const char* name;
    int matching, score_kind, key_colour;
    unsigned w, h;  // the mask is all but a margin of 20 pixels
  } paths[] = {
      // Enough mask pixels for the refinement's sums to be split over threads.
      {"byte distances", 0, 0, 0, 420, 380},
      {"robust scores of region colours", 0, 1, 1, 200, 160},
      {"score surfaces", 1, 2, 0, 200, 160},
      {"score surfaces of byte distances", 1, 0, 0, 200, 160},
  };
  for (const auto& path : paths) {
    SCOPED_TRACE(path.name);
    std::vector<std::vector<Affine>> motions;
    for (const unsigned threads : {1u, 3u, 6u, 8u, 15u}) {
      CaptureLog quiet;
      set_tracking_threads(threads);
      tie_rand_restart();
      const double cx = path.w / 2.0, cy = path.h / 2.0;
      synthetic::Sequence frames(path.w, path.h, trajectory(1, 1, 2, synthetic::motion_about(cx, cy, 0.01, 1.004, 0.0, 0.6, -0.4)));
      StandaloneSegment run = make_segment(frames, 1, {0, 4}, synthetic::rectangle_mask(path.w, path.h, 20, 20, path.w - 20, path.h - 20));
      TrackedSegment& segment = run.view;
      run.segment.LoadedParameters().ImageBlockSize = 16;
      run.segment.LoadedParameters().MatchingMethod = path.matching;
      run.segment.LoadedParameters().ScoreKind = path.score_kind;
      run.segment.LoadedParameters().KeyColorMode = path.key_colour;
      track_both_directions(segment);
      std::vector<Affine> all = segment.motion.backward;
      all.insert(all.end(), segment.motion.forward.begin(), segment.motion.forward.end());
      motions.push_back(all);
    }
    set_tracking_threads(0);
    for (std::size_t k = 1; k < motions.size(); ++k) EXPECT_EQ(motions[k], motions[0]) << "run " << k;
  }
}

TEST(TrackingEngine, MotionEstimationDecidesWhereTheRegionEngineExists) {
  const struct {
    MotionEstimation mode;
    bool at_origin, away;
  } cases[] = {{MotionEstimation::Fastest, false, false},
               {MotionEstimation::Fast, true, false},
               {MotionEstimation::Normal, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    CaptureLog quiet;
    synthetic::Sequence frames(96, 80, trajectory(0, 0, 8, Affine{0.3, 0.1, 1, 0, 0, 1}));
    StandaloneSegment run = make_segment(frames, 0, {0, 9}, synthetic::rectangle_mask(96, 80, 24, 20, 72, 60));
    TrackedSegment& segment = run.view;
    run.segment.LoadedParameters().MotionEstimation = c.mode;
    KeyFrame key(&segment);
    key.MoveToOrigin();
    EXPECT_EQ(key.Engine() != nullptr, c.at_origin);
    Span span = segment.motion.DataSpan(0);
    TrackDirection(segment, Direction::forward, key, span);
    ASSERT_EQ(key.Context().Frame(), 7);
    EXPECT_EQ(key.Engine() != nullptr, c.away);
    EXPECT_TRUE(all_finite(segment));
  }
}

// A frame that cannot be loaded fails the run where it is needed, after the frames before it
// are stored.
TEST(TrackingEngine, FrameThatCannotBeLoadedEndsTheRunAfterTheOnesBefore) {
  CaptureLog quiet;
  const Affine step{0.5, 0.25, 1, 0, 0, 1};
  synthetic::Sequence frames(96, 80, trajectory(0, 0, 3, step));  // frames 0 to 3 only
  StandaloneSegment run = make_segment(frames, 0, {0, 7}, synthetic::rectangle_mask(96, 80, 24, 20, 72, 60));
  TrackedSegment& segment = run.view;
  KeyFrame key(&segment);
  Span span = segment.motion.DataSpan(0);
  EXPECT_THROW(TrackDirection(segment, Direction::forward, key, span), std::runtime_error);
  EXPECT_EQ(span, (Span{0, 4}));
  for (int f = 1; f < 4; ++f)
    EXPECT_LT(synthetic::rms_error(segment.mask, tracked(segment, f), types::affine_power(step, f)), 0.05) << f;
}

TEST(TrackingEngine, StopFlagEndsTheRunBeforeLoading) {
  CaptureLog quiet;
  synthetic::Sequence frames(96, 80, trajectory(5, 5, 5, Affine{}));
  StandaloneSegment run = make_segment(frames, 5, {0, 11}, synthetic::rectangle_mask(96, 80, 24, 20, 72, 60));
  TrackedSegment& segment = run.view;
  std::atomic<bool> stop{true};
  segment.stop = &stop;
  track_both_directions(segment);
  EXPECT_EQ(frames.loads, (std::vector<int>{5}));  // only the key frame
  EXPECT_EQ(segment.motion.DataSpan(5), (Span{5, 6}));
}

// Frames 0 to 8 under a steady shift from the origin; frames outside [first, last] cannot be
// loaded, and asking for frame stop_at sets the stop flag, as a user's stop arrives while that
// frame is read.
class FaultyFrames : public synthetic::Sequence {
 public:
  FaultyFrames(int origin, int first, int last, int stop_at)
      : Sequence(96, 80, loadable(origin, first, last)), truth(trajectory(origin, origin, 8 - origin, step)),
        stop_at_(stop_at) {}
  std::shared_ptr<const img::image<img::bgra>> Load(int frame) override {
    if (frame == stop_at_) stop = true;
    return Sequence::Load(frame);
  }

  static constexpr Affine step{0.5, 0.25, 1, 0, 0, 1};
  const std::map<int, Affine> truth;
  std::atomic<bool> stop{false};

 private:
  static std::map<int, Affine> loadable(int origin, int first, int last) {
    std::map<int, Affine> frames = trajectory(origin, origin, 8 - origin, step);
    std::erase_if(frames, [&](const auto& f) { return f.first < first || f.first > last; });
    return frames;
  }
  int stop_at_;
};

// Whether the next frame is loaded ahead (several threads) or when its turn comes (one), a
// load's error and a stop take effect at the same frame, every frame before it is kept, and no
// frame is read twice or past the one that ended the run.
TEST(TrackingEngine, LoadErrorsAndStopsEndTheRunAtTheSameFrameOnAnyThreads) {
  const struct {
    const char* name;
    Direction direction;
    int origin, first, last, stop_at;  // frames [first, last] loadable
    const char* error;                 // null: the run ends without one
    std::vector<int> loads;
    Span span;
  } cases[] = {
      {"forward, frame 4 missing", Direction::forward, 0, 0, 3, -1, "no frame 4", {0, 1, 2, 3}, {0, 4}},
      {"forward, the first frame missing", Direction::forward, 0, 0, 0, -1, "no frame 1", {0}, {0, 1}},
      {"backward, frame 2 missing", Direction::backward, 6, 3, 8, -1, "no frame 2", {6, 5, 4, 3}, {3, 7}},
      {"forward, stopped while frame 4 is read", Direction::forward, 0, 0, 8, 4, nullptr, {0, 1, 2, 3, 4}, {0, 4}},
      {"backward, stopped while frame 3 is read", Direction::backward, 6, 0, 8, 3, nullptr, {6, 5, 4, 3}, {4, 7}},
  };
  for (const auto& c : cases) {
    std::vector<int> prefetched_on_one;
    for (const unsigned threads : {1u, 4u}) {
      SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
      CaptureLog quiet;
      set_tracking_threads(threads);
      FaultyFrames frames(c.origin, c.first, c.last, c.stop_at);
      StandaloneSegment run = make_segment(frames, c.origin, {0, 9}, synthetic::rectangle_mask(96, 80, 24, 20, 72, 60));
      TrackedSegment& segment = run.view;
      segment.stop = &frames.stop;
      KeyFrame key(&segment);
      Span span = segment.motion.DataSpan(c.origin);
      std::string error;
      try {
        TrackDirection(segment, c.direction, key, span);
      } catch (const std::runtime_error& e) {
        error = e.what();
      }
      EXPECT_EQ(error, c.error ? c.error : "");
      EXPECT_EQ(frames.loads, c.loads);
      EXPECT_EQ(span, c.span);
      for (int f = span.first; f < span.last; ++f)
        EXPECT_LT(synthetic::rms_error(segment.mask, tracked(segment, f), frames.truth.at(f)), 0.05) << f;
      // The source is asked for the frames coming soon in the same order.
      if (threads == 1) prefetched_on_one = frames.prefetched;
      EXPECT_EQ(frames.prefetched, prefetched_on_one);
    }
  }
  set_tracking_threads(0);
}

TEST(TrackingEngine, FrameOfAnotherSizeIsRefused) {
  CaptureLog quiet;
  synthetic::Sequence frames(96, 80, trajectory(0, 0, 4, Affine{}));
  frames.SetFrameSize(3, 64, 80);
  StandaloneSegment run = make_segment(frames, 0, {0, 5}, synthetic::rectangle_mask(96, 80, 24, 20, 72, 60));
  TrackedSegment& segment = run.view;
  try {
    track_both_directions(segment);
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "frame \"frame3\" is 64 x 80 pixels, but the segment mask is 96 x 80");
  }
  EXPECT_EQ(segment.motion.forward.size(), 3u);  // frames 0 to 2 are kept
}

TEST(TrackingEngine, DiscrepancyTableMarksUnmeasuredRows) {
  CaptureLog quiet;
  synthetic::Sequence frames(96, 80, trajectory(0, 0, 2, Affine{0.5, 0, 1, 0, 0, 1}));
  StandaloneSegment run = make_segment(frames, 0, {0, 3}, synthetic::rectangle_mask(96, 80, 24, 20, 72, 60));
  TrackedSegment& segment = run.view;
  run.segment.LoadedParameters().MotionEstimation = MotionEstimation::Fastest;
  run.segment.LoadedParameters().PixelIterations = 0;
  std::ostringstream table;
  segment.discrepancy_log = &table;
  track_both_directions(segment);
  EXPECT_EQ(table.str(), "frame1\t-1\t0\nframe2\t-1\t0\n");
}

TEST(TrackingEngine, RegionLeavingThePictureIsTrackedWithoutRefiner) {
  CaptureLog quiet;
  // The mask lies in the first five columns: no pixel for the refiner, but regions for the engine.
  synthetic::Sequence frames(96, 80, trajectory(0, 0, 3, Affine{-0.5, 0, 1, 0, 0, 1}));
  StandaloneSegment run = make_segment(frames, 0, {0, 4}, synthetic::rectangle_mask(96, 80, 0, 0, 5, 80));
  TrackedSegment& segment = run.view;
  run.segment.LoadedParameters().MotionModel = TransformClass::Translation;  // the centroids lie on one line
  std::ostringstream table;
  segment.discrepancy_log = &table;
  KeyFrame key(&segment);
  Span span = segment.motion.DataSpan(0);
  TrackDirection(segment, Direction::forward, key, span);
  EXPECT_EQ(key.Refiner(), nullptr);
  EXPECT_EQ(segment.motion.forward.size(), 4u);
  EXPECT_TRUE(all_finite(segment));
  EXPECT_EQ(table.str(), "");  // the region path without a refiner writes no row
}

TEST(TrackingEngine, RegionsOnOneLineNeverStoreANonFiniteMotion) {
  CaptureLog quiet;
  // One row of cells: every centroid has y = 3.5, which no affine fit can resolve.
  const Affine step{0.4, 0.3, 1, 0, 0, 1};
  synthetic::Sequence frames(128, 64, trajectory(0, 0, 3, step));
  StandaloneSegment run = make_segment(frames, 0, {0, 4}, synthetic::rectangle_mask(128, 64, 16, 24, 112, 32));
  TrackedSegment& segment = run.view;
  KeyFrame key(&segment);
  Span span = segment.motion.DataSpan(0);
  TrackDirection(segment, Direction::forward, key, span);
  ASSERT_NE(key.Engine(), nullptr);
  EXPECT_EQ(segment.motion.forward.size(), 4u);
  EXPECT_TRUE(all_finite(segment));
}

TEST(TrackingEngine, UnknownScoreKindLeavesTheRegionsWithoutWindows) {
  CaptureLog quiet;
  const Affine step{0.4, 0.3, 1, 0, 0, 1};
  synthetic::Sequence frames(96, 80, trajectory(0, 0, 2, step));
  StandaloneSegment run = make_segment(frames, 0, {0, 3}, synthetic::rectangle_mask(96, 80, 24, 20, 72, 60));
  TrackedSegment& segment = run.view;
  run.segment.LoadedParameters().ScoreKind = 7;
  track_both_directions(segment);
  EXPECT_TRUE(all_finite(segment));
  EXPECT_LT(synthetic::rms_error(segment.mask, tracked(segment, 2), types::affine_power(step, 2)), 0.05);
}

TEST(TrackingEngine, IntensiveComparesBothCandidatesAndStaysAccurate) {
  CaptureLog quiet;
  tie_rand_restart();
  const Affine step = synthetic::motion_about(64, 56, 0.01, 1.004, 0.004, 0.45, -0.35);
  synthetic::Sequence frames(128, 112, trajectory(0, 0, 4, step));
  StandaloneSegment run = make_segment(frames, 0, {0, 5}, synthetic::rectangle_mask(128, 112, 32, 28, 96, 84));
  TrackedSegment& segment = run.view;
  run.segment.LoadedParameters().MotionEstimation = MotionEstimation::Intensive;
  track_both_directions(segment);
  for (int f = 1; f < 5; ++f)
    EXPECT_LT(synthetic::rms_error(segment.mask, tracked(segment, f), types::affine_power(step, f)), 0.05) << f;
}

TEST(TrackingEngine, RegionEngineFindsMotionBeyondTheRefinersReach) {
  // 12.3 pixels a frame: the prediction path alone starts from the identity and fails on the
  // first frame; the region engine's search finds it.
  const Affine step{12.3, -9.6, 1, 0, 0, 1};
  double error[2] = {};
  for (MotionEstimation mode : {MotionEstimation::Fastest, MotionEstimation::Normal}) {
    CaptureLog quiet;
    synthetic::Sequence frames(128, 112, trajectory(0, 0, 1, step));
    StandaloneSegment run = make_segment(frames, 0, {0, 2}, synthetic::rectangle_mask(128, 112, 32, 28, 96, 84));
    TrackedSegment& segment = run.view;
    run.segment.LoadedParameters().MotionEstimation = mode;
    run.segment.LoadedParameters().MotionModel = TransformClass::Translation;
    track_both_directions(segment);
    error[mode == MotionEstimation::Normal] = synthetic::rms_error(segment.mask, tracked(segment, 1), step);
  }
  EXPECT_GT(error[0], 1.0);
  EXPECT_LT(error[1], 0.05);
}

}  // namespace
