// Accuracy and speed of the tracking engine beside two outside trackers, on the same frames and
// masks: OpenCV's findTransformECC with the mask, and ViSP's SSD inverse-compositional template
// tracker (at full resolution, and coarse to fine over two pyramid levels). Each case tracks
// from the middle frame backward and forward. Per frame the corner error is the largest
// distance between the tracked and the true position of the region's four corners, and the
// mask error the RMS of that distance over the mask's pixels. Every tracker runs once on one
// thread (its errors and time) and once on `--threads` threads (its time); each time covers
// converting the frames and setting the key frame up once. The processor time of a run is that
// of the whole process over the tracker's call, per tracked frame.
//
//   tracking_harness PHOTO_FOLDER [--full-hd] [--threads N] [--case NAME] [--tracker NAME]
//                    [--profile] [--corners] > table.md
//
// --case and --tracker keep one row's case or tracker; --profile prints the engine's own timing
// tree of its many-thread run to stderr (the calling thread's CPU time, as the engine keeps it);
// --corners prints each tracker's tracked corners of its one-thread run to stderr.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <iostream>
#include <memory>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>
#include <sstream>
#include <thread>
#include <tuple>

#include "bench/tracking/harness/synthetic_scenes.h"
#include "bench/tracking/harness/visp_runner.h"
#include "compositor/compose_frame.h"
#include "tests/tracking/standalone_segment.h"
#include "tracking/internal/key_frame.h"
#include "tracking/internal/tie_random.h"
#include "tracking/internal/tracking_threads.h"

namespace {

using harness::Affine;
using harness::Disturbance;
using harness::Motion;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The processor time of all the process's threads: what a run costs the machine, beside the
// wall time it takes.
double process_cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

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
    // The load is inside the timed region, as decoding is for a real sequence: done the way an
    // image reader would, row by row, not pixel by pixel through cv::Mat::at, and not through
    // OpenCV's threads, whose polling would count in the engine's processor time.
    const cv::Mat& bgr = seq_.frames.at(frame);
    static_assert(sizeof(img::bgra) == 4);
    auto image = std::make_shared<img::image<img::bgra>>(bgr.cols, bgr.rows);
    for (int y = 0; y < bgr.rows; ++y) {
      const unsigned char* in = bgr.ptr(y);
      auto* out = reinterpret_cast<unsigned char*>(image->rows[y]);
      for (int x = 0; x < bgr.cols; ++x, in += 3, out += 4) out[0] = in[0], out[1] = in[1], out[2] = in[2], out[3] = 255;
    }
    return image;
  }

 private:
  const harness::Sequence& seq_;
};

bool print_profile = false;

// Every tracker's threads, the engine's mask warp (on the compositor's threads) among them.
void use_threads(int threads) {
  cv::setNumThreads(threads);
  set_tracking_threads(static_cast<unsigned>(threads));
  set_compose_threads(static_cast<unsigned>(threads));
}

void print_timing(const TimingTree::Node& node, int depth) {
  std::fprintf(stderr, "%*s%-*s %6u calls %9.1f ms\n", 2 * depth, "", 32 - 2 * depth, node.name.c_str(),
               node.calls_count, node.subtree_time / 1e4);
  for (const auto& child : node.children) print_timing(*child.second, depth + 1);
}

