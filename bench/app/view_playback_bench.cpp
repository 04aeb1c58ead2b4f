// Playback of 250 full-HD BMP frames in the started application's frame at zoom 1, with the
// 20 ms play timer kept in real time and the one Merger thread, cache cold (purged before the
// run) and warm (the same run again). Cases: the plain underlay; a segment's mask tint, moved by
// a fraction of a pixel each frame (bilinear); a moving "Premultiplied" still overlay over the
// plain underlay; the overlay with the tint under Motion Compensation (the underlay moved under
// the overlay). Counters: frames per second, the frame period, compose_frame alone on the same
// requests (measured in the same run) and the UI thread's time per tick (timer, paint and
// presentation).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/main_frame.h"
#include "app/view/tw_view.h"
#include "bench/app/harness_main.h"
#include "bench/app/scratch_folder.h"
#include "compositor/compose_frame.h"
#include "compositor/image_cache.h"
#include "image/bmp_codec.h"
#include "model/composition_document.h"
#include "model/tw_segment.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/running_app.h"

namespace {

constexpr std::uint32_t width = 1920, height = 1080;
constexpr int frames = 250;
constexpr int distinct = 10;  // the underlay cycles through this many pictures
constexpr auto tick = std::chrono::milliseconds(20);
using Clock = std::chrono::steady_clock;
using Affine = types::basic_affine<double>;

enum class Case { underlay, tint, overlay, compensated };

const scratch_folder& folder() {
  static const scratch_folder made("tw-view-playback-bench");
  return made;
}

img::image<img::bgra> plate(std::uint32_t w, std::uint32_t h, int k) {
  img::image<img::bgra> image(w, h);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x)
      image.rows[y][x] = img::bgra{static_cast<std::uint8_t>(x / 8 + k * 9), static_cast<std::uint8_t>(y / 5),
                                   static_cast<std::uint8_t>(((x + k * 16) / 64 + y / 64) % 2 ? 210 : 50),
                                   static_cast<std::uint8_t>(128 + (x % 128))};
  return image;
}

std::string written(const std::string& name, std::uint32_t w, std::uint32_t h, int k) {
  const std::string path = (folder().path / name).string();
  if (!std::filesystem::exists(path)) write_bmp(path, plate(w, h, k), write_bmp32);
  return path;
}

std::vector<std::string> sequence() {
  std::vector<std::string> files;
  for (int f = 0; f < frames; ++f)
    files.push_back(written("frame" + std::to_string(f % distinct) + ".bmp", width, height, f % distinct));
  return files;
}

