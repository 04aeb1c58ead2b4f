// The watch menus: up to 1000 items, rebuilt on every change of the undo queue as the queue
// does it (every item deleted from the last one down, then one plain item with id 0 for each
// step appended). A rebuild changes only the menu's data (the Qt view is rebuilt when the popup next opens); the first
// opening after it updates every item through the frame's route and builds the Qt menu.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <cstdlib>
#include <string>

#include "platform/ui/application.h"
#include "platform/ui/frame_window.h"
#include "bench/platform/ui/harness_main.h"
#include "tests/platform/ui/harness/test.h"

namespace {

constexpr int item_count = 1000;

void rebuild(ui::Menu& watch) {
  for (int p = watch.GetMenuItemCount() - 1; p >= 0; --p) watch.DeleteMenu(p);
  for (int i = 0; i < item_count; ++i) watch.AppendMenu(ui::MF_STRING, 0, "Change Work Area " + std::to_string(i));
}

struct watch_frame {
  ui::Application app;
  ui::FrameWindow frame;
  std::shared_ptr<ui::Menu> watch = std::make_shared<ui::Menu>();
  QMenu* view = nullptr;

  watch_frame() {
    frame.Create(nullptr, {0, 0, 640, 480}, {}, "watch");
    auto bar = std::make_shared<ui::Menu>();
    bar->AppendPopup("Undo Watch", watch);
    frame.SetMenu(bar);
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* menu_bar = top->findChild<QMenuBar*>(); menu_bar != nullptr && top->isVisible())
        view = menu_bar->actions().front()->menu();
  }
};

void BM_RebuildWatchMenu(benchmark::State& state) {
  watch_frame f;
  for (auto _ : state) rebuild(*f.watch);
}

void BM_FirstOpeningAfterRebuild(benchmark::State& state) {
  watch_frame f;
  if (f.view == nullptr) {
    state.SkipWithError("no Qt menu");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    rebuild(*f.watch);
    state.ResumeTiming();
    f.view->popup(QPoint(0, 0));
    QApplication::processEvents();
    state.PauseTiming();
    f.view->hide();
    ui::test::Flush();
    state.ResumeTiming();
  }
}

BENCHMARK(BM_RebuildWatchMenu)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstOpeningAfterRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return ui_bench::run_on_harness(argc, argv); }
