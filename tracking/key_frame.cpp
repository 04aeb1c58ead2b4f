#include "tracking/internal/key_frame.h"

#include <iostream>
#include <stdexcept>
#include <string>

#include "compositor/mask_warp.h"
#include "tracking/internal/frames_ahead.h"
#include "tracking/internal/motion_text.h"
#include "tracking/internal/point_pair_sums.h"

namespace {

using Affine = types::basic_affine<double>;

// Removes the border profiles again once the score windows are built, so that none reaches the
// maximization.
class ProfileScope {
 public:
  ProfileScope(RegionMotionEngine* engine, bool built) : engine_(engine), built_(built) {}
  ~ProfileScope() {
    if (built_) engine_->RemoveProfiles();
  }
  ProfileScope(const ProfileScope&) = delete;
  ProfileScope& operator=(const ProfileScope&) = delete;

 private:
  RegionMotionEngine* engine_;
  bool built_;
};

ScoreParams score_params(const SegmentParams& p, unsigned radius) {
  return {p.KeyColorMode, p.ScoreKind, p.MatchingMethod, static_cast<int>(radius),
          static_cast<int>(p.FirstPassRadius), p.VarianceFactor, p.ProfileWeight};
}

CoherentMotionParams coherent_params(const SegmentParams& p) {
  return {p.InitialWeight, p.MaxIterations, p.RelativeTolerance, p.MuMode, p.InitialMu,
          p.ScoreShare, p.MotionModel, p.FitRounds, p.FinalReseed};
}

std::string size_text(unsigned w, unsigned h) { return std::to_string(w) + " x " + std::to_string(h); }

}  // namespace

void KeyFrame::MoveToOrigin() {
  if (context_.Frame() == context_.Segment().origin) return;
  context_.LoadFrame(context_.Segment().origin);
  Prepare();
}

void KeyFrame::MoveTo(Direction direction, unsigned offset) {
  LoadAt(direction, offset);
  Prepare();
}

void KeyFrame::LoadAt(Direction direction, unsigned offset) { context_.LoadAtOffset(offset, direction); }

void KeyFrame::Advance(FrameContext& next) {
  context_.Swap(next);
  Prepare();
}

void KeyFrame::CheckFrameSize(const FrameContext& frame) const {
  const img::bitmask& original = context_.Segment().mask;
  const auto& image = frame.Image();
  if (image.width == original.width && image.height == original.height) return;
  throw std::runtime_error("frame \"" + frame.FileName() + "\" is " + size_text(image.width, image.height) +
                           " pixels, but the segment mask is " + size_text(original.width, original.height));
}

void KeyFrame::Prepare() {
  const TimingTree::Scope whole = context_.TimingScope("key frame preparing");
  CheckFrameSize(context_);
  const TrackedSegment& segment = context_.Segment();
  const SegmentParams& p = Params();
  const bool at_origin = context_.Frame() == segment.origin;
  if (at_origin || p.OriginalMaskInAllFrames) {
    mask_.assign(segment.mask);
  } else {
    const TimingTree::Scope scope = context_.TimingScope("mask transforming");
    mask_.resize(segment.mask.width, segment.mask.height, 4);
    warp_mask_nearest(context_.Transform(), segment.mask, mask_);
  }
  engine_.reset();
  if (p.MotionEstimation != MotionEstimation::Fastest &&
      (p.MotionEstimation != MotionEstimation::Fast || at_origin)) {
    const TimingTree::Scope scope = context_.TimingScope("segmenting");
    engine_ = std::make_unique<RegionMotionEngine>();
    engine_->Segment(mask_, p.ImageBlockSize);
    engine_->KeyImage = &context_.Image();
    engine_->StatsValid = false;
    if (engine_->RegionCount() < 10) engine_.reset();
  }
  refiner_.reset();
  if (p.PixelIterations != 0) {
    const TimingTree::Scope scope = context_.TimingScope("optic flow");
    refiner_ = std::make_unique<PixelRefiner>();
    refiner_->Init(types::identity<double>(), context_.Image(), mask_, p.MotionModel,
                   p.MotionEstimation == MotionEstimation::Intensive);
    // A mask with no pixel well inside the frame (the region has left the picture) gives
    // nothing to measure: such a key frame is tracked as one without a refiner.
    if (!refiner_->HasModel()) refiner_.reset();
  }
}

