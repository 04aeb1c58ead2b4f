// What the screen costs per frame: a 1920 x 1080 window's surface, changed through a client
// context, shown by Qt.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "platform/ui/frame_window.h"
#include "bench/platform/ui/harness_main.h"
#include "tests/platform/ui/harness/test.h"

namespace {

void BM_Present(benchmark::State& state) {
  ui::FrameWindow window;
  window.Create(nullptr, {0, 0, 1920, 1080});
  ui::test::Flush();
  for (auto _ : state) {
    { ui::ClientDC dc(window); }  // the whole client area to show again
    ui::test::Flush();
  }
  window.DestroyWindow();
}

BENCHMARK(BM_Present)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ui_bench::run_on_harness(argc, argv); }
