// Speed of the tracking engine's costly steps: the least-squares decomposition of a key frame,
// and one tracked frame from the origin at two frame sizes.
#include <benchmark/benchmark.h>

#include <iostream>
#include <random>
#include <sstream>

#include "tests/tracking/standalone_segment.h"
#include "tests/tracking/synthetic_sequence.h"
#include "tracking/key_frame.h"
#include "tracking/least_squares_workspace.h"
#include "tracking/tracking_threads.h"

namespace {

void BM_LeastSquaresDecompose(benchmark::State& state) {
  const unsigned n = static_cast<unsigned>(state.range(0));
  std::mt19937 gen(1);
  std::uniform_real_distribution<double> dist(-1.0, 1.0);
  std::ostringstream quiet;
  std::streambuf* old = std::clog.rdbuf(quiet.rdbuf());
  for (auto _ : state) {
    LeastSquaresWorkspace ws(6, n);
    for (unsigned i = 0; i < n; ++i)
      for (unsigned j = 0; j < 6; ++j) element(ws.Design(), i, j) = dist(gen);
    benchmark::DoNotOptimize(ws.Decompose());
  }
  std::clog.rdbuf(old);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_LeastSquaresDecompose)->Arg(3 * 20000)->Arg(3 * 200000)->Unit(benchmark::kMillisecond);

// One frame tracked against the origin with the default parameters on the given number of
// threads, timed by the wall clock; the mask covers a quarter of the frame.
void BM_TrackFrame(benchmark::State& state) {
  const unsigned w = static_cast<unsigned>(state.range(0)), h = static_cast<unsigned>(state.range(1));
  set_tracking_threads(static_cast<unsigned>(state.range(2)));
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
    ->ArgsProduct({{640}, {480}, {1, 6}})
    ->ArgsProduct({{1920}, {1080}, {1, 6}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