// A disc over the middle of the frame.
img::bitmask disc() {
  img::bitmask mask(width, height, 4);
  const double r = height / 3.0;
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const double dx = x - width / 2.0, dy = y - height / 2.0;
      if (dx * dx + dy * dy < r * r) mask.rows[y][x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
  return mask;
}

void load(Tarnwick& app, Case c) {
  CompositionDocument& document = *app.document();
  document.LoadSequence(sequence(), 25, PixelAspectRatio{}, 0);
  TWView& view = app.GetMainFrame()->view();
  view.SetStyleField(&DisplayStyle::Mask, c == Case::tint || c == Case::compensated);
  if (c == Case::underlay) return;
  document.CompositionInterface().CreateSegment(0, false);
  TWSegment& segment = document.SegmentAt(0);
  segment.SetTimeSpan(0, frames);
  segment.SetMask(disc());
  Span span{0, 1};
  for (int f = 1; f < frames; ++f) segment.AddFrameTransform(true, span, Affine{1.25, -0.5, 1, 0, 0, 1});
  document.SetActiveSegment(0);
  ui::test::Flush();
  if (c == Case::tint) return;
  ui::test::ExpectPrompt(ui::test::TextIs("Still overlay imported."), ui::IDOK);
  app.ImportOverlayFiles({written("still.bmp", 640, 360, 3)});
  document.Overlay().alphaInterpretation = AlphaInterpretation::Premultiplied;
  if (c == Case::compensated) document.SetTask(TaskType::MotionCompensation);
}

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// compose_frame alone on the requests of the played frames, from the cache's sources.
double compose_alone(Tarnwick& app) {
  TWView& view = app.GetMainFrame()->view();
  std::vector<MergeDetails> requests;
  for (int f = 0; f < frames; ++f) requests.push_back(view.BuildRequest(f));
  std::vector<CacheRef> underlays(distinct);
  for (int k = 0; k < distinct; ++k)
    app.cache().GetSourceRef(underlays[static_cast<std::size_t>(k)], *requests[static_cast<std::size_t>(k)].UnderlayFile, false);
  CacheRef overlay;
  if (requests.front().Overlay) app.cache().GetSourceRef(overlay, requests.front().OverlayFile, false);
  img::image<img::bgra> target(width, height);
  double total = 0;
  for (int f = 1; f < frames; ++f) {
    const MergeDetails& request = requests[static_cast<std::size_t>(f)];
    CompositeSources sources;
    sources.target = &target;
    sources.underlay = &underlays[static_cast<std::size_t>(f % distinct)]->image;
    sources.underlay_transform = request.UnderlayTransform;
    if (request.Overlay) sources.overlay = &overlay->image;
    sources.overlay_transform = request.OverlayTransform;
    sources.alpha = request.AlphaInterpretation;
    sources.mask = request.Mask ? request.MaskImage : nullptr;
    sources.mask_transform = request.MaskTransform;
    const auto start = Clock::now();
    compose_frame(sources, request);
    total += seconds_since(start);
  }
  return total / (frames - 1);
}

struct figures {
  double play = 0;     // from the first tick until the timer reaches the last frame
  double ui = 0;       // the UI thread's time in the ticks and their paints
};

// Frame 0 on screen, then the timer's ticks at their real times (a late tick is not made up
// for), each with what it dispatches and paints, until the last frame has been on screen. The
// timer leaves a frame only once it is painted (a busy Merger holds it), so the run ends at the
// tick that leaves the last frame. The screen alone cannot tell: the Merger may hand the frame
// ahead over within the very tick that painted the last one.
figures play(TWView& view, const CompositionDocument& document) {
  figures out;
  view.SetPlayMode(TWView::Forward);
  const auto start = Clock::now();
  auto next = start + tick;
  auto reached_last = start;
  for (int shown = document.ShownFrame();;) {
    std::this_thread::sleep_until(next);
    next += tick;
    const auto dispatching = Clock::now();
    ui::test::Advance(static_cast<unsigned>(tick.count()));
    out.ui += seconds_since(dispatching);
    if (shown == frames - 1 && document.ShownFrame() != shown) break;
    if (shown != frames - 1 && document.ShownFrame() == frames - 1) reached_last = Clock::now();
    shown = document.ShownFrame();
    if (Clock::now() > next) next = Clock::now();
  }
  out.play = std::chrono::duration<double>(reached_last - start).count();
  view.SetPlayMode(TWView::Stopped);
  return out;
}

void BM_Playback(benchmark::State& state, Case c, bool warm) {
  figures total;
  double compose = 0;
  int runs = 0;
  for (auto _ : state) {
    ImageCache cache{{}, [] { return std::uint64_t{2'600'000'000}; }};
    Tarnwick app(cache);
    app_testing::run_app(app, {}, [&](Tarnwick& running) {
      load(running, c);
      TWView& view = running.GetMainFrame()->view();
      view.SetPlayTimerDelay(static_cast<unsigned>(tick.count()));
      view.SetZoom(1.0);
      running.document()->SetShownFrame(0, false);
      view.merger().WaitIdle();
      ui::test::Flush();
      cache.Purge();
      if (warm) (void)play(view, *running.document());
      running.document()->SetShownFrame(0, false);
      view.merger().WaitIdle();
      ui::test::Flush();
      const figures run = play(view, *running.document());
      total.play += run.play;
      total.ui += run.ui;
      compose += compose_alone(running);
      state.SetIterationTime(run.play);
    });
    ++runs;
  }
  const double period = total.play / runs / (frames - 1);
  state.counters["fps"] = 1.0 / period;
  state.counters["period_ms"] = period * 1000;
  state.counters["compose_ms"] = compose / runs * 1000;
  state.counters["ui_ms"] = total.ui / runs / (frames - 1) * 1000;
  state.counters["period_vs_compose"] = period / (compose / runs);
}

void Register() {
  const struct {
    const char* name;
    Case c;
  } cases[] = {{"a_underlay", Case::underlay}, {"b_tint", Case::tint}, {"c_overlay", Case::overlay},
               {"d_compensated", Case::compensated}};
  for (const auto& entry : cases)
    for (bool warm : {false, true})
      benchmark::RegisterBenchmark((std::string("BM_Playback/") + entry.name + (warm ? "/warm" : "/cold")).c_str(),
                                   [c = entry.c, warm](benchmark::State& state) { BM_Playback(state, c, warm); })
          ->UseManualTime()
          ->Iterations(2)
          ->Unit(benchmark::kSecond);
}

}  // namespace

int main(int argc, char** argv) {
  (void)folder();
  Register();
  return RunBenchmarksOnHarness(argc, argv);
}
