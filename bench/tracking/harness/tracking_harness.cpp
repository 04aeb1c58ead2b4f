// Accuracy and speed of the tracking engine beside two outside trackers, on the same frames and
// masks: OpenCV's findTransformECC with the mask, and ViSP's SSD inverse-compositional template
// tracker. Each case tracks from the middle frame backward and forward; the error of a frame is
// the RMS over the mask's pixels of the distance between the tracked and the true mapping.
//
//   tracking_harness PHOTO_FOLDER [--full-hd] > table.md
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>
#include <sstream>

#include "bench/tracking/harness/synthetic_scenes.h"
#include "bench/tracking/harness/visp_runner.h"
#include "tracking/key_frame.h"

namespace {

using harness::Affine;
using harness::Disturbance;
using harness::Motion;
using Clock = std::chrono::steady_clock;

// What a tracker gives: the transformation of every frame (key frame included) and the time it
// spent, per tracked frame.
struct Result {
  std::vector<Affine> tracked;
  double ms_per_frame = 0.0;
};

enum class Model { translation, rigid, rigid_scale, affine };  // as harness::run_visp numbers them

class MatFrames : public FrameSource {
 public:
  explicit MatFrames(const harness::Sequence& seq) : seq_(seq) {}
  std::string FileName(int frame) const override { return "frame" + std::to_string(frame); }
  std::shared_ptr<const img::image<img::bgra>> Load(int frame) override {
    const cv::Mat& m = seq_.frames.at(frame);
    auto image = std::make_shared<img::image<img::bgra>>(m.cols, m.rows);
    for (int y = 0; y < m.rows; ++y)
      for (int x = 0; x < m.cols; ++x) {
        const cv::Vec3b p = m.at<cv::Vec3b>(y, x);
        image->rows[y][x] = {p[0], p[1], p[2], 255};
      }
    return image;
  }

