// Playback in the whole main window at 1920 × 1080 on the 20 ms timer: the panels, the property
// editor and a trackline of 100 segments around the view. One iteration is one played frame on
// the user-interface thread: the timer's tick, the shown frame's notifications, the idle update
// of every control, and the repaints of the trackline, the panels and the view. The frames are
// composed ahead on the Merger thread and cached after the first round, so the CPU column is
// the user-interface thread's own cost. Frames of 1280 × 720 fit the view at 100 %; full-HD ones
// are seen in part, scrolled.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/main_frame.h"
#include "app/tarnwick.h"
#include "app/view/tw_view.h"
#include "compositor/image_cache.h"
#include "image/bmp_codec.h"
#include "model/composition_document.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/registry_folder.h"
#include "tests/app/running_app.h"

namespace {

constexpr int frame_count = 20, segments = 100;

Tarnwick* running = nullptr;
std::filesystem::path folder;

// A gradient that moves with the frame number, so that no two frames are alike.
std::string write_frames(int width, int height) {
  const std::filesystem::path frames = folder / std::to_string(width);
  std::filesystem::create_directories(frames);
  img::image<img::bgra> image(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
  std::string first;
  for (int f = 0; f < frame_count; ++f) {
    for (std::uint32_t y = 0; y < image.height; ++y)
      for (std::uint32_t x = 0; x < image.width; ++x)
        image.rows[y][x] = {static_cast<std::uint8_t>(x + 8 * f), static_cast<std::uint8_t>(y), 96, 255};
    char name[32];
    std::snprintf(name, sizeof name, "play%04d.bmp", f + 1);
    write_bmp((frames / name).string(), image, write_bmp24);
    if (f == 0) first = (frames / name).string();
  }
  return first;
}

void resize(MainFrame& frame, int width, int height) {
  const gdi::rect outer = frame.GetWindowRect(), client = frame.GetClientRect();
  frame.MoveWindow({outer.left, outer.top, outer.left + width + outer.width() - client.width(),
                    outer.top + height + outer.height() - client.height()});
  ui::test::Flush();
}

// A new project of those frames with 100 segments, none active.
void load(Tarnwick& app, int width, int height) {
  CompositionDocument& document = *app.document();
  document.Reset();
  app.LoadSequence(write_frames(width, height));
  for (int i = 0; i < segments; ++i) document.CompositionInterface().CreateSegment(i % frame_count, false);
  document.SetActiveSegment(-1);
  ui::test::Flush();
}

void BM_PlayedFrame(benchmark::State& state) {
  Tarnwick& app = *running;
  load(app, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  MainFrame& frame = *app.GetMainFrame();
  TWView& view = frame.view();
  CompositionDocument& document = *app.document();
  view.SetPlayTimerDelay(20);
  view.SetPlayMode(TWView::Forward);
  const auto play_one = [&] {
    const int before = document.ShownFrame();
    view.merger().WaitIdle();
    ui::test::Flush();
    ui::test::Advance(view.PlayTimerDelay());
    app.OnIdle(0);
    ui::test::Flush();
    return document.ShownFrame() != before;
  };
  for (int f = 0; f < 2 * frame_count; ++f) play_one();  // every frame composed and cached
  std::int64_t stalls = 0;
  for (auto _ : state)
    if (!play_one()) ++stalls;
  state.counters["stalls"] = static_cast<double>(stalls);
  view.SetPlayMode(TWView::Stopped);
  view.merger().WaitIdle();
}

BENCHMARK(BM_PlayedFrame)->Args({1280, 720})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  ui::test::Start(argc, argv, [](const std::string&) { std::abort(); });
  benchmark::Initialize(&argc, argv);
  std::string name = "tw-playback-bench-";
  name += std::to_string(getpid());
  folder = std::filesystem::temp_directory_path() / name;
  {
    const app_testing::registry_folder registry;
    Tarnwick app(global_image_cache());
    app_testing::run_app(app, {}, [&](Tarnwick& a) {
      resize(*a.GetMainFrame(), 1920, 1080);
      running = &a;
      benchmark::RunSpecifiedBenchmarks();
      running = nullptr;
    });
  }
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  benchmark::Shutdown();
  ui::test::Stop();
  return 0;
}