Result run_tarnwick(const harness::Sequence& seq, Model model) {
  MatFrames frames(seq);
  img::bitmask mask(seq.mask.cols, seq.mask.rows);
  mask.fill(false);
  for (int y = 0; y < seq.mask.rows; ++y)
    for (int x = 0; x < seq.mask.cols; ++x) mask.set(x, y, seq.mask.at<uchar>(y, x) != 0);
  StandaloneSegment run(seq.key, {0, static_cast<int>(seq.frames.size())}, mask, &frames);
  run.segment.LoadedParameters().MotionModel = model == Model::translation ? TransformClass::Translation
                               : model == Model::rigid     ? TransformClass::Rigid
                               : model == Model::rigid_scale ? TransformClass::RigidScale
                                                             : TransformClass::Affine;
  TrackedSegment& segment = run.view;
  const bool profiled = print_profile && tracking_thread_count() > 1;
  if (profiled) segment.timing = &run.segment.Timing();
  // The generator that breaks ties carries its state from run to run: each case starts afresh,
  // as if it were tracked alone.
  tie_rand_restart();
  std::ostringstream log;
  std::streambuf* old = std::clog.rdbuf(log.rdbuf());
  const auto start = Clock::now();
  {
    KeyFrame key(&segment);
    Span span = segment.motion.DataSpan(seq.key);
    TrackDirection(segment, Direction::backward, key, span);
    TrackDirection(segment, Direction::forward, key, span);
  }
  const double ms = ms_since(start);
  std::clog.rdbuf(old);
  if (profiled) {
    std::fprintf(stderr, "%d frames on %u threads:\n", static_cast<int>(seq.frames.size()), tracking_thread_count());
    for (const auto& child : run.segment.Timing().Root().children) print_timing(*child.second, 1);
  }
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

// OpenCV's ECC reads inputMask in the coordinates of inputImage (it warps the mask with the
// image), so the key frame with its mask is the input, each frame the template, and the warp
// found maps the frame onto the key frame: its inverse is the tracked motion.
Result run_ecc(const harness::Sequence& seq, Model model) {
  const int motion = model == Model::translation ? cv::MOTION_TRANSLATION
                     : model == Model::rigid     ? cv::MOTION_EUCLIDEAN
                                                 : cv::MOTION_AFFINE;  // no similarity model
  const cv::TermCriteria criteria(cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 100, 1e-5);
  Result r;
  r.tracked.assign(seq.frames.size(), Affine{});
  auto start = Clock::now();
  const cv::Mat key = gray_float(seq.frames[seq.key]);
  double ms = ms_since(start);
  for (int dir : {-1, 1}) {
    cv::Mat warp = cv::Mat::eye(2, 3, CV_32F);
    for (int f = seq.key + dir; f >= 0 && f < static_cast<int>(seq.frames.size()); f += dir) {
      start = Clock::now();
      try {
        cv::findTransformECC(gray_float(seq.frames[f]), key, warp, motion, criteria, seq.mask, 5);
      } catch (const cv::Exception&) {
        // Not converged: the estimate of the previous frame stands.
      }
      ms += ms_since(start);
      const Affine to_key{warp.at<float>(0, 2), warp.at<float>(1, 2), warp.at<float>(0, 0),
                          warp.at<float>(0, 1), warp.at<float>(1, 0), warp.at<float>(1, 1)};
      r.tracked[f] = types::inverse(to_key);
    }
  }
  r.ms_per_frame = ms / (seq.frames.size() - 1);
  return r;
}

Result from_plain(const harness::PlainResult& plain) {
  Result r;
  for (const auto& a : plain.tracked) r.tracked.push_back({a[0], a[1], a[2], a[3], a[4], a[5]});
  r.ms_per_frame = plain.ms_per_frame;
  return r;
}

Result run_visp(const harness::Sequence& seq, Model model) {
  return from_plain(harness::run_visp(seq.frames, seq.key, seq.mask, static_cast<int>(model), 1));
}

Result run_visp_pyramid(const harness::Sequence& seq, Model model) {
  return from_plain(harness::run_visp(seq.frames, seq.key, seq.mask, static_cast<int>(model), 2));
}

struct Errors {
  double mean_corner = 0, worst_corner = 0, mask_rms = 0;
  double drift = 0;  // growth of the corner error per 10 frames from the key frame
};

double finite_or_huge(double e) { return std::isfinite(e) ? e : 1e9; }

// The corners of the mask's bounding box, whose tracked places the errors measure.
std::vector<types::basic_point<double>> box_corners(const harness::Sequence& seq) {
  const cv::Rect box = cv::boundingRect(seq.mask);
  return {{double(box.x), double(box.y)},
          {double(box.x + box.width - 1), double(box.y)},
          {double(box.x + box.width - 1), double(box.y + box.height - 1)},
          {double(box.x), double(box.y + box.height - 1)}};
}

// One line per frame: the case, the frame and the tracked corners, to compare two builds' runs.
void print_corners(const char* name, const harness::Sequence& seq, const Result& r) {
  for (int f = 0; f < static_cast<int>(seq.frames.size()); ++f) {
    std::fprintf(stderr, "%s %d", name, f);
    for (const auto& c : box_corners(seq)) {
      const auto a = types::apply(r.tracked[f], c);
      std::fprintf(stderr, " %.17g %.17g", a.x, a.y);
    }
    std::fprintf(stderr, "\n");
  }
}

Errors measure(const harness::Sequence& seq, const Result& r) {
  std::vector<cv::Point> pixels;
  cv::findNonZero(seq.mask, pixels);
  const std::vector<types::basic_point<double>> corners = box_corners(seq);
  const auto distance = [&](int f, types::basic_point<double> q) {
    const auto a = types::apply(r.tracked[f], q), b = types::apply(seq.truth[f], q);
    return std::hypot(a.x - b.x, a.y - b.y);
  };
  Errors e;
  double sxy = 0, sxx = 0;
  int n = 0;
  for (int f = 0; f < static_cast<int>(seq.frames.size()); ++f) {
    if (f == seq.key) continue;
    double corner = 0, sum = 0;
    for (const auto& c : corners) corner = std::max(corner, distance(f, c));
    for (const cv::Point& p : pixels) sum += std::pow(distance(f, {double(p.x), double(p.y)}), 2);
    corner = finite_or_huge(corner);
    const double rms = finite_or_huge(std::sqrt(sum / pixels.size()));
    const double d = std::abs(f - seq.key);
    e.mean_corner += corner;
    e.worst_corner = std::max(e.worst_corner, corner);
    e.mask_rms += rms;
    sxy += d * corner, sxx += d * d, ++n;
  }
  e.mean_corner /= n;
  e.mask_rms /= n;
  e.drift = 10 * sxy / sxx;
  return e;
}

struct Case {
  harness::Scene scene;
  Model model;
};

std::vector<Case> cases_at(bool full_hd) {
  std::vector<Case> cases = {
      {{"translation", Motion::translation}, Model::translation},
      {{"rigid", Motion::rigid}, Model::rigid},
      {{"rigid + scale", Motion::rigid_scale}, Model::rigid_scale},
      {{"affine", Motion::affine}, Model::affine},
      {{"acceleration", Motion::acceleration}, Model::translation},
  };
  if (full_hd) {
    cases.resize(4);
    for (Case& c : cases) c.scene.width = 1920, c.scene.height = 1080;
    return cases;
  }
  const std::pair<const char*, Disturbance> disturbances[] = {
      {"noise", Disturbance::noise},
      {"JPEG 60", Disturbance::jpeg},
      {"gain 0.8-1.2", Disturbance::gain},
      {"motion blur", Disturbance::blur},
      {"occluder after key", Disturbance::occluder_after},
      {"occluder on key", Disturbance::occluder_key},
      {"foreground over moving backdrop", Disturbance::foreground},
  };
  const std::tuple<const char*, Motion, Model> models[] = {{"rigid", Motion::rigid, Model::rigid},
                                                           {"affine", Motion::affine, Model::affine}};
  for (const auto& [model_name, motion, model] : models) {
    for (const auto& [name, disturbance] : disturbances)
      cases.push_back({{std::string(model_name) + " + " + name, motion, disturbance}, model});
    cases.push_back({{std::string("leaving the frame, ") + model_name, Motion::leaving}, model});
  }
  cases.push_back({{"drift, 200 frames", Motion::wander, Disturbance::none, 640, 480, 200}, Model::rigid_scale});
  // A repeated texture that a textured patch covers by 30% and crosses from the key frame on.
  for (const auto& [model_name, motion, model] : models)
    cases.push_back({{std::string("brick, ") + model_name + " + textured patch sliding from key", motion,
                      Disturbance::sliding_patch, 640, 480, 30, "brick"},
                     model});
  return cases;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: tracking_harness PHOTO_FOLDER [--full-hd] [--threads N] [--case NAME] [--tracker NAME] "
                 "[--profile] [--corners]\n";
    return 2;
  }
  const std::string photos = argv[1];
  bool full_hd = false;
  int threads = static_cast<int>(std::thread::hardware_concurrency());
  std::string only_case, only_tracker;
  bool corners = false;
  for (int i = 2; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--full-hd")) full_hd = true;
    else if (!std::strcmp(argv[i], "--threads") && i + 1 < argc) threads = std::atoi(argv[++i]);
    else if (!std::strcmp(argv[i], "--case") && i + 1 < argc) only_case = argv[++i];
    else if (!std::strcmp(argv[i], "--tracker") && i + 1 < argc) only_tracker = argv[++i];
    else if (!std::strcmp(argv[i], "--profile")) print_profile = true;
    else if (!std::strcmp(argv[i], "--corners")) corners = true;
  }
  const double ramp = harness::ramp_shift_error();
  std::printf("Renderer: a shifted linear ramp lands %.2g px from its true place.\n\n", ramp);
  if (!(ramp <= 1e-6)) return 1;
  const std::vector<Case> cases = cases_at(full_hd);
  std::printf("| case (%dx%d) | tracker | mean corner | worst corner | RMS over mask | drift/10 | ms/frame, 1 thread "
              "| CPU ms/frame, 1 thread | ms/frame, %d threads | CPU ms/frame, %d threads |\n",
              cases[0].scene.width, cases[0].scene.height, threads, threads);
  std::printf("|---|---|---:|---:|---:|---:|---:|---:|---:|---:|\n");
  const std::pair<const char*, Result (*)(const harness::Sequence&, Model)> trackers[] = {
      {"Tarnwick", run_tarnwick}, {"ECC", run_ecc}, {"ViSP", run_visp}, {"ViSP, 2 levels", run_visp_pyramid}};
  for (const Case& c : cases) {
    if (!only_case.empty() && c.scene.name != only_case) continue;
    cv::setNumThreads(threads);
    const harness::Sequence seq = harness::make_sequence(c.scene, photos);
    if (print_profile) std::fprintf(stderr, "\n%s, engine timing tree, ", c.scene.name.c_str());
    for (const auto& [name, run] : trackers) {
      if (!only_tracker.empty() && name != only_tracker) continue;
      const double per_frame = 1.0 / (seq.frames.size() - 1);
      use_threads(1);
      double cpu = process_cpu_ms();
      const Result one = run(seq, c.model);
      const double one_cpu = (process_cpu_ms() - cpu) * per_frame;
      use_threads(threads);
      cpu = process_cpu_ms();
      const Result all = run(seq, c.model);
      const double all_cpu = (process_cpu_ms() - cpu) * per_frame;
      const Errors e = measure(seq, one);
      if (corners) print_corners(c.scene.name.c_str(), seq, one);
      std::printf("| %s | %s | %.4f | %.4f | %.4f | %.4f | %.2f | %.2f | %.2f | %.2f |\n", c.scene.name.c_str(), name,
                  e.mean_corner, e.worst_corner, e.mask_rms, e.drift, one.ms_per_frame, one_cpu, all.ms_per_frame,
                  all_cpu);
      std::fflush(stdout);
    }
  }
  return 0;
}