 private:
  const harness::Sequence& seq_;
};

Result run_tarnwick(const harness::Sequence& seq, Model model) {
  MatFrames frames(seq);
  TrackedSegment segment;
  segment.origin = seq.key;
  segment.time = {0, static_cast<int>(seq.frames.size())};
  segment.params.MotionModel = model == Model::translation ? TransformClass::Translation
                               : model == Model::rigid     ? TransformClass::Rigid
                               : model == Model::rigid_scale ? TransformClass::RigidScale
                                                             : TransformClass::Affine;
  segment.mask = img::bitmask(seq.mask.cols, seq.mask.rows);
  segment.mask.fill(false);
  for (int y = 0; y < seq.mask.rows; ++y)
    for (int x = 0; x < seq.mask.cols; ++x) segment.mask.set(x, y, seq.mask.at<uchar>(y, x) != 0);
  segment.frames = &frames;
  std::ostringstream log;
  std::streambuf* old = std::clog.rdbuf(log.rdbuf());
  const auto start = Clock::now();
  {
    KeyFrame key(&segment);
    Span span = segment.motion.DataSpan(seq.key);
    TrackDirection(segment, Direction::backward, key, span);
    TrackDirection(segment, Direction::forward, key, span);
  }
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  std::clog.rdbuf(old);
  Result r;
  for (int f = 0; f < static_cast<int>(seq.frames.size()); ++f)
    r.tracked.push_back(f < seq.key ? segment.motion.backward.at(seq.key - f - 1) : segment.motion.forward.at(f - seq.key));
  r.ms_per_frame = ms / (seq.frames.size() - 1);
  return r;
}

cv::Mat gray_float(const cv::Mat& bgr) {
  cv::Mat g, f;
  cv::cvtColor(bgr, g, cv::COLOR_BGR2GRAY);
  g.convertTo(f, CV_32F);
  return f;
}

// Runs `step` for the frames key-1 down to 0 and key+1 up to the end, each direction starting
// from the identity and carrying its estimate from frame to frame.
template <class State, class Step>
Result run_both_directions(const harness::Sequence& seq, std::function<State()> fresh, Step step) {
  Result r;
  r.tracked.assign(seq.frames.size(), Affine{});
  double ms = 0;
  for (int dir : {-1, 1}) {
    State state = fresh();
    for (int f = seq.key + dir; f >= 0 && f < static_cast<int>(seq.frames.size()); f += dir) {
      const auto start = Clock::now();
      r.tracked[f] = step(state, f);
      ms += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
  }
  r.ms_per_frame = ms / (seq.frames.size() - 1);
  return r;
}

Result run_ecc(const harness::Sequence& seq, Model model) {
  const cv::Mat templ = gray_float(seq.frames[seq.key]);
  const int motion = model == Model::translation ? cv::MOTION_TRANSLATION
                     : model == Model::rigid     ? cv::MOTION_EUCLIDEAN
                                                 : cv::MOTION_AFFINE;  // no similarity model
  const cv::TermCriteria criteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 100, 1e-5);
  return run_both_directions<cv::Mat>(
      seq, [] { return cv::Mat(cv::Mat::eye(2, 3, CV_32F)); },
      [&](cv::Mat& warp, int f) {
        try {
          cv::findTransformECC(templ, gray_float(seq.frames[f]), warp, motion, criteria, seq.mask, 5);
        } catch (const cv::Exception&) {
          // Not converged: the estimate of the previous frame stands.
        }
        return Affine{warp.at<float>(0, 2), warp.at<float>(1, 2), warp.at<float>(0, 0),
                      warp.at<float>(0, 1), warp.at<float>(1, 0), warp.at<float>(1, 1)};
      });
}

Result run_visp(const harness::Sequence& seq, Model model) {
  const harness::PlainResult plain = harness::run_visp(seq.frames, seq.key, seq.mask, static_cast<int>(model));
  Result r;
  for (const auto& a : plain.tracked) r.tracked.push_back({a[0], a[1], a[2], a[3], a[4], a[5]});
  r.ms_per_frame = plain.ms_per_frame;
  return r;
}

struct Errors {
  double mean = 0, worst = 0, drift = 0;  // drift: error growth per 10 frames from the key
};

Errors measure(const harness::Sequence& seq, const Result& r) {
  std::vector<cv::Point> pixels;
  cv::findNonZero(seq.mask, pixels);
  Errors e;
  double sxy = 0, sxx = 0;
  int n = 0;
  for (int f = 0; f < static_cast<int>(seq.frames.size()); ++f) {
    if (f == seq.key) continue;
    double sum = 0;
    for (const cv::Point& p : pixels) {
      const types::basic_point<double> q{double(p.x), double(p.y)};
      const auto a = types::apply(r.tracked[f], q), b = types::apply(seq.truth[f], q);
      sum += (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
    }
    const double err = std::sqrt(sum / pixels.size());
    const double d = std::abs(f - seq.key);
    e.mean += std::isfinite(err) ? err : 1e9;
    e.worst = std::max(e.worst, std::isfinite(err) ? err : 1e9);
    sxy += d * err, sxx += d * d, ++n;
  }
  e.mean /= n;
  e.drift = 10 * sxy / sxx;
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: tracking_harness PHOTO_FOLDER [--full-hd]\n";
    return 2;
  }
  const std::string photos = argv[1];
  const bool full_hd = argc > 2 && std::string(argv[2]) == "--full-hd";
  struct Case {
    harness::Scene scene;
    Model model;
  };
  std::vector<Case> cases = {
      {{"translation", Motion::translation}, Model::translation},
      {{"rigid", Motion::rigid}, Model::rigid},
      {{"rigid + scale", Motion::rigid_scale}, Model::rigid_scale},
      {{"affine", Motion::affine}, Model::affine},
      {{"acceleration", Motion::acceleration}, Model::translation},
      {{"affine + noise", Motion::affine, Disturbance::noise}, Model::affine},
      {{"affine + JPEG", Motion::affine, Disturbance::jpeg}, Model::affine},
      {{"affine + gain", Motion::affine, Disturbance::gain}, Model::affine},
      {{"affine + occluder", Motion::affine, Disturbance::occluder}, Model::affine},
      {{"foreground over moving backdrop", Motion::affine, Disturbance::foreground}, Model::affine},
      {{"leaving the frame", Motion::leaving}, Model::translation},
  };
  if (full_hd) {
    for (Case& c : cases) c.scene.width = 1920, c.scene.height = 1080;
    cases.resize(4);
  }
  std::printf("| case (%dx%d) | Tarnwick mean | worst | drift/10 | ms/frame | ECC mean | worst | drift/10 | ms/frame | ViSP mean | worst | drift/10 | ms/frame |\n",
              cases[0].scene.width, cases[0].scene.height);
  std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  for (const Case& c : cases) {
    const harness::Sequence seq = harness::make_sequence(c.scene, photos);
    std::printf("| %s", c.scene.name.c_str());
    for (const auto& run : {run_tarnwick, run_ecc, run_visp}) {
      const Result r = run(seq, c.model);
      const Errors e = measure(seq, r);
      std::printf(" | %.4f | %.4f | %.4f | %.1f", e.mean, e.worst, e.drift, r.ms_per_frame);
      std::fflush(stdout);
    }
    std::printf(" |\n");
  }
  return 0;
}
