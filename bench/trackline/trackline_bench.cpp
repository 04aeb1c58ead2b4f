// The trackline's painting and a drag step at a composition's start and deep into a long one:
// both should cost what the visible part costs, whatever the length.
#include <benchmark/benchmark.h>

#include "platform/gdi/device_context.h"
#include "tests/trackline/fake_composition.h"
#include "trackline/internal/mark_drag.h"
#include "trackline/resources/trackline_resources.h"
#include "trackline/internal/trackline_control.h"
#include "widgets/resources.h"

namespace {

struct shown_trackline {
  explicit shown_trackline(int frames) : comp(frames) {
    MyFC::SetResourceModule(&trackline::TracklineResources());
    control.SetBounds({0, 0, 1042, 167});
    control.SetComposition(&comp);
    control.SetScale(10.0);
    control.ScrollToPixel(frames * 5);  // the middle of the composition
    comp.work_area = {frames / 2 + 10, frames / 2 + 60};
    comp.listener->WorkAreaChanged();
    control.SetTimePosition(frames / 2 + 40);
  }
  ~shown_trackline() { control.SetComposition(nullptr); }
  test::fake_composition comp;
  trackline::TWTrackline control;
};

void BM_PaintWholeControl(benchmark::State& state) {
  shown_trackline t(static_cast<int>(state.range(0)));
  gdi::surface surface(1042, 167);
  gdi::device_context dc(surface);
  for (auto _ : state) {
    t.control.Draw(dc, {0, 0, 1042, 167});
    benchmark::DoNotOptimize(surface.row(0));
  }
}
BENCHMARK(BM_PaintWholeControl)->Arg(1000)->Arg(1000000);

// One move of the current-time thumb and the painting of the strips it repaints.
void BM_ThumbDragStep(benchmark::State& state) {
  shown_trackline t(static_cast<int>(state.range(0)));
  gdi::surface surface(1042, 167);
  gdi::device_context dc(surface);
  trackline::MarkDrag drag(t.control, trackline::Mark::thumb);
  drag.Begin(400);
  int x = 400;
  for (auto _ : state) {
    x = x == 400 ? 600 : 400;
    drag.Drag(x);
    t.control.Draw(dc, {0, 0, 1042, 37});
  }
}
BENCHMARK(BM_ThumbDragStep)->Arg(1000)->Arg(1000000);

}  // namespace
