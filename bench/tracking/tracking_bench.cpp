// Speed of the tracking engine's costly steps: the least-squares decomposition of a key frame,
// the whole preparation of one, the pixel-level refinement of one frame, one tracked frame from
// the origin at two frame sizes, and a run over a short sequence (key frames prepared along the
// way, the later frames searched about their prediction).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "compositor/compose_frame.h"
#include "tests/tracking/standalone_segment.h"
#include "tests/tracking/synthetic_sequence.h"
#include "tracking/internal/float_image.h"
#include "tracking/internal/key_frame.h"
#include "tracking/internal/least_squares_workspace.h"
#include "tracking/internal/pixel_refiner.h"
#include "tracking/internal/tracking_threads.h"

namespace {

// The engine's threads, its mask warp's (on the compositor's threads) among them.
void use_threads(unsigned threads) {
  set_tracking_threads(threads);
  set_compose_threads(threads);
}

// One thread, a few, the pool's default cap, and every core of the machine.
const long all_cores = std::max(1L, static_cast<long>(std::thread::hardware_concurrency()));

void BM_LeastSquaresDecompose(benchmark::State& state) {
  const unsigned n = static_cast<unsigned>(state.range(0)), p = static_cast<unsigned>(state.range(1));
  use_threads(static_cast<unsigned>(state.range(2)));
  std::mt19937 gen(1);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::vector<double> design(std::size_t{n} * p);
  for (double& v : design) v = dist(gen);
  std::ostringstream quiet;
  std::streambuf* old = std::clog.rdbuf(quiet.rdbuf());
  for (auto _ : state) {
    LeastSquaresWorkspace ws(p, n);
    std::copy(design.begin(), design.end(), ws.Design().data);
    benchmark::DoNotOptimize(ws.Decompose());
  }
  std::clog.rdbuf(old);
  state.SetItemsProcessed(state.iterations() * n);
}
// Observations (three per mask pixel), parameters (the translation's and the affine model's),
// threads.
BENCHMARK(BM_LeastSquaresDecompose)
    ->ArgNames({"n", "p", "threads"})
    ->ArgsProduct({{3 * 20000, 3 * 200000}, {2, 6}, {1, all_cores}})
    ->Unit(benchmark::kMillisecond);

// A key frame's preparation (the mask segmented into regions and the refiner's least-squares
// set-up) for a mask over a quarter of the frame, by model: 0 affine, 2 translation.
void BM_KeyFramePrepare(benchmark::State& state) {
  const unsigned w = static_cast<unsigned>(state.range(0)), h = static_cast<unsigned>(state.range(1));
  use_threads(static_cast<unsigned>(state.range(3)));
  synthetic::Sequence frames(w, h, {{0, synthetic::Affine{}}});
  StandaloneSegment run(0, {0, 1}, synthetic::rectangle_mask(w, h, w / 4, h / 4, 3 * w / 4, 3 * h / 4), &frames);
  run.segment.LoadedParameters().MotionModel = static_cast<TransformClass>(state.range(2));
  std::ostringstream quiet;
  std::streambuf* old = std::clog.rdbuf(quiet.rdbuf());
  KeyFrame key(&run.view);
  key.MoveTo(Direction::forward, 0);
  for (auto _ : state) {
    key.Prepare();
    quiet.str("");
  }
  std::clog.rdbuf(old);
}
BENCHMARK(BM_KeyFramePrepare)
    ->ArgNames({"w", "h", "model", "threads"})
    ->ArgsProduct({{640}, {480}, {0, 2}, {1, all_cores}})
    ->ArgsProduct({{1920}, {1080}, {0, 2}, {1, all_cores}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The pixel-level refinement of one frame from the identity, a quarter-frame mask, with the
// main model only; every run starts from the same transformation.
void BM_RefineFrame(benchmark::State& state) {
  const unsigned w = static_cast<unsigned>(state.range(0)), h = static_cast<unsigned>(state.range(1));
  const auto model = state.range(2) == 0 ? TransformClass::Translation : TransformClass::Affine;
  use_threads(static_cast<unsigned>(state.range(3)));
  const synthetic::Affine step = synthetic::motion_about(w / 2.0, h / 2.0, 0.004, 1.002, 0.001, 0.6, -0.4);
  synthetic::Sequence frames(w, h, {{0, synthetic::Affine{}}, {1, step}});
  FloatImage key, next;
  img::to_float(key, *frames.Load(0));
  img::to_float(next, *frames.Load(1));
  std::ostringstream quiet;
  std::streambuf* old = std::clog.rdbuf(quiet.rdbuf());
  PixelRefiner refiner;
  refiner.Init(synthetic::Affine{}, key, synthetic::rectangle_mask(w, h, w / 4, h / 4, 3 * w / 4, 3 * h / 4), model,
               false);
  for (auto _ : state) {
    refiner.SetTransform(synthetic::Affine{}, PixelRefiner::not_measured);
    refiner.Refine(next, 10, nullptr);
    benchmark::DoNotOptimize(refiner.State());
    quiet.str("");
  }
  // The steps of a few more runs, timed by the engine's own tree (the calling thread's
  // processor time, close to the wall time while it waits for the pool's threads by polling).
  TimingTree tree;
  constexpr int timed_runs = 5;
  for (int run = 0; run < timed_runs; ++run) {
    refiner.SetTransform(synthetic::Affine{}, PixelRefiner::not_measured);
    refiner.Refine(next, 10, &tree);
  }
  std::clog.rdbuf(old);
  TimingTree::Node& refining = tree.Root().Child("optic flow optimizing");
  const auto per_call = [](const TimingTree::Node& n) { return n.subtree_time / 10.0 / std::max(1u, n.calls_count); };
  const TimingTree::Node& discrepancy = refining.Child("discrepancy calculating");
  const TimingTree::Node& solving = refining.Child("least-square solving");
  state.counters["discrepancies"] = discrepancy.calls_count / timed_runs;
  state.counters["solves"] = solving.calls_count / timed_runs;
  state.counters["us_per_discrepancy"] = per_call(discrepancy);
  state.counters["us_per_solve"] = per_call(solving);
  state.counters["samples"] = static_cast<double>(refiner.Samples().size());
}
BENCHMARK(BM_RefineFrame)
    ->ArgNames({"w", "h", "affine", "threads"})
    ->ArgsProduct({{640}, {480}, {0, 1}, {1, 4, 8, all_cores}})
    ->ArgsProduct({{1920}, {1080}, {0, 1}, {1, 4, 8, all_cores}})
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// One frame tracked against the origin with the default parameters on the given number of
// threads, timed by the wall clock; the mask covers a quarter of the frame.
void BM_TrackFrame(benchmark::State& state) {
  const unsigned w = static_cast<unsigned>(state.range(0)), h = static_cast<unsigned>(state.range(1));
  use_threads(static_cast<unsigned>(state.range(2)));
  const synthetic::Affine step = synthetic::motion_about(w / 2.0, h / 2.0, 0.01, 1.004, 0.003, 0.6, -0.4);
  synthetic::Sequence frames(w, h, {{0, synthetic::Affine{}}, {1, step}});
  StandaloneSegment run(0, {0, 2}, synthetic::rectangle_mask(w, h, w / 4, h / 4, 3 * w / 4, 3 * h / 4), &frames);
  TrackedSegment& segment = run.view;
  std::ostringstream quiet;
  std::streambuf* old = std::clog.rdbuf(quiet.rdbuf());
  KeyFrame key(&segment);
  key.MoveTo(Direction::forward, 0);
  FrameContext next(&segment);
  next.LoadFrame(1);
  for (auto _ : state) {
    benchmark::DoNotOptimize(key.Track(next));
    quiet.str("");
  }
  std::clog.rdbuf(old);
}
BENCHMARK(BM_TrackFrame)
    ->ArgNames({"w", "h", "threads"})
    ->ArgsProduct({{640}, {480}, {1, 6, 8, all_cores}})
    ->ArgsProduct({{1920}, {1080}, {1, 6, 8, all_cores}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Frames drawn once, so that a run times the tracker and not the drawing.
class DrawnFrames : public FrameSource {
 public:
  explicit DrawnFrames(synthetic::Sequence& source, int count) : source_(source) {
    for (int f = 0; f < count; ++f) frames_[f] = source.Load(f);
  }
  std::string FileName(int frame) const override { return source_.FileName(frame); }
  std::shared_ptr<const img::image<img::bgra>> Load(int frame) override { return frames_.at(frame); }

 private:
  synthetic::Sequence& source_;
  std::map<int, std::shared_ptr<const img::image<img::bgra>>> frames_;
};

// A forward run of 15 frames from the origin under a steady motion; the time per frame
// includes the key frames' preparation (at the origin and every seventh frame).
void BM_TrackSequence(benchmark::State& state) {
  const unsigned w = static_cast<unsigned>(state.range(0)), h = static_cast<unsigned>(state.range(1));
  use_threads(static_cast<unsigned>(state.range(2)));
  constexpr int count = 15;
  const synthetic::Affine step = synthetic::motion_about(w / 2.0, h / 2.0, 0.004, 1.002, 0.001, 0.6, -0.4);
  std::map<int, synthetic::Affine> truth{{0, synthetic::Affine{}}};
  for (int f = 1; f < count; ++f) truth[f] = types::compose(step, truth[f - 1]);
  synthetic::Sequence source(w, h, truth);
  DrawnFrames frames(source, count);
  const img::bitmask mask = synthetic::rectangle_mask(w, h, w / 4, h / 4, 3 * w / 4, 3 * h / 4);
  std::ostringstream quiet;
  std::streambuf* old = std::clog.rdbuf(quiet.rdbuf());
  for (auto _ : state) {
    StandaloneSegment run(0, {0, count}, mask, &frames);
    KeyFrame key(&run.view);
    Span span = run.view.motion.DataSpan(0);
    TrackDirection(run.view, Direction::forward, key, span);
    benchmark::DoNotOptimize(span);
    quiet.str("");
  }
  std::clog.rdbuf(old);
  state.counters["per_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations() * (count - 1)),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TrackSequence)
    ->ArgNames({"w", "h", "threads"})
    ->ArgsProduct({{640}, {480}, {1, 6, 8, all_cores}})
    ->ArgsProduct({{1920}, {1080}, {1, 6, 8, all_cores}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
