// File > Render of 250 full-HD frames to AVI, a still overlay moving over the underlay, through
// the started application (output dialog and boxes answered by the window layer's test seam),
// against the same 250 requests composed by compose_frame alone plus the same writer's 250
// writes, measured in the same run. One benchmark per compressor (uncompressed "DIB " and
// FFV1); the counters give frames per second and the three times in seconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_frame.h"
#include "app/profile.h"
#include "app/render/render_display_state.h"
#include "app/view/tw_view.h"
#include "bench/app/harness_main.h"
#include "bench/app/scratch_folder.h"
#include "compositor/compose_frame.h"
#include "compositor/image_cache.h"
#include "image/avi_writer.h"
#include "image/bmp_codec.h"
#include "model/composition_document.h"
#include "platform/ui/command.h"
#include "platform/ui/file_dialog.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/running_app.h"

namespace {

constexpr std::uint32_t width = 1920, height = 1080;
constexpr int frames = 250;
constexpr int distinct = 10;  // the underlay cycles through this many pictures
constexpr unsigned ID_RENDER_COMPOSITION = 32867;
using Clock = std::chrono::steady_clock;
using Affine = types::basic_affine<double>;

const scratch_folder& folder() {
  static const scratch_folder made("tw-render-bench");
  return made;
}

img::image<img::bgra> picture(std::uint32_t w, std::uint32_t h, int k) {
  img::image<img::bgra> image(w, h);
  for (std::uint32_t y = 0; y < h; ++y)
    for (std::uint32_t x = 0; x < w; ++x) {
      const std::uint32_t grain = (x * 7919u + y * 104729u + static_cast<std::uint32_t>(k) * 31u) % 7u;
      image.rows[y][x] = img::bgra{static_cast<std::uint8_t>(x / 8 + k * 5 + grain), static_cast<std::uint8_t>(y / 5 + grain),
                                   static_cast<std::uint8_t>(((x + k * 16) / 64 + y / 64) % 2 ? 220 : 40), 255};
    }
  return image;
}

// The composition's 250 frame files, each of the distinct pictures named again and again.
std::vector<std::string> underlay_files() {
  std::vector<std::string> names;
  for (int k = 0; k < distinct; ++k) {
    names.push_back((folder().path / ("plate" + std::to_string(k) + ".bmp")).string());
    if (!std::filesystem::exists(names.back())) write_bmp(names.back(), picture(width, height, k), write_bmp32);
  }
  std::vector<std::string> files;
  for (int f = 0; f < frames; ++f) files.push_back(names[static_cast<std::size_t>(f % distinct)]);
  return files;
}

std::string overlay_file() {
  const std::string name = (folder().path / "still.bmp").string();
  if (!std::filesystem::exists(name)) write_bmp(name, picture(640, 360, 3), write_bmp32);
  return name;
}

// A segment over every frame whose motion moves by a fraction of a pixel each frame, and the
// still overlay following it.
void load_composition(Tarnwick& app) {
  CompositionDocument& document = *app.document();
  document.LoadSequence(underlay_files(), 25, PixelAspectRatio{}, 0);
  document.CompositionInterface().CreateSegment(0, false);
  TWSegment& segment = document.SegmentAt(0);
  segment.SetTimeSpan(0, frames);
  Span span{0, 1};
  for (int f = 1; f < frames; ++f) segment.AddFrameTransform(true, span, Affine{1.25, -0.5, 1, 0, 0, 1});
  ui::test::Flush();
  ui::test::ExpectPrompt(ui::test::TextIs("Still overlay imported."), ui::IDOK);
  app.ImportOverlayFiles({overlay_file()});
}

struct figures {
  double render = 0, compose = 0, write = 0;
};

double seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// The same requests and the same writer without the application around them.
void compose_and_write_alone(Tarnwick& app, const std::string& file, figures& out) {
  CompositionDocument& document = *app.document();
  TWView& view = app.GetMainFrame()->view();
  RenderDisplayState state(view, document);
  state.Enter(false);
  std::vector<MergeDetails> requests;
  for (int f = 0; f < frames; ++f) requests.push_back(view.BuildRequest(f));
  state.Restore();
  if (requests.front().OverlayTransform == requests.back().OverlayTransform) throw std::runtime_error("the overlay does not move");
  CacheRef overlay;
  app.cache().GetSourceRef(overlay, requests.front().OverlayFile, false);
  std::vector<CacheRef> underlays(distinct);
  for (int k = 0; k < distinct; ++k) app.cache().GetSourceRef(underlays[static_cast<std::size_t>(k)], *requests[static_cast<std::size_t>(k)].UnderlayFile, false);
  std::filesystem::remove(file);
  AviWriter writer(app.compressor(), file, {width, height, document.Framerate(), 1});
  img::image<img::bgra> target(width, height);
  for (int f = 0; f < frames; ++f) {
    const MergeDetails& request = requests[static_cast<std::size_t>(f)];
    CompositeSources sources;
    sources.target = &target;
    sources.underlay = &underlays[static_cast<std::size_t>(f % distinct)]->image;
    sources.underlay_transform = request.UnderlayTransform;
    sources.overlay = &overlay->image;
    sources.overlay_transform = request.OverlayTransform;
    sources.alpha = request.AlphaInterpretation;
    const auto composing = Clock::now();
    compose_frame(sources, request);
    out.compose += seconds_since(composing);
    const auto writing = Clock::now();
    writer.Write(target);
    out.write += seconds_since(writing);
  }
  const auto finishing = Clock::now();
  writer.Finish();
  out.write += seconds_since(finishing);
}

figures render_once(const std::string& code) {
  const Profile profile("Ombrecht", "Tarnwick");
  profile.WriteString("Preferences", "AviCoder", code);
  profile.WriteInt("Preferences", "RenderingAlpha", 1);
  profile.WriteInt("Preferences", "RenderingField", 0);
  ImageCache cache{{}, [] { return std::uint64_t{2'000'000'000}; }};
  figures out;
  Tarnwick app(cache);
  app_testing::run_app(app, {}, [&](Tarnwick& running) {
    load_composition(running);
    const std::string file = (folder().path / "render.avi").string();
    std::filesystem::remove(file);
    ui::test::FileAnswer answer;
    answer.name = file;
    ui::test::ExpectFileDialog(ui::test::CaptionIs("Choose Directory for Output Sequence"), answer);
    ui::test::ExpectPrompt(ui::test::TextIs("Rendering completed successfully."), ui::IDOK);
    cache.Purge();
    const auto start = Clock::now();
    running.GetMainFrame()->PostMessage(ui::WM_COMMAND, ui::command_wparam(ID_RENDER_COMPOSITION, ui::CommandSource::menu));
    ui::test::Flush();
    out.render = seconds_since(start);
    compose_and_write_alone(running, (folder().path / "alone.avi").string(), out);
  });
  return out;
}

void BM_RenderToAvi(benchmark::State& state, const std::string& code) {
  figures total;
  int runs = 0;
  for (auto _ : state) {
    const figures run = render_once(code);
    total.render += run.render;
    total.compose += run.compose;
    total.write += run.write;
    ++runs;
    state.SetIterationTime(run.render);
  }
  state.counters["fps"] = runs * frames / total.render;
  state.counters["render_s"] = total.render / runs;
  state.counters["compose_s"] = total.compose / runs;
  state.counters["write_s"] = total.write / runs;
  state.counters["overhead"] = total.render / (total.compose + total.write);
}

BENCHMARK_CAPTURE(BM_RenderToAvi, DIB, std::string("DIB "))->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(BM_RenderToAvi, FFV1, std::string("FFV1"))->UseManualTime()->Iterations(3)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  (void)folder();
  return RunBenchmarksOnHarness(argc, argv);
}