Affine KeyFrame::Predict(const FrameContext& next, double& discrepancy) {
  Direction direction;
  const unsigned a = next.OffsetFromOrigin(&direction);
  Affine prediction;
  if (a > 1) {
    const Affine& t1 = next.TransformAt(direction, a - 1);
    const Affine& t2 = next.TransformAt(direction, a - 2);
    const Affine& k = context_.Transform();
    prediction = types::compose(types::compose(types::compose(t1, types::inverse(t2)), t1), types::inverse(k));
    // A singular stored motion has no inverse; constant velocity then predicts nothing.
    if (!is_finite(prediction)) prediction = types::identity<double>();
  }
  if (refiner_) {
    refiner_->SetTransform(prediction, PixelRefiner::not_measured);
    discrepancy = refiner_->Discrepancy(next.Image(), context_.Segment().timing);
    std::clog << "prediction with discrepancy " << discrepancy << ":\n";
  } else {
    std::clog << "prediction:\n";
  }
  print_affine(std::clog, prediction) << std::endl;
  return prediction;
}

Affine KeyFrame::SegmentsTransform(const FrameContext& next, const Affine& prediction, double& discrepancy) {
  const SegmentParams& p = Params();
  engine_->SeedDisplacements(p.SeedFromPrediction ? prediction : types::identity<double>());
  {
    // The stored profile knows this step by the first of its parts; the children tell the
    // profiles, which are cheap, from the score windows, which are not.
    const TimingTree::Scope timing = context_.TimingScope("profiles building");
    const bool profiles = p.MatchingMethod == 2 || p.MatchingMethod == 3;
    if (profiles) {
      const TimingTree::Scope part = context_.TimingScope("border profiles");
      engine_->BuildProfiles(mask_, p.ProfileCount);
    }
    ProfileScope scope(engine_.get(), profiles);
    const bool predicted = next.OffsetFromOrigin() > 1 && p.SeedFromPrediction;
    const TimingTree::Scope part = context_.TimingScope("score windows");
    engine_->ComputeScoreWindows(next.Image(),
                                 score_params(p, predicted ? p.MaxAcceleration : p.InitialSearchRadius));
  }
  Affine s = prediction;
  {
    const TimingTree::Scope timing = context_.TimingScope("coherent motion");
    engine_->CoherentMotion(s, coherent_params(p));
  }
  if (refiner_) {
    refiner_->SetTransform(s, PixelRefiner::not_measured);
    discrepancy = refiner_->Discrepancy(next.Image(), context_.Segment().timing);
    std::clog << "segments transform discrepancy: " << discrepancy << "\n";
  }
  return s;
}

Affine KeyFrame::Refine(const FrameContext& next, Affine t, double& discrepancy) {
  if (!refiner_) return t;
  refiner_->SetTransform(t, discrepancy);
  refiner_->Refine(next.Image(), static_cast<unsigned>(Params().PixelIterations), context_.Segment().timing);
  discrepancy = refiner_->State().discrepancy;
  return refiner_->State().transform;
}

void KeyFrame::LogDiscrepancy(const FrameContext& next, double discrepancy, bool strange) {
  std::ostream* table = context_.Segment().discrepancy_log;
  if (!table) return;
  *table << next.FileName() << "\t";
  // A discrepancy that was never measured is written as -1: no square is negative.
  if (discrepancy >= 0) {
    *table << discrepancy * discrepancy;
  } else {
    *table << PixelRefiner::not_measured;
  }
  *table << "\t" << (strange ? 1 : 0) << "\n";
}

