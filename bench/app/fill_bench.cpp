// The paint bucket on full-HD masks: an empty one (a few long runs) and a serpentine of
// one-pixel corridors (a million one-pixel runs on one path).
#include <benchmark/benchmark.h>

#include "app/view/fill_tool.h"

namespace {

img::bitmask empty_mask() {
  img::bitmask mask(1920, 1080);
  mask.fill(false);
  return mask;
}

img::bitmask serpentine_mask() {
  img::bitmask mask = empty_mask();
  for (std::uint32_t x = 1; x < mask.width; x += 2) {
    const std::uint32_t gap = (x / 2) % 2 == 0 ? mask.height - 1 : 0;
    for (std::uint32_t y = 0; y < mask.height; ++y) mask.set(x, y, y != gap);
  }
  return mask;
}

void fill_copy_of(benchmark::State& state, const img::bitmask& source) {
  img::bitmask mask;
  for (auto _ : state) {
    state.PauseTiming();
    mask.assign(source);
    state.ResumeTiming();
    CFillTool::Fill(mask, 0, 0, true);
    benchmark::DoNotOptimize(mask.data);
  }
}

void BM_FillEmptyFullHd(benchmark::State& state) { fill_copy_of(state, empty_mask()); }
void BM_FillSerpentineFullHd(benchmark::State& state) { fill_copy_of(state, serpentine_mask()); }

BENCHMARK(BM_FillEmptyFullHd)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillSerpentineFullHd)->Unit(benchmark::kMillisecond);

}  // namespace
