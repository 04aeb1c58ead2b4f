// One brush step in the mask editor at zoom 1: the disc painted into the mask copy, the
// invalidated area tinted and drawn through the view's back buffer, and shown. Its cost follows
// the brush's area, not the frame's: a full-HD and a quarter-size frame at size 150, and a small
// brush on full HD.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "app/profile.h"
#include "app/view/mask_edit_session.h"
#include "app/view/tw_view.h"
#include "compositor/image_cache.h"
#include "model/tw_segment.h"
#include "platform/ui/input.h"
#include "bench/platform/ui/harness_main.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/app/registry_folder.h"
#include "tests/model/document_fixture.h"

namespace {

// Every frame is one grey.
void grey_frame(img::image<img::bgra>& image, int width, int height) {
  image.resize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 4);
  for (std::uint32_t y = 0; y < image.height; ++y)
    for (std::uint32_t x = 0; x < image.width; ++x) image.rows[y][x] = {128, 128, 128, 255};
}

struct editing_view {
  editing_view(int width, int height, int brush_size) : width_(width), height_(height) {
    doc.set_frames(1, width, height);
    doc.shell.on_forget_mask = [this](const img::bitmask& mask) { view.ForgetMask(&mask); };
    doc.shell.on_stop_composing = [this] { view.StopComposing(); };
    if (!view.Create(nullptr, {0, 0, width + 20, height + 20})) std::abort();
    view.SetImageSize(static_cast<float>(width), static_cast<float>(height));
    view.merger().WaitIdle();
    TWSegment& segment = doc.add_segment(0, 0, 1);
    segment.LoadedMask().resize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), 4);
    segment.LoadedMask().fill(false);
    view.session().Begin(segment);
    view.session().brush().SetSize(brush_size);
    view.merger().WaitIdle();
    ui::test::Flush();
  }
  ~editing_view() {
    view.DestroyWindow();
    doc.shell.on_forget_mask = {};
    doc.shell.on_stop_composing = {};
  }

  app_testing::registry_folder registry;
  test::document_fixture doc;
  int width_, height_;
  ImageCache cache{[this](const std::string&, img::image<img::bgra>& image) { grey_frame(image, width_, height_); },
                   [] { return std::uint64_t{1} << 33; }};
  Profile profile{"Ombrecht", "Tarnwick"};
  TWView view{doc.document, profile, cache};
};

// Alternates between two points a brush width apart, the left button held: each move is one
// step. The stroke is released after the loop, when the timing has stopped.
void BM_BrushStep(benchmark::State& state) {
  const int width = static_cast<int>(state.range(0)), height = width * 9 / 16;
  const int size = static_cast<int>(state.range(1));
  editing_view f(width, height, size);
  const gdi::point a = f.view.ImageToClient(width / 2.0 - size, height / 2.0);
  const gdi::point b = f.view.ImageToClient(width / 2.0 + size, height / 2.0);
  ui::test::MouseMove(f.view.id(), a);
  ui::test::MouseDown(f.view.id(), a);
  bool at_a = true;
  for (auto _ : state) {
    at_a = !at_a;
    ui::test::MouseMove(f.view.id(), at_a ? a : b, ui::MK_LBUTTON);
  }
  ui::test::MouseUp(f.view.id(), at_a ? a : b);
}

BENCHMARK(BM_BrushStep)->Args({1920, 150})->Args({960, 150})->Args({1920, 20})->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ui_bench::run_on_harness(argc, argv); }
