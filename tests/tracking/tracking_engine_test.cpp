#include <gtest/gtest.h>

#include <sstream>

#include "tests/tracking/synthetic_sequence.h"
#include "tracking/key_frame.h"
#include "tracking/tie_random.h"

namespace {

using synthetic::Affine;

// Silences the engine's progress log for the duration of a test.
class QuietLog {
 public:
  QuietLog() : old_(std::clog.rdbuf(sink_.rdbuf())) {}
  ~QuietLog() { std::clog.rdbuf(old_); }
  std::string Text() const { return sink_.str(); }

 private:
  std::ostringstream sink_;
  std::streambuf* old_;
};

struct Run {
  TrackedSegment segment;
  std::unique_ptr<synthetic::Sequence> frames;
};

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
    QuietLog quiet;
    tie_rand_restart();
    const int origin = 10;
    synthetic::Sequence frames(w, h, trajectory(origin, 3, 4, c.step));
    TrackedSegment segment;
    segment.origin = origin;
    segment.time = {origin - 3, origin + 5};
    segment.params.MotionModel = c.model;
    segment.mask = synthetic::rectangle_mask(w, h, 32, 28, 96, 84);
    segment.frames = &frames;
    track_both_directions(segment);
    ASSERT_EQ(segment.motion.DataSpan(origin), segment.time);
    for (int f = segment.time.first; f < segment.time.last; ++f) {
      const double err = synthetic::rms_error(segment.mask, tracked(segment, f), trajectory(origin, 3, 4, c.step)[f]);
      EXPECT_LT(err, 0.1) << "frame " << f;
    }
  }
}

}  // namespace