Affine KeyFrame::Track(const FrameContext& next) {
  CheckFrameSize(next);
  const std::string rule(80, '-');
  std::clog << "\n\n\n" << rule << "\nfrom " << context_.FileName() << " to " << next.FileName() << "\n"
            << rule << std::endl;
  const SegmentParams& p = Params();
  double dp = PixelRefiner::not_measured;
  const Affine prediction = Predict(next, dp);
  const Affine& k = context_.Transform();
  const auto absolute = [&](const Affine& relative) {
    const Affine a = types::compose(relative, k);
    if (!is_finite(a)) throw std::runtime_error("the motion of frame \"" + next.FileName() + "\" is not finite");
    return a;
  };
  const bool fast_away = p.MotionEstimation == MotionEstimation::Fast && next.OffsetFromOrigin() != 1;
  double ds = PixelRefiner::not_measured;
  Affine s;
  // A degenerate region layout (centroids on a line) fits no finite motion: the prediction
  // path takes over.
  const bool regions = engine_ && !fast_away && is_finite(s = SegmentsTransform(next, prediction, ds));
  if (!regions) {
    const Affine r = Refine(next, prediction, dp);
    LogDiscrepancy(next, dp, false);
    return absolute(r);
  }
  if (!refiner_) return absolute(s);
  if (ds > dp || p.MotionEstimation == MotionEstimation::Intensive) {
    std::clog << "Optimizing and comparing both predicted and segments transformations...\n";
    const Affine pr = Refine(next, prediction, dp);
    std::clog << "Second optimization...\n";
    const Affine sr = Refine(next, s, ds);
    if (dp >= ds) {
      std::clog << "Optimized segments transform is better than predicted one, as expected.\n";
      LogDiscrepancy(next, ds, false);
      return absolute(sr);
    }
    std::clog << "Optimized predicted transform is better than segments one!\n";
    LogDiscrepancy(next, dp, true);
    return absolute(pr);
  }
  const Affine sr = Refine(next, s, ds);
  LogDiscrepancy(next, ds, false);
  return absolute(sr);
}

void TrackDirection(TrackedSegment& segment, Direction direction, KeyFrame& key, Span& span) {
  const bool forward = direction == Direction::forward;
  const int origin = segment.origin;
  unsigned count = 0, total = 0;
  if (forward) {
    if (!(segment.time.last > span.last)) return;
    count = static_cast<unsigned>(span.last - origin);
    total = static_cast<unsigned>(segment.time.last - origin);
  } else {
    if (!(segment.time.first < span.first)) return;
    count = static_cast<unsigned>(origin - span.first + 1);
    total = static_cast<unsigned>(origin - segment.time.first + 1);
  }
  segment.DirectionStarts(direction);
  const unsigned pitch = std::max(1u, segment.params.MaskGenerationPitch);
  const unsigned g = pitch * ((count - 1) / pitch);
  // The key frame moves as MoveTo, or MoveToOrigin (which keeps a key already there), would
  // move it, but the run's first frame is loaded while the key is prepared.
  const bool moves = g > 0 || key.Context().Frame() != origin;
  if (moves) key.LoadAt(direction, g);
  // One context for the whole run, and one for the frame ahead: each frame is converted into
  // a float image an earlier one (or the key, after a swap) leaves, rather than into a fresh
  // one that the system must map and clear page by page.
  FrameContext context(&segment);
  FramesAhead frames(segment, direction, count, total);
  if (!segment.Stopped()) frames.LoadAhead();
  if (moves) key.Prepare();
  for (;;) {
    if (segment.Stopped()) return;
    const unsigned h = count + 1;
    const bool last = h == total;
    frames.Next(context);
    if (segment.Stopped()) return;
    frames.LoadAhead();
    const types::basic_affine<double> a = key.Track(context);
    segment.AddFrameTransform(direction, span, a);
    if (segment.Stopped()) return;
    if (!last && count % pitch == 0) key.Advance(context);
    count = h;
    if (last) return;
  }
}
